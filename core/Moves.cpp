// The player's step with its wrap, pushes carried along arrows, the crumbling floor, and Undo.
#include "core/Moves.h"

#include "core/CellFacts.h"
#include "core/Counting.h"
#include "core/RuleTables.h"

namespace quadrillo {

namespace {

struct Step {
    int dr, dc;
    BlockCode barring; // the arrow that points against this direction
};

Step stepOf(Direction d) {
    switch (d) {
    case Direction::Up:
        return {-1, 0, barringArrow(d)};
    case Direction::Down:
        return {1, 0, barringArrow(d)};
    case Direction::Left:
        return {0, -1, barringArrow(d)};
    case Direction::Right:
        return {0, 1, barringArrow(d)};
    }
    return {0, 0, Floor};
}

int wrapInto(int v, int size) {
    return ((v - 1) % size + size) % size + 1;
}

Cell wrapped(Cell from, const Step& s) {
    return {static_cast<std::int16_t>(wrapInto(from.row + s.dr, PlayRows)),
            static_cast<std::int16_t>(wrapInto(from.col + s.dc, PlayCols))};
}

// An arrow never wraps: a block carried past the edge of the play area is refused.
bool inPlayArea(Cell c) {
    return c.row >= 1 && c.row <= PlayRows && c.col >= 1 && c.col <= PlayCols;
}

// A chain of arrows visits at most every cell once before it must be going round in a
// circle, so a walk longer than the play area can never bring the block to rest.
constexpr int MaxCarrySteps = PlayRows * PlayCols;

// Follows the block from its first cell q to where it comes to rest. Returns false when the
// push is refused: a barring arrow, a cell that stops blocks, the edge, or arrows that keep it
// moving for ever (facing arrows, or code 38, which points nowhere).
bool findRest(const Board& board, Cell& q, BlockCode barring) {
    BlockCode u = board.at(q.row, q.col);
    for (int steps = 0; steps <= MaxCarrySteps; ++steps) {
        if (u == barring) return false;
        if (canRest(u)) return true;
        if (!isArrow(u)) return false; // blocks, walls, special floors, code 38, unknown codes
        q = arrowStep(q, u);
        if (!inPlayArea(q)) return false;
        u = board.at(q.row, q.col);
    }
    return false;
}

std::int16_t prevSlot(std::int16_t h) {
    return static_cast<std::int16_t>(h == 0 ? HistorySlots - 1 : h - 1);
}

} // namespace

BlockCode barringArrow(Direction d) {
    switch (d) {
    case Direction::Up:
        return ArrowDown;
    case Direction::Down:
        return ArrowUp;
    case Direction::Left:
        return ArrowRight;
    case Direction::Right:
        return ArrowLeft;
    }
    return Floor;
}

Cell arrowStep(Cell c, BlockCode arrow) {
    switch (arrow) {
    case ArrowUp:
        return {static_cast<std::int16_t>(c.row - 1), c.col};
    case ArrowDown:
        return {static_cast<std::int16_t>(c.row + 1), c.col};
    case ArrowLeft:
        return {c.row, static_cast<std::int16_t>(c.col - 1)};
    default:
        return {c.row, static_cast<std::int16_t>(c.col + 1)};
    }
}

bool crossesEdge(Cell from, Direction d) {
    switch (d) {
    case Direction::Up:
        return from.row <= 1;
    case Direction::Down:
        return from.row >= PlayRows;
    case Direction::Left:
        return from.col <= 1;
    case Direction::Right:
        return from.col >= PlayCols;
    }
    return false;
}

Cell stepFrom(Cell from, Direction d) {
    return wrapped(from, stepOf(d));
}

StepKind stepKind(const Board& board, Cell from, Direction d) {
    const Step s = stepOf(d);
    const Cell next = wrapped(from, s);
    const BlockCode t = board.at(next.row, next.col);
    // Neither into an arrow nor off one against its direction.
    if (t == s.barring || board.at(from.row, from.col) == s.barring) return StepKind::Refused;
    if (stopsPlayer(t)) return StepKind::Refused;
    return isBlock(t) ? StepKind::Push : StepKind::Walk;
}

bool pushDestination(const Board& board, Cell block, Direction d, Cell& rest) {
    const Step s = stepOf(d);
    rest = wrapped(block, s); // the block's first step wraps like the player's
    return findRest(board, rest, s.barring);
}

MoveResult movePlayer(Position& p, Direction d) {
    MoveResult result;
    const Step s = stepOf(d);
    const Cell here{p.player.row, p.player.col};
    const Cell next = wrapped(here, s);
    result.oldCell = here;
    result.newCell = here;

    Board& board = p.board;
    const StepKind step = stepKind(board, here, d);
    if (step == StepKind::Refused) return result;

    if (step == StepKind::Push) {
        const BlockCode t = board.at(next.row, next.col);
        Cell rest;
        if (!pushDestination(board, next, d, rest)) return result;
        HistorySlot& slot = p.history.slots[p.history.pos];
        const LiftEntry lifted = lift(t);
        slot.fromCol = next.col;
        slot.fromRow = next.row;
        slot.fromCode = t;
        board.set(next.row, next.col, lifted.under);
        if (lifted.wasCorrect == 1) --p.correctCount;
        const int k = kind(lifted.bare);
        const BlockCode u = board.at(rest.row, rest.col);
        slot.toCol = rest.col;
        slot.toRow = rest.row;
        slot.toCode = u;
        board.set(rest.row, rest.col, place(u, k));
        if (fits(u, k)) ++p.correctCount;
        result.kind = MoveResult::Kind::Pushed;
        result.blockFrom = next;
        result.blockTo = rest;
    } else {
        result.kind = MoveResult::Kind::Moved;
    }

    // Tested after the push: the cell the player stood on crumbles behind them.
    if (board.at(here.row, here.col) == CrumblingFloor) {
        board.set(here.row, here.col, Wall);
        result.crumbled = true;
    }
    p.player.row = next.row;
    p.player.col = next.col;
    result.newCell = next;
    return result;
}

void takeBack(Position& p, const MoveResult& move) {
    if (move.kind == MoveResult::Kind::Nothing) return;
    if (move.kind == MoveResult::Kind::Pushed) {
        // The slot movePlayer wrote; the cell the block reached first, since a block carried
        // round by arrows can come to rest on the cell it left.
        const HistorySlot& slot = p.history.slots[p.history.pos];
        const LiftEntry lifted = lift(slot.fromCode);
        if (fits(slot.toCode, kind(lifted.bare))) --p.correctCount;
        if (lifted.wasCorrect == 1) ++p.correctCount;
        p.board.set(slot.toRow, slot.toCol, slot.toCode);
        p.board.set(slot.fromRow, slot.fromCol, slot.fromCode);
    }
    if (move.crumbled) p.board.set(move.oldCell.row, move.oldCell.col, CrumblingFloor);
    p.player.row = move.oldCell.row;
    p.player.col = move.oldCell.col;
}

void recordMove(Position& p) {
    MoveHistory& h = p.history;
    h.slots[h.pos].pos = static_cast<std::int16_t>(p.player.row * 100 + p.player.col);
    h.pos = static_cast<std::int16_t>(h.pos == HistorySlots - 1 ? 0 : h.pos + 1);
    if (h.count < HistorySlots - 1) ++h.count;
    // The next move starts from a clean slot; this is also what stops Undo after 248 moves.
    h.slots[h.pos] = HistorySlot{};
}

void resetHistory(Position& p) {
    MoveHistory& h = p.history;
    h.pos = 0;
    h.count = 0;
    const auto here = static_cast<std::int16_t>(p.player.row * 100 + p.player.col);
    h.slots[0] = HistorySlot{};
    h.slots[1] = HistorySlot{};
    h.slots[0].pos = here;
    h.slots[HistorySlots - 1].pos = here;
}

UndoResult undoMove(Position& p) {
    UndoResult result;
    MoveHistory& h = p.history;
    result.oldCell = result.newCell = Cell{p.player.row, p.player.col};
    if (h.count <= 0) return result;

    const std::int16_t slotIndex = prevSlot(h.pos);
    const HistorySlot& slot = h.slots[slotIndex];
    const std::int16_t back = h.slots[prevSlot(slotIndex)].pos;
    const auto col = static_cast<std::int16_t>(back % 100);
    const auto row = static_cast<std::int16_t>((back - col) / 100);
    // A cleared slot holds no position: the move before it can no longer be taken back.
    if (row == 0) return result;

    --h.count;
    h.pos = slotIndex;
    if (p.board.at(row, col) == Wall) {
        p.board.set(row, col, CrumblingFloor);
        result.uncrumbled = true;
    }
    if (slot.fromCol != 0 || slot.fromRow != 0 || slot.toCol != 0 || slot.toRow != 0) {
        p.board.set(slot.fromRow, slot.fromCol, slot.fromCode);
        p.board.set(slot.toRow, slot.toCol, slot.toCode);
        countBoard(p);
        result.pushUndone = true;
    }
    p.player.row = row;
    p.player.col = col;
    result.undone = true;
    result.newCell = {row, col};
    return result;
}

} // namespace quadrillo
