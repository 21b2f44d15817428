// Reading printed text back from the pixels of the draw page, for the runner and the tests.
#pragma once

#include "device/Screen.h"

#include <string>

namespace quadrillo {

// The characters of text row `row`, columns `col` to `col + count - 1`: a cell whose set
// pixels (non-zero attributes) are exactly a printable glyph's is that character, an empty cell
// a space, anything else '?'.
std::string readTextCells(const Screen& screen, int row, int col, int count);

} // namespace quadrillo
