// Every built-in level in data/levels.txt is solved by its hand-made solution.
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "files/LevelSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quadrillo {
namespace {

// One string of moves per level, level 1 first.
const char* const Solutions[] = {
    "RR",
    "RRRRULLLLURRRR",
    "UUULLDDUURRRRDD",
    "LLLLLDDDDLLLLLLLLLLLUUUUUUUUUUUU",
    "DRRRRR",
    "RLLDDDRRRRRR",
    "RRURRDRRURD",
    "DRURDDRDLUURURDDRDLUUURDD",
    "LLDDLLLLRDDLLLLLLLLL",
    "URRLLURRURRRRUUUUUULLUURRRLDRR",
};

// Reads the whole level source in binary through its stream buffer and parses it; a parse failure
// is recorded as a test failure with its line and message, but the levels gathered so far are
// still returned, so the callers go on.
std::vector<SourceLevel> builtInLevels() {
    std::ifstream in(QUADRILLO_SOURCE_DIR "/data/levels.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<SourceLevel> levels;
    SourceError error;
    EXPECT_TRUE(parseLevelSource(text.str(), levels, error))
        << "line " << error.line << ": " << error.message;
    return levels;
}

// Builds the start position of a level board; if startPosition refuses the board, the test fails
// without stopping and the position is returned as it stands.
Position startOf(const Board& level) {
    Position p;
    EXPECT_TRUE(startPosition(p, level));
    return p;
}

// Only U, D and L are matched; any other character, a lowercase letter included, moves Right.
Direction directionOf(char ch) {
    switch (ch) {
    case 'U':
        return Direction::Up;
    case 'D':
        return Direction::Down;
    case 'L':
        return Direction::Left;
    default:
        return Direction::Right;
    }
}

// Besides one Start cell per level, the levels must match the solutions one to one in number.
TEST(BuiltInLevels, EachHasOneStartAndASolution) {
    const std::vector<SourceLevel> levels = builtInLevels();
    // A level added without its solution would never be shown to be solvable.
    ASSERT_EQ(levels.size(), std::size(Solutions));
    for (const SourceLevel& level : levels) {
        int starts = 0;
        // Rows and columns are counted from 1, over the whole PlayRows by PlayCols board.
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                starts += level.board.at(r, c) == Start ? 1 : 0;
        EXPECT_EQ(starts, 1) << "level " << level.number;
    }
}

// Solutions are paired with levels by index; the loop stops at the shorter of the two, so a count
// mismatch (failed in the test above) never reads past either.
TEST(BuiltInLevels, EachSolutionSolvesItsLevelAndUndoesBackToTheStart) {
    const std::vector<SourceLevel> levels = builtInLevels();
    for (std::size_t i = 0; i < std::size(Solutions) && i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(levels[i].number));
        Position p = startOf(levels[i].board);
        const Position start = p;
        ASSERT_GT(p.blockCount, 0);
        ASSERT_FALSE(isSolved(p));
        const std::string moves = Solutions[i];
        for (std::size_t m = 0; m < moves.size(); ++m) {
            // Checking before every move fails a solution that is already solved with moves still
            // left.
            ASSERT_FALSE(isSolved(p)) << "solved early, before move " << m + 1;
            const MoveResult r = movePlayer(p, directionOf(moves[m]));
            ASSERT_NE(r.kind, MoveResult::Kind::Nothing)
                << "move " << m + 1 << " (" << moves[m] << ") from row " << p.player.row
                << ", column " << p.player.col << " is refused";
            // Each accepted move is recorded, since the loop below takes back exactly moves.size()
            // moves and expects every undo to succeed.
            recordMove(p);
        }
        EXPECT_TRUE(isSolved(p));
        // Taking every move back must give the level's start again.
        for (std::size_t m = 0; m < moves.size(); ++m)
            ASSERT_TRUE(undoMove(p).undone);
        // Board, player and correct count are compared; the block count is not checked.
        EXPECT_EQ(p.board, start.board);
        EXPECT_EQ(p.player, start.player);
        EXPECT_EQ(p.correctCount, start.correctCount);
    }
}

} // namespace
} // namespace quadrillo
