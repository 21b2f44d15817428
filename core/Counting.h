// The block and correct counts, the percentage, the solved test and the next level.
#pragma once

#include "core/Position.h"

#include <cstdint>

namespace quadrillo {

// Counts one cell's code into BlockCount/CorrectCount (the board drawing calls this per cell).
void countCell(Position& p, BlockCode code);
// Sets both counts afresh from the Board.
void countBoard(Position& p);
// The share of correct blocks, 0-100; an empty board gives 100.
std::int16_t percentCorrect(std::int16_t blockCount, std::int16_t correctCount);
bool isSolved(const Position& p);

enum class EditionRules { Colour16, Colour4 };
// The value Level takes after a solved level (the level start then adds 1), or -1 when the
// game goes back to the main menu instead (four-colour edition after level 100).
std::int16_t levelAfterSolved(std::int16_t level, EditionRules rules);

} // namespace quadrillo
