// Test boards written in the level source's characters, the one board language of the project.
#pragma once

#include "core/Board.h"
#include "files/LevelSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quadrillo::test {

// A board from rows of source characters (the legend at the top of data/levels.txt), from row
// 1, column 1; every cell the rows do not reach holds `rest`. A character outside the legend
// fails the test.
inline Board boardFrom(const std::vector<std::string>& rows, BlockCode rest = Floor) {
    Board b;
    b.fill(rest);
    for (std::size_t r = 0; r < rows.size() && r < PlayRows; ++r)
        for (std::size_t c = 0; c < rows[r].size() && c < PlayCols; ++c) {
            BlockCode code = rest;
            if (!charCode(rows[r][c], code))
                ADD_FAILURE() << "'" << rows[r][c] << "' in row " << r + 1 << " of a test board"
                              << " is no level source character";
            b.set(static_cast<int>(r) + 1, static_cast<int>(c) + 1, code);
        }
    return b;
}

// The shipped level source, data/levels.txt, parsed; a parse error fails the test.
inline std::vector<SourceLevel> shippedLevelSource() {
    std::ifstream in(QUADRILLO_SOURCE_DIR "/data/levels.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<SourceLevel> levels;
    SourceError error;
    EXPECT_TRUE(parseLevelSource(text.str(), levels, error))
        << "data/levels.txt line " << error.line << ": " << error.message;
    return levels;
}

} // namespace quadrillo::test
