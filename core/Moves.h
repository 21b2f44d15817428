// Moves, pushes along arrows and around the wrapping edges, the crumbling floor, and Undo.
#pragma once

#include "core/Position.h"

#include <cstdint>

namespace quadrillo {

enum class Direction { Up, Down, Left, Right };

struct Cell {
    std::int16_t row = 0, col = 0;
    bool operator==(const Cell&) const = default;
};

struct MoveResult {
    enum class Kind { Nothing, Moved, Pushed } kind = Kind::Nothing;
    Cell oldCell, newCell;   // the player's cell before and after
    Cell blockFrom, blockTo; // valid when kind == Pushed
    bool crumbled = false;   // the cell the player left turned from CrumblingFloor to Wall
};

struct UndoResult {
    bool undone = false;
    bool pushUndone = false; // then the whole board is redrawn and the counts made again
    bool uncrumbled = false; // the cell returned to was a Wall and is CrumblingFloor again
    Cell oldCell, newCell;
};

MoveResult movePlayer(Position& p, Direction d);
// The cell one step from `from` in direction d, wrapping round the edges of the play area.
Cell stepFrom(Cell from, Direction d);
// What a step from `from` in direction d is before any push is tried: refused by a wall or an
// arrow, a walk, or a push of the block in the next cell (which may still be refused).
enum class StepKind { Refused, Walk, Push };
StepKind stepKind(const Board& board, Cell from, Direction d);
// Where a block standing in `block` comes to rest when pushed in direction d: its first step
// wraps, arrows carry it on. False when the push is refused.
bool pushDestination(const Board& board, Cell block, Direction d, Cell& rest);
// Takes back what `move`, just made by movePlayer, did: the pushed block's two cells, a floor
// that crumbled, the correct count and the player's cell. Cheaper than undoMove (no history is
// read or written, nothing is counted again), for a search that tries a step and goes on from
// the position before it.
void takeBack(Position& p, const MoveResult& move);
void recordMove(Position& p);
UndoResult undoMove(Position& p);
void resetHistory(Position& p);

} // namespace quadrillo
