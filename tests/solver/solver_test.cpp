// The solver on small boards whose answers are known by hand, each answer replayed by the game.
#include "core/LevelStart.h"
#include "files/LevelSource.h"
#include "solver/Replay.h"
#include "solver/Solver.h"

#include "boards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo::solver {
namespace {

using test::boardOf;
using test::WallRow;

struct Case {
    const char* name;
    std::vector<std::string> rows;
    SolveStatus status;
    int optimalPushes = -1; // known by hand, or -1
};

const Case Cases[] = {
    {"block in a corner", {WallRow, "#1...#", "#..@a#"}, SolveStatus::Unsolvable},
    {"block along a wall with no target on it",
     {WallRow, "#.1..#", "#....#", "#..@a#"},
     SolveStatus::Unsolvable},
    {"a straight run", {WallRow, "#@1...a#"}, SolveStatus::Solved, 4},
    // The player cannot walk back against the arrow to the far side of the block.
    {"arrow bars the way back", {WallRow, "#a1.>.@#"}, SolveStatus::Unsolvable},
    {"arrow lets the player through", {WallRow, "#a1.<.@#"}, SolveStatus::Solved, 1},
    // Both pushes must be made from the crumbling floor, which falls after the first.
    {"crumbled floor", {WallRow, "###a####", "###1####", "#a1%@###"}, SolveStatus::Unsolvable},
    {"plain floor instead", {WallRow, "###a####", "###1####", "#a1.@###"}, SolveStatus::Solved, 2},
    // Column 1 and column 24 are neighbours: the player steps left off the board onto the block.
    {"only through the wrap", {WallRow, "@" + std::string(21, '#') + "a1"}, SolveStatus::Solved, 1},
    // The block's first step wraps from row 1 to row 16.
    {"block wraps from the top row",
     {"#.####", "#1####", "#@####", "######", "######", "######", "######", "######", "######",
      "######", "######", "######", "######", "######", "######", "#a####"},
     SolveStatus::Solved,
     2},
    {"a block of kind 1 on a target of kind 2", {WallRow, "#@1.b#"}, SolveStatus::Unsolvable},
    {"the any-block fits it", {WallRow, "#@?.b#"}, SolveStatus::Solved, 2},
    {"the any-target takes kind 3", {WallRow, "#@3.*#"}, SolveStatus::Solved, 2},
    {"more blocks than targets", {WallRow, "#@1.1.a#"}, SolveStatus::Unsolvable},
    // Pushed right, the block is carried round the ring for ever: the push is refused.
    {"a ring of arrows", {WallRow, "#@1>v#", "##a^<#"}, SolveStatus::Unsolvable},
    {"arrows carry a block to its target", {WallRow, "#@1v###", "###>a##"}, SolveStatus::Solved, 1},
    {"a block pushed onto code 38 never settles", {WallRow, "#@1oa#"}, SolveStatus::Unsolvable},
    {"no blocks at all", {WallRow, "#@..#"}, SolveStatus::Solved, 0},
    {"every block already home", {WallRow, "#@A.#"}, SolveStatus::Solved, 0},
    // Two start cells: the player begins on the later one, right of the block.
    {"the later of two starts", {WallRow, "#@a1.@#"}, SolveStatus::Solved, 1},
    // The hidden wall stops the block; the player-only floor does too.
    {"hidden wall", {WallRow, "#@1+a#"}, SolveStatus::Unsolvable},
    {"player-only floor", {WallRow, "#@1:a#"}, SolveStatus::Unsolvable},
    {"missing cells are walked on", {WallRow, "#@~~1.a#"}, SolveStatus::Solved, 2},
    // The block between two pillars can only go down, so the player walks round above it.
    {"between pillars",
     {WallRow, "#.....#", "#.#1#.#", "#@....#", "#..a..#"},
     SolveStatus::Solved,
     2},
};

TEST(Solver, KnownBoardsInBothModesAndEverySolutionReplays) {
    for (const Case& c : Cases) {
        // The fast search alone, the fast searches side by side, and the optimal one.
        for (const int mode : {0, 1, 2}) {
            const bool optimal = mode == 2;
            SCOPED_TRACE(std::string(c.name) + (optimal ? " (optimal)" : "") +
                         (mode == 1 ? " (two jobs)" : ""));
            const Board board = boardOf(c.rows);
            SolveOptions options;
            options.optimal = optimal;
            options.jobs = mode == 1 ? 2 : 1;
            options.timeLimitSeconds = 20;
            const SolveResult r = solveLevel(board, options);
            ASSERT_EQ(r.status, c.status) << resultLine(0, r);
            if (r.status != SolveStatus::Solved) continue;
            const ReplayResult replay = replaySteps(board, r.steps);
            EXPECT_TRUE(replay.everyStepMoved) << r.steps;
            EXPECT_TRUE(replay.solved) << r.steps;
            EXPECT_EQ(replay.moves, r.moves);
            EXPECT_EQ(replay.pushes, r.pushes);
            if (optimal && c.optimalPushes >= 0) {
                EXPECT_EQ(r.pushes, c.optimalPushes) << r.steps;
            }
        }
    }
}

TEST(Solver, BoardsThatCannotBePlayedAreInvalid) {
    Board missing;
    missing.fill(MissingCell);
    for (const Board& b : {boardOf({WallRow, "#.1a#"}), missing}) {
        const SolveResult r = solveLevel(b, {});
        EXPECT_EQ(r.status, SolveStatus::Invalid);
        EXPECT_EQ(resultLine(7, r), "level 7 invalid no start cell");
    }
}

// Boards no level would hold must end in an answer, never a crash or a hang.
TEST(Solver, StrangeBoardsEndInAnAnswer) {
    Board arrows;
    const BlockCode ring[4] = {ArrowUp, ArrowRight, ArrowDown, ArrowLeft};
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            arrows.set(r, c, ring[(r * 3 + c) % 4]);
    arrows.set(8, 12, Start);
    arrows.set(8, 13, Block1);
    arrows.set(3, 3, Target1);
    Board unnamed;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            unnamed.set(
                r, c,
                static_cast<BlockCode>(std::vector<int>{26, 27, 30, 38, 99, -7}[(r + c) % 6]));
    unnamed.set(1, 1, Start);
    unnamed.set(5, 5, BlockAny);
    unnamed.set(9, 9, TargetAny);
    for (const Board& b : {arrows, unnamed}) {
        SolveOptions options;
        options.timeLimitSeconds = 5;
        const SolveResult r = solveLevel(b, options);
        EXPECT_NE(r.status, SolveStatus::Invalid);
        if (r.status == SolveStatus::Solved) {
            EXPECT_TRUE(replaySteps(b, r.steps).solved);
        }
    }
}

TEST(Solver, LimitsGiveUnknown) {
    // Seven blocks of three kinds in a wide room: the proof of the fewest pushes takes
    // thousands of positions, far more than these limits allow.
    const std::vector<std::string> rows = {
        "########################", "#......#........#......#", "#.....a#........#b.....#",
        "#..#...#........#...#..#", "#.....#..#....#..#.....#", "#...###..#....#..###...#",
        "#.....#.########.#.....#", "#..#..#.........*#..#..#", "#......#.#b.2?#.#......#",
        "#.1...a..#....#.2....M.#", "#......#.######.#..b...#", "#####....#....#....#####",
        "#.......1............1@#", "###.#....##..##....#.###", "###.#....##..##....#.###",
        "########################"};
    SolveOptions options;
    options.optimal = true;
    options.timeLimitSeconds = 0.05;
    SolveResult r = solveLevel(boardOf(rows), options);
    EXPECT_EQ(r.status, SolveStatus::Unknown);
    EXPECT_EQ(resultLine(3, r).rfind("level 3 unknown time nodes ", 0), 0u) << resultLine(3, r);
    options.timeLimitSeconds = 60;
    options.maxMemoryMB = 1;
    r = solveLevel(boardOf(rows), options);
    EXPECT_EQ(r.status, SolveStatus::Unknown);
    EXPECT_EQ(resultLine(3, r).rfind("level 3 unknown memory nodes ", 0), 0u) << resultLine(3, r);
}

TEST(Replay, CountsStepsAndPushesAndStopsAtTheFirstRefusal) {
    const Board board = boardOf({WallRow, "#@.1.a#"});
    struct Row {
        const char* steps;
        bool everyStepMoved;
        int failedStep, moves, pushes;
        bool solved;
    } const rows[] = {
        {"rrr", true, -1, 3, 2, true},  {"RRR", true, -1, 3, 2, true},
        {"rr", true, -1, 2, 1, false},  {"lrrr", false, 0, 0, 0, false}, // into the wall
        {"rxr", false, 1, 1, 0, false},                                  // not a direction
        {"rrrr", false, 3, 3, 2, true}, // the block against the wall
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.steps);
        const ReplayResult r = replaySteps(board, row.steps);
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.everyStepMoved, row.everyStepMoved);
        EXPECT_EQ(r.failedStep, row.failedStep);
        EXPECT_EQ(r.moves, row.moves);
        EXPECT_EQ(r.pushes, row.pushes);
        EXPECT_EQ(r.solved, row.solved);
    }
    EXPECT_FALSE(replaySteps(boardOf({WallRow, "#.1a#"}), "").started);
}

TEST(SolverLine, EachStatusHasItsLine) {
    SolveResult r;
    r.status = SolveStatus::Solved;
    r.moves = 5;
    r.pushes = 2;
    r.nodes = 9;
    r.ms = 1.4;
    r.steps = "rrudl";
    EXPECT_EQ(resultLine(12, r), "level 12 solved moves 5 pushes 2 nodes 9 ms 1 solution rrudl");
    r.steps.clear();
    EXPECT_EQ(resultLine(1, r), "level 1 solved moves 5 pushes 2 nodes 9 ms 1 solution -");
    r.status = SolveStatus::Unsolvable;
    EXPECT_EQ(resultLine(4, r), "level 4 unsolvable nodes 9 ms 1");
    r.status = SolveStatus::Unknown;
    r.ms = 2.6;
    EXPECT_EQ(resultLine(4, r), "level 4 unknown nodes 9 ms 3"); // a failed replay, no limit
    r.reason = "time";
    EXPECT_EQ(resultLine(4, r), "level 4 unknown time nodes 9 ms 3");
}

} // namespace
} // namespace quadrillo::solver
