// Scrambles of drawn rooms: reverse moves from the solved room, through the special cells the
// room is drawn around, always leaving a level the rules can solve.
#include "tools/levels/Generate.h"

#include "solver/Solver.h"
#include "tests/support/Boards.h"
#include "tools/levels/Facts.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

// Two chambers joined only by one crumbling cell: the pulls may cross it, but only once (in play
// it turns to wall behind the player), so every scramble stays solvable, and where both
// chambers' blocks were pulled the solution crosses it.
TEST(Scramble, PullsCrossCrumblingFloorOnceAndStaySolvable) {
    const Board room = test::boardFrom({"#############", "#.....#.....#", "#..a..%..a..#",
                                        "#.....#.....#", "#.....#.....#", "#############"},
                                       Wall);
    GenerateOptions options;
    options.pulls = 30;
    solver::SolveOptions solve;
    solve.optimal = true;
    solve.timeLimitSeconds = 10;
    int crossing = 0, scrambles = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        std::uint64_t rng = seed * 7919;
        Board level;
        if (!scrambleRoom(room, options, rng, level)) continue;
        ++scrambles;
        const solver::SolveResult r = solver::solveLevel(level, solve);
        ASSERT_EQ(r.status, solver::SolveStatus::Solved) << "seed " << seed;
        crossing += levelFacts(level, r.steps).crumbling;
    }
    EXPECT_GT(scrambles, 30);
    EXPECT_GT(crossing, 0);
}

} // namespace
} // namespace quadrillo
