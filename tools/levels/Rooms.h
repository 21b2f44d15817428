// Random rooms for the generator: 4 x 4 pieces laid over the board, mirrored left to right so
// the walls look laid out on purpose, then trimmed to one connected floor.
#pragma once

#include "core/Board.h"

#include <cstdint>

namespace quadrillo {

struct RoomOptions {
    int minFloor = 110; // floor cells a room must keep after trimming
    int maxFloor = 230;
    int maxSolid = 10;      // 3 x 3 squares of wall allowed inside the outer wall
    bool openEdges = false; // leave gaps in the outer wall where the board wraps
};

// Makes a room of walls and floor from the random state; false when this draw did not give a
// room within the floor limits (draw again).
bool makeRoom(const RoomOptions& options, std::uint64_t& rng, Board& out);

} // namespace quadrillo
