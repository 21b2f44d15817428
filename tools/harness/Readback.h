// Reading the screen back for the runner: text rows from pixels, and the state block.
#pragma once

#include "device/Screen.h"
#include "game/Game.h"

#include <ostream>
#include <string>

namespace quadrillo::harness {

// The 40 characters that text row `row` (1-25) of the draw page shows: a cell whose set
// pixels are exactly a printable glyph's is that character, an empty cell a space, anything
// else '?'.
std::string readTextRow(const Screen& screen, int row);

// The state block, from "state" to "end".
void printState(std::ostream& out, const Game& game);

} // namespace quadrillo::harness
