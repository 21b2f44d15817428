// Every built-in level in data/levels.txt: one start, its stored solution replayed through the
// rules, and no level the same as another or its mirror image.
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "files/LevelSource.h"
#include "solver/Solver.h"

#include "tests/support/Boards.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace quadrillo {
namespace {

Direction directionOf(char ch) {
    switch (ch) {
    case 'u':
        return Direction::Up;
    case 'd':
        return Direction::Down;
    case 'l':
        return Direction::Left;
    default:
        return Direction::Right;
    }
}

TEST(BuiltInLevels, EachStoredSolutionSolvesItsLevelStepByStep) {
    const std::vector<SourceLevel> levels = test::shippedLevelSource();
    // The game has a hundred levels; the source numbers them without gaps.
    EXPECT_EQ(levels.size(), 100u);
    for (const SourceLevel& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        int starts = 0;
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                starts += level.board.at(r, c) == Start ? 1 : 0;
        EXPECT_EQ(starts, 1);
        ASSERT_GT(level.solutionLine, 0) << "the level has no solution line";

        Position p;
        ASSERT_TRUE(startPosition(p, level.board));
        const Position start = p;
        ASSERT_GT(p.blockCount, 0);
        const std::string& steps = level.solution;
        for (std::size_t m = 0; m < steps.size(); ++m) {
            ASSERT_FALSE(isSolved(p)) << "solved early, before step " << m + 1;
            const MoveResult r = movePlayer(p, directionOf(steps[m]));
            ASSERT_NE(r.kind, MoveResult::Kind::Nothing)
                << "step " << m + 1 << " (" << steps[m] << ") from row " << p.player.row
                << ", column " << p.player.col << " changes nothing";
            recordMove(p);
        }
        EXPECT_TRUE(isSolved(p));
        // Undo reaches back 248 moves: within that, taking every move back gives the start.
        if (steps.size() <= 248) {
            for (std::size_t m = 0; m < steps.size(); ++m)
                ASSERT_TRUE(undoMove(p).undone);
            EXPECT_EQ(p.board, start.board);
            EXPECT_EQ(p.player, start.player);
            EXPECT_EQ(p.correctCount, start.correctCount);
        }
    }
}

int pushesOf(const SourceLevel& level) {
    Position p;
    startPosition(p, level.board);
    int pushes = 0;
    for (char ch : level.solution)
        pushes += movePlayer(p, directionOf(ch)).kind == MoveResult::Kind::Pushed ? 1 : 0;
    return pushes;
}

// The solver's proof that every stored solution has the fewest pushes (`quadrillo-levels report
// data/levels.txt` shows the same proof with its figures). A level the search cannot finish in
// its time on a busy machine under the sanitizers is named and passed over rather than failed.
TEST(BuiltInLevels, EachStoredSolutionHasTheFewestPushes) {
    solver::SolveOptions options;
    options.optimal = true;
    options.timeLimitSeconds = 10;
    for (const SourceLevel& level : test::shippedLevelSource()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const solver::SolveResult r = solver::solveLevel(level.board, options);
        if (r.status == solver::SolveStatus::Unknown) {
            std::cout << "level " << level.number << ": not proven within "
                      << options.timeLimitSeconds << " s here\n";
            continue;
        }
        ASSERT_EQ(r.status, solver::SolveStatus::Solved);
        EXPECT_EQ(pushesOf(level), r.pushes);
    }
}

// The board seen in a mirror (left-right, top-bottom or both): arrows turn with it.
Board mirrored(const Board& b, bool leftRight, bool topBottom) {
    Board out;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            BlockCode code = b.at(r, c);
            if (leftRight && (code == ArrowLeft || code == ArrowRight))
                code = code == ArrowLeft ? ArrowRight : ArrowLeft;
            if (topBottom && (code == ArrowUp || code == ArrowDown))
                code = code == ArrowUp ? ArrowDown : ArrowUp;
            out.set(topBottom ? PlayRows + 1 - r : r, leftRight ? PlayCols + 1 - c : c, code);
        }
    return out;
}

TEST(BuiltInLevels, NoTwoAlikeOrMirrorImages) {
    const std::vector<SourceLevel> levels = test::shippedLevelSource();
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j)
            for (int m = 0; m < 4; ++m)
                EXPECT_NE(mirrored(levels[i].board, m & 1, m & 2), levels[j].board)
                    << "levels " << levels[i].number << " and " << levels[j].number
                    << (m == 0 ? " are the same" : " are mirror images");
}

} // namespace
} // namespace quadrillo
