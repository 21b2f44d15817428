// Counting the blocks and the correct ones, the status line's percentage, and what follows a solved
// level.
#include "core/Counting.h"

#include <cmath>

namespace quadrillo {

void countCell(Position& p, BlockCode code) {
    if (isBlock(code)) ++p.blockCount;
    if (isCorrectBlock(code)) ++p.correctCount;
}

void countBoard(Position& p) {
    p.blockCount = 0;
    p.correctCount = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            countCell(p, p.board.at(r, c));
}

std::int16_t percentCorrect(std::int16_t blockCount, std::int16_t correctCount) {
    // The two small constants are the single-precision numbers the status line has always
    // used: they make an exact half round upward and an empty board show 100.
    const double numerator = correctCount * 100.0 + static_cast<double>(0.1f);
    const double denominator = blockCount + static_cast<double>(0.001f);
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const double percent = std::nearbyint(numerator / denominator);
    // Counts that no board can hold (a damaged saved game) still give a share of 0-100 rather
    // than a number too large for the status line.
    if (!(percent >= 0.0)) return 0;
    if (percent > 100.0) return 100;
    return static_cast<std::int16_t>(percent);
}

bool isSolved(const Position& p) {
    return p.blockCount <= p.correctCount;
}

std::int16_t levelAfterSolved(std::int16_t level, EditionRules rules) {
    if (rules == EditionRules::Colour16) return static_cast<std::int16_t>(level % 10);
    // The four-colour edition goes on to the next level; after the last one there is none.
    if (level >= 100) return -1;
    return level;
}

} // namespace quadrillo
