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
    Cell oldCell, newCell;       // the player's cell before and after
    Cell blockFrom, blockTo;     // valid when kind == Pushed
    bool crumbled = false;       // the cell the player left turned from CrumblingFloor to Wall
};

struct UndoResult {
    bool undone = false;
    bool pushUndone = false;     // then the whole board is redrawn and the counts made again
    bool uncrumbled = false;     // the cell returned to was a Wall and is CrumblingFloor again
    Cell oldCell, newCell;
};

MoveResult movePlayer(Position& p, Direction d);
void recordMove(Position& p);
UndoResult undoMove(Position& p);
void resetHistory(Position& p);

} // namespace quadrillo
