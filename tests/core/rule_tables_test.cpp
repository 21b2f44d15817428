// The rule tables agree with each other and with the combinations a board can hold.
#include "core/RuleTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace quadrillo {
namespace {

// One block-on-target code, the bare block and target it splits into, and whether that block fits
// that target.
struct Combination {
    BlockCode code, block, target;
    bool correct;
};

// Every block-on-target code, written out as block and target.
const Combination Combinations[] = {
    {4, 1, 21, true},   {5, 2, 22, true},   {6, 3, 23, true},   {7, 1, 24, true},
    {8, 2, 24, true},   {9, 3, 24, true},   {10, 20, 24, true}, {11, 20, 21, true},
    {12, 20, 22, true}, {13, 20, 23, true}, {14, 1, 22, false}, {15, 1, 23, false},
    {16, 2, 21, false}, {17, 2, 23, false}, {18, 3, 21, false}, {19, 3, 22, false},
};

// lift splits each code into the target under it and the bare block, and place rebuilds it from
// that target and the block's kind. For example, 16 lifts to Target1 21 and Block2 2, not correct,
// and place(21, kind(2)) gives back 16.
TEST(RuleTables, EveryCombinationLiftsAndPlacesBackToItself) {
    for (const Combination& c : Combinations) {
        SCOPED_TRACE(c.code);
        const LiftEntry l = lift(c.code);
        EXPECT_EQ(l.under, c.target);
        EXPECT_EQ(l.bare, c.block);
        EXPECT_EQ(l.wasCorrect, c.correct ? 1 : 0);
        EXPECT_EQ(place(l.under, kind(l.bare)), c.code);
        EXPECT_EQ(fits(l.under, kind(l.bare)), c.correct);
    }
}

TEST(RuleTables, BareBlocksRestOnFloorAsThemselves) {
    for (BlockCode b : {Block1, Block2, Block3, BlockAny}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(lift(b), (LiftEntry{Floor, b, 0}));
        EXPECT_EQ(place(Floor, kind(b)), b);
        EXPECT_FALSE(fits(Floor, kind(b)));
    }
    // BlockAny has kind 0, so place(0, 0) rebuilds bare BlockAny, 20. place(24, 1) puts Block1 on
    // TargetAny as 7, which fits.
    EXPECT_EQ(kind(BlockAny), 0);
    EXPECT_EQ(place(0, 0), 20);
    EXPECT_EQ(place(24, 1), 7);
    EXPECT_TRUE(fits(24, 1));
    EXPECT_EQ(lift(16), (LiftEntry{21, 2, 0}));
}

// Rows of PlaceTable and MatchTable are indexed by under codes 0 to 24, and columns by block kinds
// 0 to 3. Every row except floor 0 and targets 21 to 24 stays zero.
TEST(RuleTables, OnlyFloorAndTargetRowsAreFilled) {
    for (int u = 0; u <= 24; ++u)
        for (int k = 0; k <= 3; ++k) {
            const bool restable = u == 0 || u >= 21;
            if (!restable) {
                EXPECT_EQ(PlaceTable[u][k], 0) << u << "," << k;
                EXPECT_EQ(MatchTable[u][k], 0) << u << "," << k;
            }
        }
    // Looking outside the tables is harmless.
    EXPECT_EQ(place(25, 1), 0);
    EXPECT_EQ(place(-40, 1), 0);
    EXPECT_FALSE(fits(38, 0));
    // lift of plain floor or of a bare target, with no block on it, gives an empty entry.
    EXPECT_EQ(lift(0), LiftEntry{});
    EXPECT_EQ(lift(21), LiftEntry{});
}

// The cycle starts at Floor, visits the positive cells of item table rows 1 and 2, positions 1 to
// 12, in reading order, and returns to Floor after 37. prevItem walks the same cycle backwards.
TEST(RuleTables, EditorCycleFollowsTheItemTableInReadingOrder) {
    std::vector<BlockCode> expected = {0};
    for (int line = 1; line <= 2; ++line)
        for (int pos = 1; pos <= 12; ++pos)
            if (EditorItemTable[line][pos] > 0) expected.push_back(EditorItemTable[line][pos]);
    ASSERT_EQ(expected, (std::vector<BlockCode>{0, 1, 2, 3, 20, 25, 28, 34, 36, 32, 21, 22, 23, 24,
                                                31, 29, 35, 37}));

    std::vector<BlockCode> walked = {0};
    for (BlockCode x = nextItem(0); x != 0; x = nextItem(x)) {
        walked.push_back(x);
        // Caps the walk at 40, so a cycle that never reaches 0 fails instead of looping forever.
        ASSERT_LE(walked.size(), 40u) << "the cycle never returns to Floor";
    }
    EXPECT_EQ(walked, expected);
    for (BlockCode x : expected) {
        EXPECT_EQ(nextItem(prevItem(x)), x) << x;
        EXPECT_EQ(prevItem(nextItem(x)), x) << x;
    }
    EXPECT_EQ(prevItem(0), 37);
    EXPECT_EQ(nextItem(37), 0);
    // Codes not in the cycle, both inside and outside the tables' range, map to Floor in both
    // directions.
    for (BlockCode x : {4, 5, 10, 19, 26, 27, 30, 33, 38, -2, 100}) {
        EXPECT_EQ(nextItem(x), 0) << x;
        EXPECT_EQ(prevItem(x), 0) << x;
    }
}

// Negative cells are skipped by the cycle, as are zero cells such as positions 9 and 12.
TEST(RuleTables, EditorItemTableCommandCells) {
    EXPECT_EQ(EditorItemTable[1][10], -1);
    EXPECT_EQ(EditorItemTable[1][11], -2);
    EXPECT_EQ(EditorItemTable[2][10], -4);
    EXPECT_EQ(EditorItemTable[2][11], -6);
    EXPECT_EQ(EditorItemTable[2][9], 0);
    EXPECT_EQ(EditorItemTable[1][12], 0);
    EXPECT_EQ(EditorItemTable[2][12], 0);
}

} // namespace
} // namespace quadrillo
