// The playing position made from a board as read: start cells, second walls, counts, history.
#include "core/LevelStart.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

// Reading order puts (5, 3) after (2, 20), so the later start places the player and both start
// cells become floor. The history count drops from 9 to 0, and slot 0 records the start as row
// times 100 plus column, 503.
TEST(StartPosition, LastStartWinsSecondWallsBecomeWallsAndTheBoardAsReadIsKept) {
    Board read;
    read.set(2, 20, Start);
    read.set(5, 3, Start); // later in reading order than (2, 20)
    read.set(1, 1, WallAlt);
    read.set(3, 3, Block1);
    read.set(4, 4, 7); // Block1 on TargetAny: counted as correct
    read.set(6, 6, Target2);
    Position p;
    p.history.count = 9;
    ASSERT_TRUE(startPosition(p, read));
    EXPECT_EQ(p.startBoard, read);
    EXPECT_EQ(p.player, (Player{5, 3}));
    EXPECT_EQ(p.board.at(2, 20), Floor);
    EXPECT_EQ(p.board.at(5, 3), Floor);
    EXPECT_EQ(p.board.at(1, 1), Wall);
    EXPECT_EQ(p.board.at(3, 3), Block1);
    EXPECT_EQ(p.board.at(6, 6), Target2);
    // There are two blocks: Block1 at (3, 3) and the one inside code 7. Only code 7 stands on a
    // fitting target.
    EXPECT_EQ(p.blockCount, 2);
    EXPECT_EQ(p.correctCount, 1);
    EXPECT_EQ(p.history.count, 0);
    EXPECT_EQ(p.history.slots[0].pos, 503);
}

TEST(StartPosition, WithoutAStartThePlayerStaysAndTheBoardIsStillMade) {
    Board read;
    read.fill(MissingCell);
    read.set(8, 8, WallAlt);
    Position p;
    p.player = {4, 9};
    // A false result still builds the board: the second wall becomes Wall and MissingCell cells
    // stay as they were read.
    EXPECT_FALSE(startPosition(p, read));
    EXPECT_EQ(p.player, (Player{4, 9}));
    EXPECT_EQ(p.board.at(8, 8), Wall);
    EXPECT_EQ(p.board.at(1, 1), MissingCell);
    EXPECT_EQ(p.blockCount, 0);
}

TEST(StartPosition, TheBoardAsReadMayBeThePositionsOwnStartBoard) {
    Position p;
    p.startBoard.set(2, 2, Start);
    p.startBoard.set(2, 3, Block2);
    p.board.fill(Wall); // what Retry throws away
    // Here the board read is the position's own startBoard, so it must come through unchanged
    // while every Wall cell of the old board is written over.
    ASSERT_TRUE(startPosition(p, p.startBoard));
    EXPECT_EQ(p.startBoard.at(2, 2), Start);
    EXPECT_EQ(p.board.at(2, 2), Floor);
    EXPECT_EQ(p.board.at(5, 5), Floor);
    EXPECT_EQ(p.blockCount, 1);
}

} // namespace
} // namespace quadrillo
