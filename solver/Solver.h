// Solving a level by the game's own rules: a push-level search over core/'s movePlayer.
#pragma once

#include "core/Board.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quadrillo::solver {

struct SolveOptions {
    bool optimal = false; // fewest pushes (then fewest moves found); else a faster, greedier search
    double timeLimitSeconds = 60;
    int jobs = 1;                   // searches run side by side on one level
    std::size_t maxMemoryMB = 2048; // the search stops with Unknown before it holds more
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
    std::string reason;          // for Invalid, and for Unknown when a solution failed its replay
    std::size_t memoryBytes = 0; // the most the searches held at once
};

// Solves the level whose board is given as read from a file (Start and WallAlt in it). A
// solution is replayed through movePlayer before it is returned.
SolveResult solveLevel(const Board& levelBoard, const SolveOptions& options);

// The line quadrillo-solve prints for a level:
//   level N solved moves M pushes P nodes K ms T solution STEPS   (STEPS is - for no steps)
//   level N unsolvable nodes K ms T
//   level N unknown nodes K ms T
//   level N invalid REASON
std::string resultLine(int level, const SolveResult& r);

} // namespace quadrillo::solver
