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
        int change; // the least change over the replacements (SolvabilityChange: decides)
        bool used;
    } const cases[] = {
        // The arrow carries the block onto the target: as floor it takes two pushes, as wall
        // none can be made.
        {"arrow carries", {"######", "#@1>a#"}, "arrow", Binding::Yes, 1, true},
        {"arrow out of reach", {"######", "#@1.a#", "##>###"}, "arrow", Binding::No, 0, false},
        // The block passes a target of another colour on its way.
        {"colours decide", {"#######", "#@1b.a#"}, "colours", Binding::Yes, 2, true},
        {"colours decoration", {"#######", "#@1a.b#"}, "colours", Binding::No, 0, true},
        // The only push is across the edge.
        {"wrap decides",
         {"########################", wrapRow},
         "wrap",
         Binding::Yes,
         SolvabilityChange,
         true},
        // Both edge cells of row 2 are floor, out of the player's reach.
        {"wrap open but unused",
         {"########################", openRow, "#@1a#"},
         "wrap",
         Binding::No,
         0,
         false},
        // The player steps on the player-only floor to push; as floor nothing changes.
        {"player-only underfoot", {"#######", "#@:1a##"}, "player-only", Binding::No, 0, true},
        // The hidden wall stops the player from walking round to push from the other side:
        // the level cannot be solved, so no solution uses it.
        {"hidden wall decides",
         {"######", "#.1a@#", "#+##.#", "#.##.#", "#....#"},
         "hidden",
         Binding::Yes,
         SolvabilityChange,
         false},
        // One colour of block: the any-block as a plain block and the any-target as a plain
        // target change nothing (decoration); where the any-block alone fits the 2-target, it
        // decides.
        {"any-block decoration", {"######", "#@?.a#"}, "any-block", Binding::No, 0, true},
        {"any-target decoration", {"######", "#@1.*#"}, "any-target", Binding::No, 0, true},
        {"any-block decides",
         {"#######", "#@?.b.#", "#.1.a.#"},
         "any-block",
         Binding::Yes,
         SolvabilityChange,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeasures m = measured(walled(c.rows));
        const KindBinding* found = nullptr;
        for (const KindBinding& k : m.kinds)
            if (k.kind == c.kind) found = &k;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->binds, c.binds);
        EXPECT_EQ(found->change, c.change);
        EXPECT_EQ(found->used, c.used);
        EXPECT_EQ(bindsHard(*found), c.binds == Binding::Yes && c.change >= 4 && c.used);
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
    // The any-block and any-target take the colour most blocks carry (2 here): a 2 on the
    // any-target stays correct, the any-block on a 1-target becomes a 2 on it.
    const Board anyKinds = walled({"#######", "#@?E*H#", "#22.1.#"});
    EXPECT_EQ(specialKinds(anyKinds),
              (std::vector<std::string>{"colours", "any-block", "any-target"}));
    const Board plainBlock = replaceKind(anyKinds, "any-block>plain");
    EXPECT_EQ(plainBlock.at(2, 3), Block2);
    EXPECT_EQ(plainBlock.at(2, 6), place(Target1, 2));
    const Board plainTarget = replaceKind(anyKinds, "any-target>plain");
    EXPECT_EQ(plainTarget.at(2, 5), Target2);
    EXPECT_EQ(plainTarget.at(2, 4), place(Target2, 2));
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

TEST(Measures, WalkBoundLetsThePlayerWalkOnlyBetweenPushes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int bound, walk;
    } const cases[] = {
        {"straight on", {"######", "#@1.a#"}, 2, 2},
        // Left one push, then down: the player would have to stand above the turn, but once
        // the block stands in the turn's cell nothing leads there; the other way round it is
        // stuck at the corridor's end.
        {"the turn's far side out of reach", {"#######", "###.###", "#..@1.#", "###a###"}, 2, -1},
        // Two blocks, two targets: each its own, the nearest matching.
        {"two blocks matched", {"#######", "#@1.a.#", "#.2.b.#", "#.....#"}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Board b = walled(c.rows);
        EXPECT_EQ(startBound(b), c.bound);
        EXPECT_EQ(walkBound(b), c.walk);
    }
    // Where blocks must make way the walk bound stays between the plain bound and the proof.
    const LevelMeasures m = measured(walled(MakeWay), false);
    EXPECT_GE(m.walkBound, m.bound);
    EXPECT_LE(m.walkBound, m.pushes);
    EXPECT_EQ(m.walkSlack, m.pushes - m.walkBound);
}

TEST(Measures, SolutionShapeCountsChangesRunsAndWhatItUses) {
    const std::string wrapRow = "a" + std::string(21, '#') + "@1";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* steps;
        int changes, run;
        const char* uses; // the kinds the shape uses, blank-separated
    } const cases[] = {
        {"one straight trudge", {"########", "#@1...a#"}, "rrrr", 0, 4, "colours"},
        // Push, walk round, push on: the walk breaks the run. The any-target is no colour.
        {"a walk breaks the run", {"#######", "#@1..*#", "#.....#"}, "rdurr", 0, 2, "any-target"},
        // Left, right, left again: two changes of block.
        {"two blocks in turn", {"#########", "#a.1@1.a#"}, "lrrllll", 2, 1, "colours"},
        {"an arrow carries", {"######", "#@1>*#"}, "r", 0, 1, "arrow any-target"},
        {"across the edge", {"########################", wrapRow}, "r", 0, 1, "colours wrap"},
        {"over crumbling and player-only floor",
         {"#######", "#@%:1*#"},
         "rrr",
         0,
         1,
         "crumbling player-only any-target"},
        {"the any-block onto an any-target",
         {"######", "#@?*##", "#.+..#"},
         "r",
         0,
         1,
         "hidden any-block any-target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SolutionShape s = solutionShape(walled(c.rows), c.steps);
        EXPECT_EQ(s.blockChanges, c.changes);
        EXPECT_EQ(s.longestRun, c.run);
        std::string uses;
        for (const SpecialKind& k : specialKindTable())
            if (usesKind(s, k.name)) uses += (uses.empty() ? "" : " ") + std::string(k.name);
        EXPECT_EQ(uses, c.uses);
    }
}

TEST(Measures, TheStartsSurroundings) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int free;
        bool between;
    } const cases[] = {
        {"open room", {"######", "#@.1a#", "#....#"}, 6, false},
        // Walls and blocks fence the start in: only the cell below is free.
        {"boxed in", {"######", "#1@1a#", "##.#b#"}, 1, true},
        // The block on the left is across the edge.
        {"between across the edge", {"@1..a" + std::string(18, '#') + "2"}, 0, true},
        {"a gap on one side", {"#######", "#1.@1a#"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeasures m = measured(walled(c.rows), false);
        EXPECT_EQ(m.freeAroundStart, c.free);
        EXPECT_EQ(m.startBetweenBlocks, c.between);
    }
}

TEST(Measures, CrumblingTakenForPlayerOnlyLosesTheLevel) {
    // The near block first: the player crosses the player-only floor out and back; taken for
    // crumbling floor, it would be walled off behind the player. Crossed once, the mix-up costs
    // nothing.
    const LevelMeasures twice = measured(walled({"############", "#a1...@:1a%#"}), false);
    const LevelMeasures once = measured(walled({"#######", "#@%:1a#"}), false);
    ASSERT_EQ(twice.status, SolveStatus::Solved);
    ASSERT_EQ(once.status, SolveStatus::Solved);
    EXPECT_TRUE(twice.crumblingPlayerOnlyMixUp);
    EXPECT_FALSE(once.crumblingPlayerOnlyMixUp);
}

TEST(Measures, TheShapeOfTheOpeningsThroughTheEdges) {
    // A board of wall with the given rows and columns opened from edge to edge.
    const auto opened = [](std::vector<int> rows, std::vector<int> cols) {
        std::vector<std::string> b(PlayRows, std::string(PlayCols, '#'));
        for (int r : rows)
            b[r - 1] = std::string(PlayCols, '.');
        for (int c : cols)
            for (std::string& row : b)
                row[c - 1] = '.';
        b[rows.empty() ? 0 : rows[0] - 1][cols.empty() ? 0 : cols[0] - 1] = '@';
        return walled(b);
    };
    struct Case {
        const char* what;
        std::vector<int> rows, cols;
        const char* shape;
    } const cases[] = {
        {"no edge open", {}, {}, ""},
        {"one row through the side edges", {8}, {}, "tunnel"},
        {"one column through the top and bottom", {}, {5}, "tunnel"},
        {"two rows side by side", {8, 9}, {}, "wide"},
        {"two rows apart", {3, 9}, {}, "tunnels"},
        {"a row and a column", {8}, {5}, "cross"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b = opened(c.rows, c.cols);
        if (c.rows.empty() && c.cols.empty()) b.set(8, 8, Floor);
        EXPECT_EQ(wrapShape(b), c.shape);
    }
}

TEST(Measures, AHiddenWallMetBeforeThePushesItMakesWrong) {
    // The plan that takes the hidden wall for floor walks into it at once: nothing lost.
    const LevelMeasures early = measured(walled({"#######", "#@+..a#", "#.1...#", "#.....#"}));
    ASSERT_EQ(early.status, SolveStatus::Solved);
    EXPECT_EQ(early.hiddenFair, 1);
    EXPECT_EQ(early.hiddenLost, 0);
    // Four shafts under four targets, the one above the start bricked up unseen: the plan
    // that takes it for floor has pushed blocks up the shafts by the time it walks into the
    // wall, and from there the level cannot be finished.
    const LevelMeasures late = measured(walled({
        "########################",
        "#........###############",
        "########.###############",
        "########.###############",
        "########a.a.a.a#########",
        "########.#.#.#.#########",
        "########.#+#.#.#########",
        "########.#@#..1#########",
        "########11..1#.#########",
        "########.#.#...#########",
        "########.......#########",
    }));
    ASSERT_EQ(late.status, SolveStatus::Solved);
    EXPECT_EQ(late.hiddenFair, 0);
    // Without hidden walls nothing is measured.
    EXPECT_EQ(measured(walled({"######", "#@1.a#"})).hiddenFair, -1);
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
    // Every pair within a distance, not only each board's closest.
    const std::vector<ClosePair> within2 = pairsWithin({a, boardFrom({}), more}, 2);
    ASSERT_EQ(within2.size(), 1u);
    EXPECT_EQ(within2[0].a, 0);
    EXPECT_EQ(within2[0].b, 2);
    EXPECT_EQ(within2[0].distance, 2);
    EXPECT_EQ(pairsWithin({a, boardFrom({}), more}, 10).size(), 3u);
}

} // namespace
} // namespace quadrillo
