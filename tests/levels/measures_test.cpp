// The level measures on small boards: naive strategies, special kinds that bind, idle blocks,
// touched cells and the wall distance.
#include "tools/levels/Measures.h"

#include "core/RuleTables.h"
#include "solver/Replay.h"
#include "tests/support/Boards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

using solver::SolveStatus;
using test::boardFrom;

Board walled(const std::vector<std::string>& rows) {
    return boardFrom(rows, Wall);
}

MeasureOptions quick() {
    MeasureOptions o;
    o.timeLimitSeconds = 10;
    return o;
}

LevelMeasures measured(const Board& b, bool mechanics = true) {
    MeasureOptions o = quick();
    o.mechanics = mechanics;
    const solver::SolveResult proof = [&] {
        solver::SolveOptions s;
        s.optimal = true;
        return solver::solveLevel(b, s);
    }();
    return measureLevel(b, proof, o);
}

// A level where a block must make way for the player: the bound of independent routes is 17,
// the proof 33.
const std::vector<std::string> MakeWay = {
    "########################", "#......#########.......#", "#..*...#########...*...#",
    "#......#########.......#", "###.###############.####", "###.###############.####",
    "#......................#", "#....1.....@.....2.....#", "###.#######3#######.####",
    "###.#######.#######.####", "#......###...###.......#", "#......###.*.###.......#",
    "#......###...###.......#", "#......#########.......#", "#......#########.......#",
    "########################",
};

TEST(Measures, NaiveStrategiesSucceedAndFailAsDefined) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool greedy, greedyOptimal, orders, ordersOptimal;
        int slack;
    } const cases[] = {
        {"one block straight on", {"######", "#@1.a#"}, true, true, true, true, 0},
        // The cheapest block (1, two pushes up) closes the corridor block 2 must cross; block 2
        // first, then block 1, solves it.
        {"the cheap block first closes the way",
         {"##########", "#ba....2@#", "##.#####.#", "##1#####.#", "##.#####.#", "##.......#"},
         false,
         false,
         true,
         true,
         0},
        // Two targets at the end of a corridor: a block brought to the nearer one shuts the
        // deeper one off, in any order; the first block must go past it.
        {"the nearer target first shuts the deeper one off",
         {"#########", "#aa...1.#", "####.1..#", "####..@.#"},
         false,
         false,
         false,
         false,
         0},
        {"blocks make way for the player", MakeWay, true, true, true, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Board b = walled(c.rows);
        const LevelMeasures m = measured(b, false);
        ASSERT_EQ(m.status, SolveStatus::Solved);
        EXPECT_EQ(m.greedySolves, c.greedy);
        EXPECT_EQ(m.greedyOptimal, c.greedyOptimal);
        EXPECT_TRUE(m.ordersTried);
        EXPECT_EQ(m.ordersSolve, c.orders);
        EXPECT_EQ(m.ordersOptimal, c.ordersOptimal);
        EXPECT_EQ(m.slack, c.slack);
        EXPECT_EQ(m.bound + m.slack, m.pushes);
        // What either strategy returns solves the level when the rules replay it.
        for (const auto& steps : {naiveGreedy(b), oneJourneyOrders(b)})
            if (steps) {
                EXPECT_TRUE(solver::replaySteps(b, *steps).solved);
            }
    }
}

TEST(Measures, OrdersAreNotTriedBeyondTheirCap) {
    // Three blocks to move, a cap of two: no answer, and it says it did not try.
    const Board b = walled({"#######", "#@1.a.#", "#.1.a.#", "#.1.a.#"});
    MeasureOptions o = quick();
    o.maxOrderBlocks = 2;
    bool tried = true;
    EXPECT_FALSE(oneJourneyOrders(b, o, &tried));
    EXPECT_FALSE(tried);
    o.maxOrderBlocks = 3;
    EXPECT_TRUE(oneJourneyOrders(b, o, &tried));
    EXPECT_TRUE(tried);
}

TEST(Measures, AKindBindsWhenEveryReplacementChangesTheOptimum) {
    const std::string wrapRow = "a" + std::string(21, '#') + "@1";
    const std::string openRow = "." + std::string(22, '#') + ".";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* kind;
        Binding binds;
    } const cases[] = {
        // The arrow carries the block onto the target: as floor it takes two pushes, as wall
        // none can be made.
        {"arrow carries", {"######", "#@1>a#"}, "arrow", Binding::Yes},
        {"arrow out of reach", {"######", "#@1.a#", "##>###"}, "arrow", Binding::No},
        // The block passes a target of another colour on its way.
        {"colours decide", {"#######", "#@1b.a#"}, "colours", Binding::Yes},
        {"colours decoration", {"#######", "#@1a.b#"}, "colours", Binding::No},
        // The only push is across the edge.
        {"wrap decides", {"########################", wrapRow}, "wrap", Binding::Yes},
        // Both edge cells of row 2 are floor, out of the player's reach.
        {"wrap open but unused",
         {"########################", openRow, "#@1a#"},
         "wrap",
         Binding::No},
        // The player steps on the player-only floor to push; as floor nothing changes.
        {"player-only underfoot", {"#######", "#@:1a##"}, "player-only", Binding::No},
        // The hidden wall stops the player from walking round to push from the other side.
        {"hidden wall decides",
         {"######", "#.1a@#", "#+##.#", "#.##.#", "#....#"},
         "hidden",
         Binding::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeasures m = measured(walled(c.rows));
        const KindBinding* found = nullptr;
        for (const KindBinding& k : m.kinds)
            if (k.kind == c.kind) found = &k;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->binds, c.binds);
        for (const MechanicCheck& check : m.mechanics)
            if (check.name.starts_with(std::string(c.kind) + ">")) {
                SCOPED_TRACE(check.name);
                EXPECT_NE(check.status, SolveStatus::Unknown);
            }
    }
}

TEST(Measures, ReplacementsChangeOnlyTheirKind) {
    const Board b = walled({"##########", "#@^%:+1Ab#", "#..=..K.c#"});
    EXPECT_EQ(specialKinds(b),
              (std::vector<std::string>{"arrow", "crumbling", "player-only", "hidden", "colours"}));
    const Board floor = replaceKind(b, "arrow>floor");
    EXPECT_EQ(floor.at(2, 3), Floor);
    EXPECT_EQ(replaceKind(b, "arrow>wall").at(2, 3), Wall);
    EXPECT_EQ(replaceKind(b, "crumbling>floor").at(2, 4), Floor);
    EXPECT_EQ(replaceKind(b, "player-only>wall").at(2, 5), Wall);
    EXPECT_EQ(replaceKind(b, "hidden>floor").at(2, 6), Floor);
    const Board any = replaceKind(b, "colours>any");
    EXPECT_EQ(any.at(2, 9), TargetAny);
    EXPECT_EQ(any.at(3, 9), TargetAny);
    // Blocks standing on coloured targets stand on any-targets: 1 on a and 1 on b become 1 on *.
    EXPECT_EQ(any.at(2, 8), place(TargetAny, 1));
    EXPECT_EQ(any.at(3, 7), place(TargetAny, 1));
    // Everything else stays as it was.
    for (int c = 1; c <= PlayCols; ++c)
        if (c != 3) {
            EXPECT_EQ(floor.at(2, c), b.at(2, c)) << c;
        }
}

TEST(Measures, WrapIsRefusedByTheSolverNotByTheBoard) {
    // Across the edge the block is two pushes from its target; without the wrap the player
    // walks round and pushes it the long way.
    const Board b = boardFrom(
        {std::string(24, '#'), ".1@" + std::string(20, '.') + "a", std::string(24, '.')}, Wall);
    solver::SolveOptions s;
    s.optimal = true;
    const solver::SolveResult with = solver::solveLevel(b, s);
    s.refuseWrap = true;
    const solver::SolveResult without = solver::solveLevel(b, s);
    ASSERT_EQ(with.status, SolveStatus::Solved);
    ASSERT_EQ(without.status, SolveStatus::Solved);
    EXPECT_LT(with.pushes, without.pushes);
    EXPECT_TRUE(solver::replaySteps(b, with.steps).wrapped);
    EXPECT_FALSE(solver::replaySteps(b, without.steps).wrapped);
}

TEST(Measures, IdleBlocksAndTouchedCells) {
    // Block A stands right at the start and is never pushed; the solution walks two cells and
    // pushes the other block once, in a room of twelve reachable cells.
    const Board b = walled({"######", "#@1a.#", "#....#", "#A...#"});
    const LevelMeasures m = measured(b, false);
    ASSERT_EQ(m.status, SolveStatus::Solved);
    EXPECT_EQ(m.blocks, 2);
    EXPECT_EQ(m.idleBlocks, 1);
    EXPECT_EQ(m.reachableCells, 12);
    // The player on (2,2) and (2,3), the block on (2,3) and (2,4).
    EXPECT_EQ(m.touchedCells, 3);
}

TEST(Measures, WallDistanceUnderMirrorsAndShifts) {
    std::vector<std::string> rows(PlayRows, std::string(PlayCols, '.'));
    rows[2].replace(3, 5, "#####");
    rows[3][3] = '=';
    rows[9].replace(15, 2, "##");
    const Board a = boardFrom(rows);
    const auto mirrored = [&](bool upDown, bool leftRight, int down, int right) {
        std::vector<std::string> out(PlayRows, std::string(PlayCols, '.'));
        for (int r = 0; r < PlayRows; ++r)
            for (int c = 0; c < PlayCols; ++c) {
                const int from = upDown ? PlayRows - 1 - r : r;
                const int col = leftRight ? PlayCols - 1 - c : c;
                out[(r + down) % PlayRows][(c + right) % PlayCols] = rows[from][col];
            }
        return boardFrom(out);
    };
    struct Case {
        const char* what;
        Board b;
        int distance;
    } const cases[] = {
        {"itself", a, 0},
        {"left-right", mirrored(false, true, 0, 0), 0},
        {"up-down, shifted", mirrored(true, false, 5, 11), 0},
        {"both, shifted across the edges", mirrored(true, true, 13, 20), 0},
        {"empty", boardFrom({}), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wallDistance(a, c.b), c.distance);
        EXPECT_EQ(wallDistance(c.b, a), c.distance);
    }
    // Two cells more: distance 2, whatever the shift.
    Board more = mirrored(false, false, 3, 7);
    more.set(16, 1, Wall);
    more.set(12, 12, WallAlt);
    EXPECT_EQ(wallDistance(a, more), 2);
    // Hidden walls and other cells are no walls here.
    Board hidden = a;
    hidden.set(14, 14, HiddenWall);
    EXPECT_EQ(wallDistance(a, hidden), 0);

    const std::vector<Closest> near = closestLevels({a, boardFrom({}), more});
    EXPECT_EQ(near[0].other, 2);
    EXPECT_EQ(near[0].distance, 2);
    EXPECT_EQ(near[1].other, 0);
    EXPECT_EQ(near[1].distance, 8);
}

} // namespace
} // namespace quadrillo
