// The trim pass: floor the proven solution never touches turned into wall, one cell at a time
// from the room's edge inwards, wherever the optimum stays the same.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <string>

namespace quadrillo {

struct TrimOptions {
    double timeLimitSeconds = 10; // each optimal solve
    std::size_t maxMemoryMB = 2048;
    // Measure the kinds on the board before and after: a trim that makes a kind bind less (no
    // longer binding, or no longer binding hard) is given up and the level kept as it was.
    bool keepBinding = true;
};

struct TrimResult {
    bool proven = false; // the level itself was proven optimal (else it is left alone)
    Board board;         // the trimmed level (the level as it was when nothing could be cut)
    std::string steps;   // its proven solution
    int pushes = 0;
    int cut = 0;          // floor cells turned into wall
    bool kept = false;    // a trim was found but given up: it weakened a kind's binding
    std::string weakened; // which kinds, when kept
};

// Trims a level: a reachable floor cell (plain floor, no target, no special cell) that the
// proven solution never touches and that stands next to a wall becomes wall when the level is
// still solved in the same number of pushes; cells with more wall around them go first, and
// the pass repeats while it cuts. Trimming only from the walls inwards keeps the room drawn:
// no lone pillar is set in open floor.
TrimResult trimLevel(const Board& levelBoard, const TrimOptions& options);

} // namespace quadrillo
