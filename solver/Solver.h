// Solving a level by the game's own rules: a push-level search over core/'s movePlayer.
#pragma once

#include "core/Position.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quadrillo::solver {

struct SolveOptions {
    bool optimal = false; // fewest pushes (then fewest moves found); else a faster, greedier search
    double timeLimitSeconds = 60;
    int jobs = 1;                   // searches run side by side on one level
    std::size_t maxMemoryMB = 2048; // the search stops with Unknown before it holds more
    // The board does not wrap: neither the player's step nor a pushed block's first step may
    // cross its edge (what the level is without the wrap; a solution is replayed to show it).
    bool refuseWrap = false;
};

enum class SolveStatus {
    Solved,
    Unsolvable, // every position the level can reach was searched
    Unknown,    // the time or memory limit came first
    Invalid,    // the board cannot be played (no start cell)
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unknown;
    std::string steps; // one letter per player step: u d l r (pushes included)
    int moves = 0, pushes = 0;
    std::uint64_t nodes = 0; // positions expanded
    double ms = 0;
    // For Invalid; for Unknown "time" or "memory" (the limit that stopped the search), or why
    // a solution failed its replay.
    std::string reason;
    std::size_t memoryBytes = 0; // the most the searches held at once
};

// Solves the level whose board is given as read from a file (Start and WallAlt in it). A
// solution is replayed through movePlayer before it is returned.
SolveResult solveLevel(const Board& levelBoard, const SolveOptions& options);

// Solves on from a position in play (its board, player and counts; the history is not used),
// replayed through movePlayer from that position.
SolveResult solvePosition(const Position& start, const SolveOptions& options);

// The search's own bound at the level start: the least total of the pushes each block needs
// alone to reach a target it fits, every block its own target; -1 when there is no such way
// (or no start cell).
int startBound(const Board& levelBoard, bool refuseWrap = false);

// The line quadrillo-solve prints for a level:
//   level N solved moves M pushes P nodes K ms T solution STEPS   (STEPS is - for no steps)
//   level N unsolvable nodes K ms T
//   level N unknown time|memory nodes K ms T
//   level N invalid REASON
std::string resultLine(int level, const SolveResult& r);

} // namespace quadrillo::solver
