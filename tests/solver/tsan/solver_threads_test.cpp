// The solver's threads under ThreadSanitizer: two searches side by side on one level (the first
// answer stops the other), and several levels solved at once as quadrillo-solve --jobs does.
#include "solver/Replay.h"
#include "solver/Solver.h"
#include "tests/solver/boards.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quadrillo::solver {
namespace {

using test::boardOf;
using test::WallRow;

struct Level {
    const char* name;
    std::vector<std::string> rows;
    SolveStatus status;
};

// Small levels, solved in a moment, on which the two searches run side by side until the
// first answer stops the other.
const Level Levels[] = {
    {"a warehouse",
     {WallRow, WallRow, WallRow, "######.........#", "#####.1#1##a#1.#", "#####@1.a....a.#",
      "#####.1.##..A.##", "######a....#a..#", "#####..a1..#A..#", "#####.#.......##"},
     SolveStatus::Solved},
    {"between pillars", {WallRow, "#.....#", "#.#1#.#", "#@....#", "#..a..#"}, SolveStatus::Solved},
    {"block along a wall with no target on it",
     {WallRow, "#.1..#", "#....#", "#..@a#"},
     SolveStatus::Unsolvable},
    {"arrows carry a block to its target", {WallRow, "#@1v###", "###>a##"}, SolveStatus::Solved},
};

void expectAnswer(const Level& level, const SolveResult& r) {
    EXPECT_EQ(r.status, level.status) << level.name;
    if (r.status == SolveStatus::Solved) {
        EXPECT_TRUE(replaySteps(boardOf(level.rows), r.steps).solved) << level.name;
    }
}

TEST(SolverThreads, TwoSearchesSideBySideOnOneLevel) {
    SolveOptions options;
    options.jobs = 2;
    options.timeLimitSeconds = 60;
    for (const Level& level : Levels)
        expectAnswer(level, solveLevel(boardOf(level.rows), options));
}

TEST(SolverThreads, SeveralLevelsAtOnce) {
    std::vector<SolveResult> results(std::size(Levels));
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::size(Levels); ++i)
        workers.emplace_back([&, i] {
            SolveOptions options;
            options.jobs = 2;
            options.optimal = i % 2 == 0;
            results[i] = solveLevel(boardOf(Levels[i].rows), options);
        });
    for (std::thread& t : workers)
        t.join();
    for (std::size_t i = 0; i < std::size(Levels); ++i)
        expectAnswer(Levels[i], results[i]);
}

} // namespace
} // namespace quadrillo::solver
