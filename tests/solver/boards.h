// Small boards for the solver's tests, written in the level source's characters.
#pragma once

#include "core/Board.h"
#include "files/LevelSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo::test {

inline const std::string WallRow(24, '#');

// A board from rows of source characters, from row 1, column 1; every cell not given is a wall.
inline Board boardOf(const std::vector<std::string>& rows) {
    Board b;
    b.fill(Wall);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            BlockCode code = Floor;
            EXPECT_TRUE(charCode(rows[r][c], code)) << rows[r][c];
            b.set(static_cast<int>(r) + 1, static_cast<int>(c) + 1, code);
        }
    return b;
}

} // namespace quadrillo::test
