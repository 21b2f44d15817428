// The counts, the status line's percentage, the solved test and the level after a solved one.
#include "core/Counting.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

TEST(Counting, CountsBlocksAndTheOnesOnFittingTargets) {
    Position p;
    p.blockCount = 99; // stale counts are replaced, not added to
    p.correctCount = 99;
    p.board.set(1, 1, Block1);
    p.board.set(1, 2, 4);  // Block1 on Target1
    p.board.set(1, 3, 12); // BlockAny on Target2
    p.board.set(1, 4, 14); // Block1 on Target2: a block, not correct
    p.board.set(16, 24, BlockAny);
    p.board.set(2, 1, Target2);
    p.board.set(2, 2, Wall);
    p.board.set(2, 3, MissingCell);
    countBoard(p);
    EXPECT_EQ(p.blockCount, 5);
    EXPECT_EQ(p.correctCount, 2);
    EXPECT_FALSE(isSolved(p));
}

TEST(Counting, EveryCodeCountsByItsRange) {
    for (int code = -40; code <= 40; ++code) {
        Position p;
        countCell(p, static_cast<BlockCode>(code));
        EXPECT_EQ(p.blockCount, code >= 1 && code <= 20 ? 1 : 0) << code;
        EXPECT_EQ(p.correctCount, code >= 4 && code <= 13 ? 1 : 0) << code;
    }
}

TEST(Counting, SolvedWhenEveryBlockStandsCorrectly) {
    Position p;
    EXPECT_TRUE(isSolved(p)); // a level without blocks is solved at once
    p.blockCount = 200;
    p.correctCount = 199;
    EXPECT_FALSE(isSolved(p));
    p.correctCount = 200;
    EXPECT_TRUE(isSolved(p));
}

TEST(Percentage, KnownValues) {
    struct Case {
        std::int16_t blocks, correct, percent;
    };
    const Case cases[] = {
        {0, 0, 100}, {1, 0, 0},  {3, 1, 33}, {3, 2, 67},      {8, 1, 13},  {200, 199, 100},
        {2, 1, 50},  {8, 3, 38}, {16, 1, 6}, {384, 384, 100}, {384, 0, 0}, {40, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentCorrect(c.blocks, c.correct), c.percent)
            << c.blocks << " blocks, " << c.correct << " correct";
}

TEST(Percentage, MatchesExactHalfUpRoundingForEveryPosition) {
    // The small constants only ever break exact halves upward, so whole-number arithmetic is
    // an independent reference for every position a board can hold.
    for (int b = 0; b <= 384; ++b)
        for (int c = 0; c <= b; ++c) {
            const int expected = b == 0 ? 100 : (200 * c + b) / (2 * b);
            ASSERT_EQ(percentCorrect(static_cast<std::int16_t>(b), static_cast<std::int16_t>(c)),
                      expected)
                << b << " blocks, " << c << " correct";
        }
}

TEST(Percentage, StaysWithinZeroToHundredForCountsNoBoardHolds) {
    // A damaged saved game brings its counts along unchecked: the status line must still get a
    // share it can show, never a quotient beyond the 16-bit range.
    struct Case {
        std::int16_t blocks, correct, percent;
    };
    const Case cases[] = {
        {0, 5, 100}, {0, 205, 100}, {1, 205, 100}, {-60, -50, 83}, {5, -50, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentCorrect(c.blocks, c.correct), c.percent)
            << c.blocks << " blocks, " << c.correct << " correct";
}

TEST(NextLevel, ByEdition) {
    struct Case {
        std::int16_t solved;
        EditionRules rules;
        int nextPlayed; // the level the next level start begins, or -1 for the main menu
    };
    const Case cases[] = {
        {1, EditionRules::Colour16, 2},   {9, EditionRules::Colour16, 10},
        {10, EditionRules::Colour16, 1},  {23, EditionRules::Colour16, 4},
        {57, EditionRules::Colour16, 8},  {100, EditionRules::Colour16, 1},
        {1, EditionRules::Colour4, 2},    {10, EditionRules::Colour4, 11},
        {23, EditionRules::Colour4, 24},  {99, EditionRules::Colour4, 100},
        {100, EditionRules::Colour4, -1},
    };
    for (const Case& c : cases) {
        const std::int16_t level = levelAfterSolved(c.solved, c.rules);
        EXPECT_EQ(level < 0 ? -1 : level + 1, c.nextPlayed)
            << "level " << c.solved
            << (c.rules == EditionRules::Colour16 ? " (16 colours)" : " (4 colours)");
    }
}

} // namespace
} // namespace quadrillo
