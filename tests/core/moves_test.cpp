// Steps with wrap, pushes along arrows, refusals, the crumbling floor and Undo.
#include "core/CellFacts.h"
#include "core/Counting.h"
#include "core/Moves.h"
#include "core/RuleTables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quadrillo {
namespace {

using Kind = MoveResult::Kind;

// A cell to set on an otherwise empty board.
struct Put {
    int row, col;
    BlockCode code;
};

// Sets the given cells, places the player, then counts and resets the history. countBoard must run
// after the cells are set, or blockCount and correctCount would describe an empty board.
Position positionWith(int row, int col, std::initializer_list<Put> puts = {}) {
    Position p;
    for (const Put& put : puts)
        p.board.set(put.row, put.col, put.code);
    p.player.row = static_cast<std::int16_t>(row);
    p.player.col = static_cast<std::int16_t>(col);
    countBoard(p);
    resetHistory(p);
    return p;
}

// Everything a refused move or undo must leave exactly as it was.
void expectSame(const Position& a, const Position& b) {
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.player, b.player);
    EXPECT_EQ(a.blockCount, b.blockCount);
    EXPECT_EQ(a.correctCount, b.correctCount);
    EXPECT_EQ(a.history.pos, b.history.pos);
    EXPECT_EQ(a.history.count, b.history.count);
    // The slots are compared too, because movePlayer writes the history slot itself before
    // recordMove is called, so a refused move must not have touched it either.
    EXPECT_TRUE(a.history.slots == b.history.slots);
}

// Used only to label SCOPED_TRACE output. Any value outside the four enumerators prints as a
// question mark.
const char* name(Direction d) {
    switch (d) {
    case Direction::Up:
        return "up";
    case Direction::Down:
        return "down";
    case Direction::Left:
        return "left";
    case Direction::Right:
        return "right";
    }
    return "?";
}

// Rows run 1 to 16 and columns 1 to 24, and a step off any edge enters the opposite one. For
// example, (5, 24) moving right lands on (5, 1), where x is 12 * 1 + 4 = 16 and y is 12 * 5 - 12 =
// 48.
TEST(Moves, PlayerWrapsAtEveryEdge) {
    struct Case {
        int row, col;
        Direction d;
        int toRow, toCol;
    };
    const Case cases[] = {
        {1, 5, Direction::Up, 16, 5},    {16, 5, Direction::Down, 1, 5},
        {5, 1, Direction::Left, 5, 24},  {5, 24, Direction::Right, 5, 1},
        {1, 1, Direction::Up, 16, 1},    {16, 24, Direction::Right, 16, 1},
        {8, 12, Direction::Down, 9, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + name(c.d));
        Position p = positionWith(c.row, c.col);
        const MoveResult r = movePlayer(p, c.d);
        EXPECT_EQ(r.kind, Kind::Moved);
        EXPECT_EQ(r.oldCell,
                  (Cell{static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.col)}));
        EXPECT_EQ(r.newCell,
                  (Cell{static_cast<std::int16_t>(c.toRow), static_cast<std::int16_t>(c.toCol)}));
        EXPECT_EQ(p.player,
                  (Player{static_cast<std::int16_t>(c.toRow), static_cast<std::int16_t>(c.toCol)}));
        EXPECT_EQ(p.player.x(), 12 * c.toCol + 4);
        EXPECT_EQ(p.player.y(), 12 * c.toRow - 12);
        // The shared cell fact says the same: every step of the table but the last wraps.
        EXPECT_EQ(crossesEdge(r.oldCell, c.d), &c != &cases[std::size(cases) - 1]);
    }
}

// The block's first step wraps too. Pushed up from (2, 5), the block at (1, 5) lands on (16, 5);
// pushed up from (1, 5), the block at (16, 5) moves on to (15, 5). In each case the player takes
// the block's old cell.
TEST(Moves, PushedBlockWrapsOnItsFirstStep) {
    struct Case {
        int row, col;
        Direction d;
        int blockRow, blockCol; // where the block stands
        int restRow, restCol;   // where it comes to rest
    };
    const Case cases[] = {
        {1, 5, Direction::Up, 16, 5, 15, 5},   {2, 5, Direction::Up, 1, 5, 16, 5},
        {16, 5, Direction::Down, 1, 5, 2, 5},  {15, 5, Direction::Down, 16, 5, 1, 5},
        {5, 1, Direction::Left, 5, 24, 5, 23}, {5, 2, Direction::Left, 5, 1, 5, 24},
        {5, 24, Direction::Right, 5, 1, 5, 2}, {5, 23, Direction::Right, 5, 24, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + name(c.d));
        Position p = positionWith(c.row, c.col, {{c.blockRow, c.blockCol, Block1}});
        const MoveResult r = movePlayer(p, c.d);
        ASSERT_EQ(r.kind, Kind::Pushed);
        EXPECT_EQ(p.board.at(c.blockRow, c.blockCol), Floor);
        EXPECT_EQ(p.board.at(c.restRow, c.restCol), Block1);
        EXPECT_EQ(p.player, (Player{static_cast<std::int16_t>(c.blockRow),
                                    static_cast<std::int16_t>(c.blockCol)}));
        EXPECT_EQ(r.blockTo, (Cell{static_cast<std::int16_t>(c.restRow),
                                   static_cast<std::int16_t>(c.restCol)}));
    }
}

// An arrow under the player bars leaving against its direction, and an arrow ahead bars entering
// against it. For example, ArrowDown ahead refuses a step up but lets the player in going down or
// sideways.
TEST(Moves, ArrowsBarThePlayerOnlyAgainstTheirDirection) {
    struct Case {
        BlockCode underPlayer, ahead;
        Direction d;
        bool moves;
    };
    const Case cases[] = {
        {ArrowUp, Floor, Direction::Down, false},    {ArrowUp, Floor, Direction::Up, true},
        {ArrowUp, Floor, Direction::Left, true},     {ArrowUp, Floor, Direction::Right, true},
        {Floor, ArrowDown, Direction::Up, false},    {Floor, ArrowDown, Direction::Down, true},
        {Floor, ArrowRight, Direction::Left, false}, {Floor, ArrowLeft, Direction::Right, false},
        {ArrowLeft, Floor, Direction::Right, false}, {ArrowRight, Floor, Direction::Left, false},
        {Floor, ArrowDown, Direction::Left, true},   {ArrowDown, ArrowDown, Direction::Down, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.underPlayer) + " -> " + std::to_string(c.ahead) + " " +
                     name(c.d));
        // The ahead cell is the neighbour of (8, 8) in the move's direction. Row and column 8 keep
        // it clear of every edge, so no wrap is involved.
        int aheadRow = 8, aheadCol = 8;
        if (c.d == Direction::Up) aheadRow = 7;
        if (c.d == Direction::Down) aheadRow = 9;
        if (c.d == Direction::Left) aheadCol = 7;
        if (c.d == Direction::Right) aheadCol = 9;
        Position p = positionWith(8, 8, {{8, 8, c.underPlayer}, {aheadRow, aheadCol, c.ahead}});
        const Position before = p;
        const MoveResult r = movePlayer(p, c.d);
        EXPECT_EQ(r.kind, c.moves ? Kind::Moved : Kind::Nothing);
        // A refused step must leave board, player, counts and history exactly as before.
        if (!c.moves) expectSame(p, before);
    }
}

TEST(Moves, PlayerStepsAndStops) {
    struct Case {
        BlockCode ahead;
        bool moves;
    };
    // Codes outside 0-38 (a missing record reads as -40) let the player through like code 30.
    const Case cases[] = {
        {Floor, true},           {Target1, true},     {TargetAny, true}, {CrumblingFloor, true},
        {PlayerOnlyFloor, true}, {26, true},          {27, true},        {30, true},
        {ArrowNowhere, true},    {MissingCell, true}, {Wall, false},     {HiddenWall, false},
    };
    // Of these codes, only Wall and HiddenWall stop a plain step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        Position p = positionWith(8, 8, {{8, 9, c.ahead}});
        const Position before = p;
        const MoveResult r = movePlayer(p, Direction::Right);
        EXPECT_EQ(r.kind, c.moves ? Kind::Moved : Kind::Nothing);
        // The board never changes here, because the player leaves plain floor at (8, 8) and
        // nothing is pushed.
        EXPECT_EQ(p.board, before.board);
        if (!c.moves) expectSame(p, before);
    }
}

TEST(Moves, PushesRefusedByWhatLiesBeyond) {
    // The player at (8,8) pushes the block at (8,9) right; (8,10) holds the code below.
    for (BlockCode beyond :
         {Block1, Block2, BlockAny, BlockCode{4}, BlockCode{19}, Wall, BlockCode{26}, BlockCode{27},
          Start, CrumblingFloor, BlockCode{30}, WallAlt, PlayerOnlyFloor, HiddenWall, ArrowLeft,
          ArrowNowhere, MissingCell, BlockCode{39}, BlockCode{-1}}) {
        SCOPED_TRACE(beyond);
        // Every one of these codes beyond the block refuses the push: other blocks, walls, floors
        // the player may cross, the start, a back-pointing arrow, code 38, and codes outside the
        // tables such as 39 and -1.
        Position p = positionWith(8, 8, {{8, 9, Block2}, {8, 10, beyond}});
        const Position before = p;
        EXPECT_EQ(movePlayer(p, Direction::Right).kind, Kind::Nothing);
        expectSame(p, before);
    }
}

// A block pushed onto an arrow moves on in the arrow's direction, cell after cell, until it
// reaches floor or a target. The whole push is refused if a later arrow bars it, if it meets a
// code such as crumbling floor, a block or a missing cell, or if it never comes to rest.
TEST(Moves, PushesCarriedByArrows) {
    struct Case {
        const char* what;
        Direction d;
        std::vector<Put> cells; // the player stands at (8,8); the block in front of them
        bool pushed;
        int restRow, restCol;
    };
    // In the first case, pushed right from (8, 8), the block leaves (8, 9) onto the up arrow at
    // (8, 10) and is carried up to the floor at (7, 10).
    const Case cases[] = {
        {"an up arrow lifts the block onto the floor above",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowUp}},
         true,
         7,
         10},
        {"a chain of arrows carries the block round a corner",
         Direction::Right,
         {{8, 9, Block1},
          {8, 10, ArrowRight},
          {8, 11, ArrowRight},
          {8, 12, ArrowDown},
          {9, 12, ArrowDown},
          {10, 12, Target1}},
         true,
         10,
         12},
        {"an arrow pointing back at the push refuses it",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowLeft}},
         false,
         0,
         0},
        {"a barring arrow later in the chain refuses it",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowUp}, {7, 10, ArrowLeft}},
         false,
         0,
         0},
        {"arrows carry only onto floor or targets",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowUp}, {7, 10, CrumblingFloor}},
         false,
         0,
         0},
        {"arrows never carry onto a block",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowDown}, {9, 10, Block3}},
         false,
         0,
         0},
        {"arrows never carry onto an unknown code",
         Direction::Right,
         {{8, 9, Block1}, {8, 10, ArrowDown}, {9, 10, MissingCell}},
         false,
         0,
         0},
        {"facing arrows never bring the block to rest",
         Direction::Up,
         {{7, 8, Block1}, {6, 8, ArrowRight}, {6, 9, ArrowLeft}},
         false,
         0,
         0},
        {"four arrows in a ring never bring the block to rest",
         Direction::Up,
         {{7, 8, Block1},
          {6, 8, ArrowRight},
          {6, 9, ArrowUp},
          {5, 9, ArrowLeft},
          {5, 8, ArrowUp},
          {4, 8, Wall}},
         false,
         0,
         0},
        {"code 38 points nowhere",
         Direction::Up,
         {{7, 8, Block1}, {6, 8, ArrowRight}, {6, 9, ArrowNowhere}},
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Position p;
        for (const Put& put : c.cells)
            p.board.set(put.row, put.col, put.code);
        // The player stands at (8, 8) in every case, including the Up cases whose block stands at
        // (7, 8).
        p.player = {8, 8};
        countBoard(p);
        resetHistory(p);
        const Position before = p;
        const MoveResult r = movePlayer(p, c.d);
        if (!c.pushed) {
            EXPECT_EQ(r.kind, Kind::Nothing);
            expectSame(p, before);
            continue;
        }
        ASSERT_EQ(r.kind, Kind::Pushed);
        EXPECT_EQ(r.blockTo, (Cell{static_cast<std::int16_t>(c.restRow),
                                   static_cast<std::int16_t>(c.restCol)}));
        // The rest cell must hold what place makes of its old code and Block1's kind. So a carry
        // ending on Target1 at (10, 12) leaves the Block1-on-Target1 code, not bare Block1.
        EXPECT_EQ(p.board.at(c.restRow, c.restCol),
                  place(before.board.at(c.restRow, c.restCol), kind(Block1)));
        EXPECT_EQ(p.board.at(r.blockFrom.row, r.blockFrom.col), Floor);
        // The arrows themselves stay as they were.
        for (const Put& put : c.cells) {
            // Every code from ArrowUp to ArrowRight is treated as an arrow, and each must keep its
            // code after carrying the block.
            if (put.code >= ArrowUp && put.code <= ArrowRight) {
                EXPECT_EQ(p.board.at(put.row, put.col), put.code);
            }
        }
    }
}

// Unlike the first step of a push, arrow carries never wrap: the up arrow in row 1 would lead to
// row 16, so the push is refused.
TEST(Moves, ArrowsNeverCarryPastTheEdge) {
    // A push right onto an up arrow in row 1 would need the arrow to wrap.
    Position p = positionWith(1, 8, {{1, 9, Block1}, {1, 10, ArrowUp}});
    const Position before = p;
    EXPECT_EQ(movePlayer(p, Direction::Right).kind, Kind::Nothing);
    expectSame(p, before);

    // Down the last column, an arrow pointing out of the board refuses too.
    p = positionWith(8, 22, {{8, 23, Block1}, {8, 24, ArrowRight}});
    EXPECT_EQ(movePlayer(p, Direction::Right).kind, Kind::Nothing);
}

// Block3 at (1, 5), pushed up from (2, 5), wraps to (16, 5). The up arrows in rows 16 to 3 then
// carry it back to (2, 5), the cell the player has just left for (1, 5).
TEST(Moves, BlockCanComeToRestWhereThePlayerStood) {
    // The first step wraps from row 1 to row 16; up arrows carry the block back to row 2.
    std::vector<Put> cells = {{1, 5, Block3}};
    for (int r = 3; r <= 16; ++r)
        cells.push_back({r, 5, ArrowUp});
    Position p;
    for (const Put& put : cells)
        p.board.set(put.row, put.col, put.code);
    p.player = {2, 5};
    countBoard(p);
    resetHistory(p);
    const Board start = p.board;

    const MoveResult r = movePlayer(p, Direction::Up);
    ASSERT_EQ(r.kind, Kind::Pushed);
    EXPECT_EQ(r.blockTo, (Cell{2, 5}));
    EXPECT_EQ(p.board.at(2, 5), Block3);
    EXPECT_EQ(p.board.at(1, 5), Floor);
    EXPECT_EQ(p.player, (Player{1, 5}));
    // recordMove commits the push so undoMove can take it back. Undo must then clear the block
    // from the player's old cell and return it to (1, 5).
    recordMove(p);

    const UndoResult u = undoMove(p);
    EXPECT_TRUE(u.undone);
    EXPECT_TRUE(u.pushUndone);
    EXPECT_EQ(p.board, start);
    EXPECT_EQ(p.player, (Player{2, 5}));
}

TEST(Moves, PushOnAndOffTargetsKeepsTheCorrectCount) {
    // Block2 on Target1 (16), floor, then Target2 in a row to the right of the player.
    Position p = positionWith(8, 8, {{8, 9, 16}, {8, 11, Target2}});
    ASSERT_EQ(p.blockCount, 1);
    ASSERT_EQ(p.correctCount, 0);

    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    recordMove(p);
    EXPECT_EQ(p.board.at(8, 9), Target1);
    EXPECT_EQ(p.board.at(8, 10), Block2);
    EXPECT_EQ(p.correctCount, 0);

    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    recordMove(p);
    EXPECT_EQ(p.board.at(8, 11), 5);
    EXPECT_EQ(p.correctCount, 1);
    // With one block and one correct block, isSolved holds.
    EXPECT_TRUE(isSolved(p));

    // Pushed on off the fitting target, the count drops again.
    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    EXPECT_EQ(p.board.at(8, 11), Target2);
    EXPECT_EQ(p.board.at(8, 12), Block2);
    EXPECT_EQ(p.correctCount, 0);
    EXPECT_EQ(p.blockCount, 1);
}

TEST(Moves, PushWritesTheHistorySlot) {
    Position p = positionWith(8, 8, {{8, 9, BlockAny}, {8, 10, Target3}});
    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    // movePlayer fills slot 0 itself. 808 is the player's cell as row times 100 plus column; next
    // come the block's column, row and code, then the cell beyond as column, row and code. After
    // recordMove, slot 0 holds the player's new cell 809, slot 1 is still empty, and pos and count
    // are both 1.
    EXPECT_EQ(p.history.slots[0], (HistorySlot{8 * 100 + 8, 9, 8, BlockAny, 10, 8, Target3}));
    recordMove(p);
    EXPECT_EQ(p.history.slots[0].pos, 809);
    EXPECT_EQ(p.history.slots[1], HistorySlot{});
    EXPECT_EQ(p.history.pos, 1);
    EXPECT_EQ(p.history.count, 1);
}

// Leaving a crumbling floor turns it to Wall and reports crumbled. Undo then reports uncrumbled
// without pushUndone, and writes the crumbling floor back with the player on it.
TEST(Moves, CrumblingFloorTurnsToWallAndUndoRestoresIt) {
    Position p = positionWith(8, 8, {{8, 8, CrumblingFloor}});
    const MoveResult r = movePlayer(p, Direction::Left);
    EXPECT_EQ(r.kind, Kind::Moved);
    EXPECT_TRUE(r.crumbled);
    EXPECT_EQ(p.board.at(8, 8), Wall);
    recordMove(p);
    // The wall behind stops the way back.
    EXPECT_EQ(movePlayer(p, Direction::Right).kind, Kind::Nothing);

    const UndoResult u = undoMove(p);
    EXPECT_TRUE(u.undone);
    EXPECT_TRUE(u.uncrumbled);
    EXPECT_FALSE(u.pushUndone);
    EXPECT_EQ(p.board.at(8, 8), CrumblingFloor);
    EXPECT_EQ(p.player, (Player{8, 8}));
}

// Pushing from a crumbling floor crumbles it as well, and a single undo restores all three cells:
// the floor, the block and the empty cell beyond.
TEST(Moves, CrumblingFloorCrumblesAfterAPushFromIt) {
    Position p = positionWith(8, 8, {{8, 8, CrumblingFloor}, {8, 9, Block1}});
    const MoveResult r = movePlayer(p, Direction::Right);
    EXPECT_EQ(r.kind, Kind::Pushed);
    EXPECT_TRUE(r.crumbled);
    EXPECT_EQ(p.board.at(8, 8), Wall);
    recordMove(p);
    undoMove(p);
    EXPECT_EQ(p.board.at(8, 8), CrumblingFloor);
    EXPECT_EQ(p.board.at(8, 9), Block1);
    EXPECT_EQ(p.board.at(8, 10), Floor);
}

// The search's step back: whatever the move did, board, player and counts are as before it.
TEST(TakeBack, LeavesBoardPlayerAndCountsAsBeforeTheMove) {
    // The first step wraps from row 1 to row 16; up arrows carry the block back to row 2,
    // where the player stood.
    Position carried = positionWith(2, 5, {{1, 5, Block3}});
    for (int r = 3; r <= 16; ++r)
        carried.board.set(r, 5, ArrowUp);
    // Each case hands movePlayer's result straight to takeBack without recordMove, so takeBack
    // works from the result and the position alone. Code 4 is Block1 on Target1, so pushing it off
    // lowers correctCount, which takeBack must raise again.
    const struct {
        const char* name;
        Position start;
        Direction d;
        Kind kind;
    } cases[] = {
        {"a walk", positionWith(8, 8), Direction::Right, Kind::Moved},
        {"a refused step", positionWith(8, 8, {{8, 9, Wall}}), Direction::Right, Kind::Nothing},
        {"a push onto a fitting target", positionWith(8, 8, {{8, 9, Block1}, {8, 10, Target1}}),
         Direction::Right, Kind::Pushed},
        {"a push off a fitting target", positionWith(8, 8, {{8, 9, 4}}), Direction::Right,
         Kind::Pushed},
        {"a push from a crumbling floor",
         positionWith(8, 8, {{8, 8, CrumblingFloor}, {8, 9, Block2}}), Direction::Right,
         Kind::Pushed},
        {"a step off a crumbling floor", positionWith(8, 8, {{8, 8, CrumblingFloor}}),
         Direction::Left, Kind::Moved},
        {"a block carried round to where the player stood", carried, Direction::Up, Kind::Pushed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Position p = c.start;
        const MoveResult move = movePlayer(p, c.d);
        ASSERT_EQ(move.kind, c.kind);
        takeBack(p, move);
        EXPECT_EQ(p.board, c.start.board);
        EXPECT_EQ(p.player, c.start.player);
        EXPECT_EQ(p.blockCount, c.start.blockCount);
        EXPECT_EQ(p.correctCount, c.start.correctCount);
    }
}

// A push onto Target1 raises correctCount to 1, then the player steps up to (7, 9). Undo takes
// back the most recent move first: the step comes back without pushUndone, then the push, which
// returns correctCount to 0.
TEST(Undo, TakesBackPushesAndRecounts) {
    Position p = positionWith(8, 8, {{8, 9, Block1}, {8, 10, Target1}, {8, 7, Target2}});
    const Board start = p.board;
    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    recordMove(p);
    ASSERT_EQ(p.correctCount, 1);
    ASSERT_EQ(movePlayer(p, Direction::Up).kind, Kind::Moved);
    recordMove(p);

    UndoResult u = undoMove(p);
    EXPECT_TRUE(u.undone);
    EXPECT_FALSE(u.pushUndone);
    EXPECT_EQ(p.player, (Player{8, 9}));
    u = undoMove(p);
    EXPECT_TRUE(u.pushUndone);
    EXPECT_EQ(p.board, start);
    EXPECT_EQ(p.player, (Player{8, 8}));
    EXPECT_EQ(p.blockCount, 1);
    EXPECT_EQ(p.correctCount, 0);

    // Nothing more to take back.
    const Position before = p;
    // With no recorded moves left, undoMove reports false and leaves every field, history
    // included, untouched.
    EXPECT_FALSE(undoMove(p).undone);
    expectSame(p, before);
}

TEST(Undo, NothingRightAfterALevelStart) {
    Position p = positionWith(3, 4);
    const Position before = p;
    const UndoResult u = undoMove(p);
    EXPECT_FALSE(u.undone);
    expectSame(p, before);
}

// Alternating right and down from (8, 1) never meets a wall, wrapping at the edges. After 300
// recorded moves the history count has stopped at 249, and only the last 248 moves can be undone,
// each returning the player to the trail cell before that move.
TEST(Undo, AfterThreeHundredMovesOnly248CanBeTakenBack) {
    Position p = positionWith(8, 1);
    std::vector<Player> trail = {p.player};
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(movePlayer(p, i % 2 == 0 ? Direction::Right : Direction::Down).kind, Kind::Moved);
        recordMove(p);
        trail.push_back(p.player);
    }
    EXPECT_EQ(p.history.count, 249);
    for (int i = 1; i <= 248; ++i) {
        ASSERT_TRUE(undoMove(p).undone) << "undo " << i;
        // trail[300 - i] is where the player stood before the i-th move from the end, so undo 1
        // expects the cell reached after move 299.
        ASSERT_EQ(p.player, trail[300 - i]) << "undo " << i;
    }
    const Position before = p;
    EXPECT_FALSE(undoMove(p).undone);
    expectSame(p, before);
}

TEST(Undo, AStepRecordedWhereAPushWasTakenBackUndoesCleanly) {
    // A plain step does not clear the push fields of its slot, so a step made right after an
    // undone push is undone with the old push written back: those cells already hold the
    // same codes, so the board must come back exactly, crumbled floor included.
    Position p = positionWith(8, 8, {{8, 8, CrumblingFloor}, {8, 9, Block1}, {8, 10, Target1}});
    const Board start = p.board;
    ASSERT_EQ(movePlayer(p, Direction::Right).kind, Kind::Pushed);
    recordMove(p);
    ASSERT_TRUE(undoMove(p).undone);
    ASSERT_EQ(p.board, start);
    ASSERT_EQ(movePlayer(p, Direction::Up).kind, Kind::Moved);
    recordMove(p);
    // (8, 8) crumbled as the player stepped up to (7, 8), so undoing the step must bring it back
    // as crumbling floor.
    ASSERT_EQ(p.board.at(8, 8), Wall);

    const UndoResult u = undoMove(p);
    EXPECT_TRUE(u.undone);
    EXPECT_EQ(p.board, start);
    EXPECT_EQ(p.player, (Player{8, 8}));
    EXPECT_EQ(p.blockCount, 1);
    EXPECT_EQ(p.correctCount, 0);
}

} // namespace
} // namespace quadrillo
