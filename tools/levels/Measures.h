// What makes a level a puzzle: slack over the bound, naive strategies that fail, special cells
// that bind, idle blocks, touched cells and how far its walls are from another level's.
#pragma once

#include "core/Position.h"
#include "solver/Solver.h"
#include "tools/levels/Criteria.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

// The kinds of special cell (and the wrap) that a level may be built on, one table shared by the
// measures, the facts and the report: each with its name, the source character that shows it
// (the wrap has none: '~' stands for it in the legend) and the copies that replace it.
struct SpecialKind {
    std::string_view name;                      // "arrow" "crumbling" ... "wrap"
    char legend;                                // '>' '%' ':' '+' 'a' '?' '*' '~'
    std::vector<std::string_view> replacements; // "arrow>floor" "arrow>wall" ...
};
// In the report's order: arrow, crumbling, player-only, hidden, colours, any-block, any-target,
// wrap.
const std::vector<SpecialKind>& specialKindTable();
// The entry of a kind by name, or null.
const SpecialKind* findSpecialKind(std::string_view name);

// A replaced copy that is unsolvable where the level is not (or the other way round): the
// change is this many pushes, larger than any real one.
inline constexpr int SolvabilityChange = 1000;

// A level solved with one kind of special cell replaced by its neutral counterpart, or with the
// wrap refused.
struct MechanicCheck {
    std::string name; // "arrow>floor" "arrow>wall" "crumbling>floor" "player-only>floor"
                      // "player-only>wall" "hidden>floor" "colours>any" "any-block>plain"
                      // "any-target>plain" "wrap>refused"
    solver::SolveStatus status = solver::SolveStatus::Unknown;
    int pushes = 0, moves = 0;
    std::uint64_t nodes = 0;
    double ms = 0;
    std::string reason;   // for Unknown: "time" or "memory"
    bool changes = false; // the optimum or the solvability differs from the level's own
    // The change in pushes (copy minus level), SolvabilityChange when exactly one of the two is
    // solvable; 0 for Unknown.
    int delta = 0;
};

enum class Binding { No, Yes, Unknown };

// A kind of special cell (or the wrap) on a board and whether it binds: every one of its
// replacements changes the proven optimum or the solvability. Unknown when a replacement's
// search (or the level's own) hit a limit and no replacement showed it not binding.
struct KindBinding {
    std::string kind; // a name of specialKindTable()
    Binding binds = Binding::Unknown;
    // The least change over its replacements in pushes (its size, whichever way), or
    // SolvabilityChange when every replacement decides the solvability; -1 when unknown.
    int change = -1;
    bool used = false; // the proven solution uses a cell of the kind (see usesKind)
};

// Whether a kind binds hard: every replacement changes the optimum by criteria::StrongBinding
// pushes or
// more (or decides the solvability), and the proven solution uses it.
bool bindsHard(const KindBinding& k);

struct MeasureOptions {
    double timeLimitSeconds = 10; // each optimal solve
    std::size_t maxMemoryMB = 2048;
    bool mechanics = true;        // solve the replaced copies (the slow part)
    bool strategies = true;       // try the naive greedy and the orders
    int maxOrderBlocks = 8;       // orders are tried only when at most this many blocks must move
    int maxOrderJourneys = 20000; // and at most this many one-block solves
};

// What the proven solution does, replayed through the rules.
struct SolutionShape {
    int blockChanges = 0;        // pushes that move another block than the push before
    int longestRun = 0;          // the most pushes in a row in one direction, no walk between
    bool wrap = false;           // the player or a pushed block's first step crossed an edge
    bool arrowUsed = false;      // a block was carried by arrows, or the player stood on an arrow
    bool crumblingUsed = false;  // the player stood on a crumbling floor
    bool playerOnlyUsed = false; // the player stood on player-only floor
    bool hiddenMet = false;      // the player stood next to a hidden wall
    bool colourUsed = false;     // a block of a colour came to rest on a target of its colour
    bool anyBlockUsed = false;   // an any-block was pushed
    bool anyTargetUsed = false;  // a block came to rest on an any-target
};

struct LevelMeasures {
    solver::SolveStatus status = solver::SolveStatus::Unknown; // of the level itself
    int pushes = 0, moves = 0;
    int bound = 0, slack = 0; // the solver's start bound; proven pushes minus it
    // The bound with the player walking: each block alone on the board (the others lifted off),
    // the player anywhere for its first push and walking to the side of each later one; the fewest
    // pushes to each fitting target, matched so each block has a target of its own. -1 when
    // there is no such matching. walkSlack: proven pushes minus it (never above slack).
    int walkBound = 0, walkSlack = 0;
    bool greedySolves = false, greedyOptimal = false;
    bool ordersTried = false; // false when too many blocks must move (or the level is unsolved)
    bool ordersSolve = false, ordersOptimal = false;
    int ordersPushes = 0;
    std::vector<MechanicCheck> mechanics; // one per replacement of a kind on the board
    std::vector<KindBinding> kinds;       // one per kind on the board (wrap where an edge is open)
    int blocks = 0, idleBlocks = 0;       // blocks the solution never pushes
    int reachableCells = 0, touchedCells = 0; // share = touched / reachable
    SolutionShape shape;
    // The cells the player can walk to from the start before the first push (blocks stand in
    // as walls), the start not counted: at most 3 is a start boxed in.
    int freeAroundStart = 0;
    // The start's neighbours on its row (with the wrap) both hold blocks.
    bool startBetweenBlocks = false;
    // A level holding both crumbling and player-only floor where the proven solution fails once
    // the two are swapped (a player who takes one for the other is lost).
    bool crumblingPlayerOnlyMixUp = false;
    // The shape of the board's openings through its edges (see wrapShape); empty when none.
    std::string wrapShape;
    // For a level with hidden walls: a player who takes them for floor follows the plan proven
    // on that board (hidden>floor) until a step of it is refused, the hidden wall met. Fair
    // (1) when the level can still be solved from there, so no push made before it loses the
    // level; 0 when not; -1 without hidden walls or where a search hit its limit. hiddenLost:
    // the pushes the plan costs (those made before the meeting plus the fewest from there,
    // minus the optimum); -1 when not known.
    int hiddenFair = -1;
    int hiddenLost = -1;
};

// The openings through the edges of a board, where a step may cross one (facing edge cells
// neither of them a wall): "tunnel" one opening one cell wide, "wide" one opening wider than
// that, "tunnels" two or more openings across one pair of edges, "cross" openings across both
// pairs of edges; "" when no edge is open.
std::string wrapShape(const Board& levelBoard);

// The kinds of special cell a board as read holds, in the table's order, and "wrap" where a step
// can cross an edge at all.
std::vector<std::string> specialKinds(const Board& levelBoard);

// The board with every cell of a kind replaced: "arrow>floor" "arrow>wall" "crumbling>floor"
// "player-only>floor" "player-only>wall" "hidden>floor" "colours>any" "any-block>plain" (every
// any-block a block of the board's plain colour: the one most blocks carry, kind 1 when none
// does) "any-target>plain" (every any-target a target of that colour) ("wrap>refused" leaves the
// board as it is: it is a solver option).
Board replaceKind(const Board& levelBoard, std::string_view replacement);
// The replacements of a kind ("arrow" gives "arrow>floor" and "arrow>wall").
std::vector<std::string> replacementsOf(std::string_view kind);

// Replays the steps and says what they do (the shape of a solution).
SolutionShape solutionShape(const Board& levelBoard, std::string_view steps);
// Whether a solution of that shape uses the kind.
bool usesKind(const SolutionShape& shape, std::string_view kind);

// The cells the player can walk to from the start before the first push (blocks as walls), the
// start not counted (LevelMeasures::freeAroundStart).
int freeAtStart(const Board& levelBoard);

// The bound with the player walking (see LevelMeasures::walkBound); -1 when there is none.
int walkBound(const Board& levelBoard);

// The kind a level is built on when its notes do not say: of the kinds that bind hard, the one
// whose least change is largest (in the table's order on a tie); else of those that bind at
// all; else "plain".
std::string inferredBuiltOn(const LevelMeasures& m);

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

// One kind's binding on a level with its proof (and the shape of the proven solution): each
// replacement solved; the checks are added to `checks` when given.
KindBinding measureKind(const Board& levelBoard, const solver::SolveResult& proof,
                        const SolutionShape& shape, const std::string& kind,
                        const MeasureOptions& options,
                        std::vector<MechanicCheck>* checks = nullptr);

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

// Every pair of boards (indices, a < b) whose walls differ in at most `within` cells.
struct ClosePair {
    int a = 0, b = 0;
    int distance = 0;
};
std::vector<ClosePair> pairsWithin(const std::vector<Board>& boards, int within);

} // namespace quadrillo
