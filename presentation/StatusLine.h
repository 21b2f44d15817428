// The status line of the level screens and the editor, and the questions on its row.
#pragma once

#include "core/Position.h"
#include "device/Screen.h"

namespace quadrillo {

// " Level nn,### blocks,###% correct" at row 25, column 4.
void drawStatusLine(Screen& screen, const Position& position);
// Prints a question or message at row 25 and pads it with blanks up to padTo.
void printRow25(Screen& screen, int col, const char* text, int padTo);

} // namespace quadrillo
