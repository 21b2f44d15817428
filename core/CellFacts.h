// What a cell's code means to the moves: the facts the rules, the solver and the level tools
// share, so that none of them keeps a copy of its own.
#pragma once

#include "core/BlockCodes.h"
#include "core/Moves.h"

namespace quadrillo {

// One of the four arrows (34-37); code 38, which points nowhere, is none of them.
constexpr bool isArrow(BlockCode code) {
    return code >= ArrowUp && code <= ArrowRight;
}
// Floor and the four targets: the only cells where a pushed block may stop.
constexpr bool canRest(BlockCode code) {
    return code == Floor || (code >= Target1 && code <= TargetAny);
}
// One of the four targets, bare.
constexpr bool isTarget(BlockCode code) {
    return code >= Target1 && code <= TargetAny;
}
// A cell the player never steps into: a wall or the hidden wall (the wall's second picture is
// a wall once the level has started).
constexpr bool stopsPlayer(BlockCode code) {
    return code == Wall || code == HiddenWall;
}

// The arrow that points against direction d: it bars a step or a push that way.
BlockCode barringArrow(Direction d);
// The cell an arrow carries a block to from c, without the wrap (it may lie off the play area:
// then the push is refused).
Cell arrowStep(Cell c, BlockCode arrow);
// Whether a step from `from` in direction d leaves the play area and comes in on the far side.
bool crossesEdge(Cell from, Direction d);

} // namespace quadrillo
