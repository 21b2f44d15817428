// Designing levels in drawn rooms: many scrambles of each room, each proven and measured (how
// far the proof is above the matching bound, whether a greedy player solves it, whether every
// block is pushed and every special cell matters), and the best kept.
#pragma once

#include "core/Board.h"
#include "core/Moves.h"
#include "files/LevelSource.h"
#include "solver/Solver.h"
#include "tools/levels/Generate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quadrillo {

struct DesignMeasures {
    bool solved = false;
    int pushes = 0, moves = 0, bound = 0, slack = 0, blocks = 0, blockChanges = 0;
    std::uint64_t nodes = 0;
    double ms = 0;
    bool greedySolves = false;   // the naive greedy of the shared measures solves it
    bool ordersSolve = false;    // one journey per block, in some order, solves it
    int idleBlocks = 0;          // blocks the solution never pushes
    std::vector<Cell> idleCells; // where they stand
    int reachable = 0;           // cells the player could reach with the blocks lifted off
    int touched = 0;             // of them, those the player or a block stood on in the solution
    std::string unbound;         // special kinds whose neutral replacement changes nothing
    std::string steps;
};

// Proves the level and measures it; the slower measures only when `full`.
DesignMeasures designMeasures(const Board& levelBoard, double timeLimitSeconds, bool full);

// The shared level measures (tools/levels/Measures.h) for a proven level: the naive strategies
// and the kinds of special cell that do not bind.
void fullMeasures(const Board& levelBoard, const solver::SolveResult& proof,
                  double timeLimitSeconds, DesignMeasures& m);

struct DesignOptions {
    GenerateOptions scramble;
    int minSlack = 0;
    int minPushes = 1;
    int maxPushes = 400;
    bool needGreedyFail = false;
    int climb = 80; // further pulls tried on each scramble, kept when the level gets no worse
    // The generator's way (quadrillo-levels generate): every proven scramble of the full pulls
    // kept as it is, scored by candidateScore; no climb, no bar, no slower measures.
    bool plain = false;
};

struct Design {
    int room = 0, attempt = 0, pulls = 0;
    Board board;
    DesignMeasures m;
    double score = 0;
};

// Scrambles every room `tries` times (the pulls drawn between a half and the whole of the
// option), keeps those that meet the options with every block pushed and every special kind
// binding, and returns the best `keep` of each room, best first.
std::vector<Design> designLevels(const std::vector<SourceLevel>& rooms,
                                 const DesignOptions& options,
                                 const std::function<void(const std::string&)>& log);

} // namespace quadrillo
