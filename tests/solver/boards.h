// Small boards for the solver's tests, written in the level source's characters.
#pragma once

#include "core/Board.h"
#include "tests/support/Boards.h"

#include <string>
#include <vector>

namespace quadrillo::test {

inline const std::string WallRow(24, '#');

// A board from rows of source characters, from row 1, column 1; every cell not given is a wall.
inline Board boardOf(const std::vector<std::string>& rows) {
    return boardFrom(rows, Wall);
}

} // namespace quadrillo::test
