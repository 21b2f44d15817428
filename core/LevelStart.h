// The playing position made from a level's board as read, as every level start makes it.
#pragma once

#include "core/Position.h"

namespace quadrillo {

// Sets StartBoard to the board as read (Start and WallAlt kept) and Board to the board as it is
// played: every Start becomes Floor with the player on the last one in reading order (row 1-16,
// then column 1-24), every WallAlt becomes Wall. Makes both counts and resets the history.
// Returns false when the board holds no Start; the player then stays where it was.
bool startPosition(Position& p, const Board& asRead);

// The code a cell of a board as read holds in play (Start -> Floor, WallAlt -> Wall).
constexpr BlockCode playedCode(BlockCode asRead) {
    if (asRead == Start) return Floor;
    if (asRead == WallAlt) return Wall;
    return asRead;
}

} // namespace quadrillo
