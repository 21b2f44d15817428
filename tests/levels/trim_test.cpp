// The trim pass: untouched floor walled up where the optimum stays, the kinds' binding kept.
#include "tools/levels/Trim.h"

#include "solver/Replay.h"
#include "tests/support/Boards.h"
#include "tools/levels/Measures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

using test::boardFrom;

int countOf(const Board& b, BlockCode code) {
    int n = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            n += b.at(r, c) == code;
    return n;
}

LevelMeasures measuredWith(const Board& b, const std::string& steps) {
    MeasureOptions o;
    o.strategies = false;
    return measureLevel(b, steps, o);
}

TEST(Trim, WallsUpFloorTheSolutionNeverTouches) {
    // One push right: the two rows below are never needed.
    const Board b = boardFrom({"#######", "#@1.a.#", "#.....#", "#.....#"}, Wall);
    const TrimResult t = trimLevel(b, {});
    ASSERT_TRUE(t.proven);
    EXPECT_FALSE(t.kept);
    EXPECT_EQ(t.pushes, 2);
    EXPECT_GT(t.cut, 0);
    EXPECT_EQ(countOf(t.board, Floor), countOf(b, Floor) - t.cut);
    const solver::ReplayResult r = solver::replaySteps(t.board, t.steps);
    EXPECT_TRUE(r.everyStepMoved && r.solved);
    EXPECT_EQ(r.pushes, 2);
    // The start stays open: of the eleven untouched cells, enough are kept that the player
    // walks to more than three before the first push. The walking bound stays.
    EXPECT_GT(freeAtStart(b), criteria::BoxedInStart);
    EXPECT_GT(freeAtStart(t.board), criteria::BoxedInStart);
    EXPECT_EQ(walkBound(t.board), walkBound(b));
    const LevelMeasures m = measuredWith(t.board, t.steps);
    EXPECT_EQ(m.reachableCells - m.touchedCells, 11 - t.cut);
}

TEST(Trim, KeepsTheFloorASpecialKindBindsThrough) {
    // The hidden wall closes the short way over the top; the floor there is never touched, but
    // walled up the hidden wall would bind no more.
    const Board b = boardFrom({"#######.....+.....######", "#######.a...#...a.######",
                               "#######.....#.....######", "#######..####.....######",
                               "#######.....11....######", "#######.....#@....######"},
                              Wall);
    const LevelMeasures before = measuredWith(b, trimLevel(b, {}).steps);
    ASSERT_EQ(before.kinds.size(), 1u);
    ASSERT_EQ(before.kinds[0].binds, Binding::Yes);

    const TrimResult kept = trimLevel(b, {});
    ASSERT_TRUE(kept.proven);
    EXPECT_GT(kept.cut, 0);
    EXPECT_EQ(kept.board.at(1, 13), HiddenWall);
    const LevelMeasures after = measuredWith(kept.board, kept.steps);
    ASSERT_EQ(after.kinds.size(), 1u);
    EXPECT_EQ(after.kinds[0].binds, Binding::Yes);
    EXPECT_EQ(after.pushes, before.pushes);

    // Without the guard the cut goes further, and the hidden wall no longer binds.
    TrimOptions any;
    any.keepBinding = false;
    const TrimResult free = trimLevel(b, any);
    EXPECT_GT(free.cut, kept.cut);
    const LevelMeasures loose = measuredWith(free.board, free.steps);
    ASSERT_EQ(loose.kinds.size(), 1u);
    EXPECT_NE(loose.kinds[0].binds, Binding::Yes);
}

TEST(Trim, LeavesAnUnprovenLevelAlone) {
    const Board b = boardFrom({"#####", "#@a1#", "#...#"}, Wall);
    const TrimResult t = trimLevel(b, {});
    EXPECT_FALSE(t.proven);
    EXPECT_EQ(t.board, b);
    EXPECT_EQ(t.cut, 0);
}

} // namespace
} // namespace quadrillo
