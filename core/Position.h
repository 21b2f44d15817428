// The position in play: the three grids, the player, the counts, the level and the move history.
#pragma once

#include "core/Board.h"

#include <array>
#include <cstdint>

namespace quadrillo {

struct Player {
    std::int16_t row = 1;                                                       // PlayerRow, 1-16
    std::int16_t col = 1;                                                       // PlayerCol, 1-24
    std::int16_t x() const { return static_cast<std::int16_t>(12 * col + 4); }  // PlayerX
    std::int16_t y() const { return static_cast<std::int16_t>(12 * row - 12); } // PlayerY
    bool operator==(const Player&) const = default;
};

struct HistorySlot {
    std::int16_t pos = 0; // row * 100 + col after the move; 0 means no position
    std::int16_t fromCol = 0, fromRow = 0, fromCode = 0;
    std::int16_t toCol = 0, toRow = 0, toCode = 0;
    bool operator==(const HistorySlot&) const = default;
};

inline constexpr int HistorySlots = 250;

struct MoveHistory {
    std::array<HistorySlot, HistorySlots> slots{};
    std::int16_t pos = 0;   // HistoryPos: the slot the next move fills
    std::int16_t count = 0; // HistoryCount: how many moves Undo may still take back
};

// Everything the rules of play work on. The screens own how it is shown.
struct Position {
    Board board;      // the live Board
    Board startBoard; // StartBoard: what the current level began with, for Retry
    Board staging;    // a saved game is read here before it is used
    Player player;
    std::int16_t blockCount = 0;   // BlockCount
    std::int16_t correctCount = 0; // CorrectCount
    std::int16_t level = 0;        // Level: 1-100, 0 for a test game from the editor
    MoveHistory history;
};

} // namespace quadrillo
