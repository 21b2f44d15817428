// The search behind solveLevel: what a level holds that never changes, and one search over it.
#pragma once

#include "core/Moves.h"
#include "solver/Solver.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace quadrillo::solver {

inline constexpr int CellCount = PlayRows * PlayCols;
inline constexpr std::uint16_t Unreachable = 0xffff;

// A cell of the play area as 0-383 in reading order, and back.
constexpr int cellIndex(Cell c) {
    return (c.row - 1) * PlayCols + (c.col - 1);
}
constexpr Cell cellAt(int index) {
    return {static_cast<std::int16_t>(index / PlayCols + 1),
            static_cast<std::int16_t>(index % PlayCols + 1)};
}

// What a level holds that no move changes, worked out once before the search.
struct LevelFacts {
    Position start;          // the position in play at the level start
    bool refuseWrap = false; // no step of the player or first step of a block crosses an edge
    Board base;              // the board in play with every block lifted off its cell
    std::vector<std::uint16_t> startBlocks; // cell * 4 + kind, sorted
    std::vector<int> crumbleBit;            // per cell: its bit among the crumbling floors, or -1
    int crumbleCount = 0;
    std::vector<int> targets; // cells of the targets, in reading order
    // pushesTo[kind][target][cell]: fewest pushes that bring a block of that kind from the cell
    // to the target when no other block is in the way (Unreachable when none do, or it does not
    // fit there).
    std::vector<std::uint16_t> pushesTo[4];
    // nearest[kind][cell]: fewest pushes to any target it fits; Unreachable is a dead cell.
    std::vector<std::uint16_t> nearest[4];

    // The same with the player's side of the block taken into account. zone[c * CellCount +
    // x]: which part of the board the player on cell x can walk in when a lone block stands on
    // c (steps taken both ways, so it never says no where a walk exists; NoZone on walls and
    // on c). sideTo[t * CellCount * 4 + c * 4 + d]: fewest pushes that bring a lone block
    // standing on c onto target t when its first push goes in direction d (each push from a
    // cell the player can walk to after the one before), Unreachable when none do. All three
    // are empty for a level of one block.
    std::vector<std::uint16_t> zone;
    std::vector<std::uint16_t> sideTo;
    std::vector<std::uint16_t> behind; // behind[c * 4 + d]: where the player pushes from, or
                                       // Unreachable where that push cannot be made

    std::uint16_t pushes(int kind, int target, int cell) const {
        return pushesTo[kind][target * CellCount + cell];
    }
    // Fewest pushes for a block of that kind on `cell` to reach the target with the player on
    // `player`: never more than the pushes needed, and never less than pushes().
    std::uint16_t pushesWithPlayer(int kind, int target, int cell, int player) const;
};

inline constexpr std::uint16_t NoZone = 0xffff;

// Works out the facts of a level from its position in play; false when the level has no
// start cell.
bool studyLevel(const Board& levelBoard, LevelFacts& facts, bool refuseWrap = false);
// The same from a position in play.
void studyPosition(const Position& start, LevelFacts& facts, bool refuseWrap = false);

enum class SearchMode {
    Optimal,  // A*: fewest pushes, ties broken by fewest moves
    Weighted, // pushes plus three times the bound: fast and usually short
    Greedy,   // the bound alone: fastest on wide levels
};

struct SearchLimits {
    double seconds = 60;
    std::size_t memoryBytes = std::size_t{2048} << 20;
    const std::atomic<bool>* stop = nullptr; // another search found the answer first
};

struct SearchOutcome {
    SolveStatus status = SolveStatus::Unknown;
    const char* stoppedBy = ""; // for Unknown: "time", "memory" or "stopped" (another search won)
    std::string steps;
    std::uint64_t nodes = 0;
    std::size_t memoryBytes = 0; // the most the search held at once
};

SearchOutcome runSearch(const LevelFacts& facts, SearchMode mode, const SearchLimits& limits);

} // namespace quadrillo::solver
