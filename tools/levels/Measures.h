// What makes a level a puzzle: slack over the bound, naive strategies that fail, special cells
// that bind, idle blocks, touched cells and how far its walls are from another level's.
#pragma once

#include "core/Position.h"
#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

// A level solved with one kind of special cell replaced by its neutral counterpart, or with the
// wrap refused.
struct MechanicCheck {
    std::string name; // "arrow>floor" "arrow>wall" "crumbling>floor" "player-only>floor"
                      // "player-only>wall" "hidden>floor" "colours>any" "wrap>refused"
    solver::SolveStatus status = solver::SolveStatus::Unknown;
    int pushes = 0, moves = 0;
    std::uint64_t nodes = 0;
    double ms = 0;
    std::string reason;   // for Unknown: "time" or "memory"
    bool changes = false; // the optimum or the solvability differs from the level's own
};

enum class Binding { No, Yes, Unknown };

// A kind of special cell (or the wrap) on a board and whether it binds: every one of its
// replacements changes the proven optimum or the solvability. Unknown when a replacement's
// search (or the level's own) hit a limit and no replacement showed it not binding.
struct KindBinding {
    std::string kind; // "arrow" "crumbling" "player-only" "hidden" "colours" "wrap"
    Binding binds = Binding::Unknown;
};

struct MeasureOptions {
    double timeLimitSeconds = 10; // each optimal solve
    std::size_t maxMemoryMB = 2048;
    bool mechanics = true;        // solve the replaced copies (the slow part)
    bool strategies = true;       // try the naive greedy and the orders
    int maxOrderBlocks = 8;       // orders are tried only when at most this many blocks must move
    int maxOrderJourneys = 20000; // and at most this many one-block solves
};

struct LevelMeasures {
    solver::SolveStatus status = solver::SolveStatus::Unknown; // of the level itself
    int pushes = 0, moves = 0;
    int bound = 0, slack = 0; // the solver's start bound; proven pushes minus it
    bool greedySolves = false, greedyOptimal = false;
    bool ordersTried = false; // false when too many blocks must move (or the level is unsolved)
    bool ordersSolve = false, ordersOptimal = false;
    int ordersPushes = 0;
    std::vector<MechanicCheck> mechanics; // one per replacement of a kind on the board
    std::vector<KindBinding> kinds;       // one per kind on the board (wrap where an edge is open)
    int blocks = 0, idleBlocks = 0;       // blocks the solution never pushes
    int reachableCells = 0, touchedCells = 0; // share = touched / reachable
};

// The kinds of special cell a board as read holds, in the report's order ("arrow" "crumbling"
// "player-only" "hidden" "colours"), and "wrap" where a step can cross an edge at all.
std::vector<std::string> specialKinds(const Board& levelBoard);

// The board with every cell of a kind replaced: "arrow>floor" "arrow>wall" "crumbling>floor"
// "player-only>floor" "player-only>wall" "hidden>floor" "colours>any" ("wrap>refused" leaves
// the board as it is: it is a solver option).
Board replaceKind(const Board& levelBoard, std::string_view replacement);
// The replacements of a kind ("arrow" gives "arrow>floor" and "arrow>wall").
std::vector<std::string> replacementsOf(std::string_view kind);

// The solver's own bound at the start (-1: no fitting target for some block, or no start).
int startBound(const Board& levelBoard);

// Naive greedy: while blocks are not all standing right, take the block (never pushed before,
// not standing right at the start) that is cheapest, in pushes and then the player's moves, to
// bring alone onto a free fitting target in one go (every other block stays where it is),
// do that, and never touch it again. The steps, replayed through the rules, or none.
std::optional<std::string> naiveGreedy(const Board& levelBoard, const MeasureOptions& options = {});

// Every order of the blocks not standing right at the start; each block in turn makes one
// journey (fewest pushes, then moves) onto the nearest free fitting target while the others
// stay put. The steps of the order with the fewest pushes, replayed through the rules, or none.
// `tried` is false when more than maxOrderBlocks must move or the journeys ran out.
std::optional<std::string> oneJourneyOrders(const Board& levelBoard,
                                            const MeasureOptions& options = {},
                                            bool* tried = nullptr);

// Everything above for a level whose proof is given (the optimal solve of the level).
LevelMeasures measureLevel(const Board& levelBoard, const solver::SolveResult& proof,
                           const MeasureOptions& options);
// The same with the proven solution's steps (its pushes taken as the optimum).
LevelMeasures measureLevel(const Board& levelBoard, std::string_view solutionSteps,
                           const MeasureOptions& options);

// The fewest wall cells (wall and its second picture) that differ between two boards, over the
// four mirror images of b (as it is, left-right, up-down, both) and every wrap shift of its
// rows and columns.
int wallDistance(const Board& a, const Board& b);

// The closest other level by wall layout for each board (its index, or -1 alone) and distance.
struct Closest {
    int other = -1;
    int distance = 0;
};
std::vector<Closest> closestLevels(const std::vector<Board>& boards);

} // namespace quadrillo
