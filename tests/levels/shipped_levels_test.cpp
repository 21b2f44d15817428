// The shipped levels against the design rules that hold for every level: no two rooms alike,
// and every special cell on a board matters to its solution.
#include "tools/levels/Measures.h"

#include "files/LevelSource.h"

#include "tests/support/Boards.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quadrillo {
namespace {

TEST(ShippedLevels, EveryTwoRoomsDifferInMoreThanTwentyWallCells) {
    const std::vector<SourceLevel> levels = test::shippedLevelSource();
    ASSERT_FALSE(levels.empty());
    std::vector<Board> boards;
    for (const SourceLevel& level : levels)
        boards.push_back(level.board);
    const std::vector<Closest> near = closestLevels(boards);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (near[i].other < 0) continue;
        EXPECT_GT(near[i].distance, criteria::WallsApart)
            << "level " << levels[i].number << " and level " << levels[near[i].other].number
            << " differ in only " << near[i].distance
            << " wall cells (mirrors and wrap shifts included)";
    }
}

TEST(ShippedLevels, EverySpecialCellKindBindsOnEveryLevel) {
    const std::vector<SourceLevel> levels = test::shippedLevelSource();
    ASSERT_FALSE(levels.empty());
    // Each replaced copy proven, two levels at a time, against the stored solution's pushes
    // (which BuiltInLevels proves fewest).
    std::vector<LevelMeasures> measures(levels.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        MeasureOptions options;
        options.strategies = false;
        // The set's own criteria bound each proof at 10 s in the release build; here the
        // copies are only asked whether they bind, and a sanitized build on a busy machine
        // runs ten times slower or more, so a search out of time must not read as a fault.
        options.timeLimitSeconds = 600;
        for (std::size_t i = next++; i < levels.size(); i = next++)
            measures[i] = measureLevel(levels[i].board, levels[i].solution, options);
    };
    std::thread helper(work);
    work();
    helper.join();

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelMeasures& m = measures[i];
        SCOPED_TRACE("level " + std::to_string(levels[i].number));
        ASSERT_EQ(m.status, solver::SolveStatus::Solved);
        for (const KindBinding& k : m.kinds) {
            if (k.kind == "wrap") continue; // an open edge need not matter
            std::string copies;
            for (const MechanicCheck& c : m.mechanics)
                if (c.name.starts_with(k.kind + ">"))
                    copies += " " + c.name + ":" +
                              (c.status == solver::SolveStatus::Solved
                                   ? std::to_string(c.pushes) + " pushes"
                               : c.status == solver::SolveStatus::Unknown ? "unknown " + c.reason
                                                                          : "unsolvable");
            EXPECT_EQ(k.binds, Binding::Yes)
                << k.kind << " does not bind: the level takes " << m.pushes << " pushes," << copies;
        }
    }
}

} // namespace
} // namespace quadrillo
