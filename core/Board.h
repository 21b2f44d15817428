// The board grid: 18 x 26 signed 16-bit cells whose border always holds Floor.
#pragma once

#include "core/BlockCodes.h"

#include <array>

namespace quadrillo {

inline constexpr int BoardRows = 18; // rows 0-17; the play area is rows 1-16
inline constexpr int BoardCols = 26; // columns 0-25; the play area is columns 1-24
inline constexpr int PlayRows = 16;
inline constexpr int PlayCols = 24;

class Board {
  public:
    // Reading outside the play area (the border, or beyond) gives Floor.
    BlockCode at(int row, int col) const {
        if (row < 1 || row > PlayRows || col < 1 || col > PlayCols) return Floor;
        return cells_[row][col];
    }
    // Writes only inside the play area; the border is never written.
    void set(int row, int col, BlockCode code) {
        if (row < 1 || row > PlayRows || col < 1 || col > PlayCols) return;
        cells_[row][col] = code;
    }
    // Copies rows 1-16, columns 1-24 of another grid.
    void copyPlayArea(const Board& from) { cells_ = from.cells_; }
    void fill(BlockCode code) {
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                cells_[r][c] = code;
    }
    bool operator==(const Board&) const = default;

  private:
    std::array<std::array<BlockCode, BoardCols>, BoardRows> cells_{};
};

// Pixel corner of a board cell on the screen.
constexpr int cellX(int col) {
    return 12 * col + 4;
}
constexpr int cellY(int row) {
    return 12 * row - 12;
}

} // namespace quadrillo
