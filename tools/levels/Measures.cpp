// The level measures: naive strategies replayed through the rules, replaced copies solved, and
// wall layouts compared under mirrors and wrap shifts.
#include "tools/levels/Measures.h"

#include "core/CellFacts.h"
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Matching.h"
#include "solver/Replay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace quadrillo {

namespace {

using solver::SolveStatus;

// The arrow kind: the four arrows and code 38, which points nowhere.
bool isArrowCode(BlockCode code) {
    return isArrow(code) || code == ArrowNowhere;
}
bool isWallCode(BlockCode code) {
    return code == Wall || code == WallAlt;
}
bool isColouredTarget(BlockCode code) {
    return code >= Target1 && code <= Target3;
}
// A block, or a block standing on it, that is the any-block / an any-target.
bool holdsAnyBlock(BlockCode code) {
    return isBlock(code) && lift(code).bare == BlockAny;
}
bool holdsAnyTarget(BlockCode code) {
    return code == TargetAny || (isBlock(code) && lift(code).under == TargetAny);
}

Cell cellOf(int r, int c) {
    return {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
}

constexpr Direction Directions[4] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};

// The colour (kind 1-3) most blocks of the board carry, the first on a tie; 1 when none does.
int plainColour(const Board& b) {
    // Counts are indexed by kind, so slot 0 stays unused; any-blocks are skipped so they never
    // decide the colour.
    int count[4] = {};
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isBlock(b.at(r, c)) && lift(b.at(r, c)).bare != BlockAny)
                ++count[kind(lift(b.at(r, c)).bare)];
    // Starting at 1 and switching only on a strictly larger count keeps the first colour on a tie:
    // counts 2, 2, 1 for kinds 1, 2, 3 give 1.
    int best = 1;
    for (int k = 2; k <= 3; ++k)
        if (count[k] > count[best]) best = k;
    return best;
}

Direction directionOf(char ch) {
    // The result of stepDirection is not checked, so d keeps Right unless that call sets it.
    Direction d = Direction::Right;
    solver::stepDirection(ch, d);
    return d;
}

// The colours (kinds 1-3) that blocks or targets on the board carry, as bits.
int coloursOnBoard(const Board& b) {
    int colours = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            // A block standing on a coloured target adds both its own colour and the target's: a
            // kind-2 block on a kind-1 target sets bits 2 and 1, giving 6.
            if (isBlock(code)) {
                const LiftEntry l = lift(code);
                if (l.bare != BlockAny) colours |= 1 << kind(l.bare);
                if (isColouredTarget(l.under)) colours |= 1 << (l.under - 20);
            } else if (isColouredTarget(code)) {
                colours |= 1 << (code - 20);
            }
        }
    return colours;
}

// The openings through the edges: for the top and bottom edges the columns, for the left and
// right edges the rows, where both facing edge cells could be stepped on.
struct EdgeOpenings {
    std::vector<int> columns, rows;
};
EdgeOpenings edgeOpenings(const Board& b) {
    const auto open = [&](int r, int c) {
        const BlockCode code = b.at(r, c);
        // A cell counts as open when it is neither a wall nor a cell that stops the player.
        return !isWallCode(code) && !stopsPlayer(code);
    };
    EdgeOpenings e;
    // Both facing edge cells must be open, since a step off one edge lands on the cell across the
    // board. Columns and rows are pushed in increasing order, which runsOf relies on.
    for (int c = 1; c <= PlayCols; ++c)
        if (open(1, c) && open(PlayRows, c)) e.columns.push_back(c);
    for (int r = 1; r <= PlayRows; ++r)
        if (open(r, 1) && open(r, PlayCols)) e.rows.push_back(r);
    return e;
}

// Whether a step across some edge could ever be taken.
bool edgeOpen(const Board& b) {
    const EdgeOpenings e = edgeOpenings(b);
    return !e.columns.empty() || !e.rows.empty();
}

// How many runs of neighbouring numbers a sorted list holds.
int runsOf(const std::vector<int>& v) {
    int runs = 0;
    // Each element that does not follow its predecessor by exactly one starts a new run: {2, 3, 7}
    // counts 2 at index 0, nothing at 3, and 1 at 7, giving 2 runs.
    for (std::size_t i = 0; i < v.size(); ++i)
        runs += i == 0 || v[i] != v[i - 1] + 1;
    return runs;
}

solver::SolveOptions optimalOptions(const MeasureOptions& options) {
    // Every solve in these measures asks for an optimal answer under the caller's time and memory
    // limits.
    solver::SolveOptions s;
    s.optimal = true;
    s.timeLimitSeconds = options.timeLimitSeconds;
    s.maxMemoryMB = options.maxMemoryMB;
    return s;
}

// One block's journey from a position: every other block stands in as a wall, and the solver
// finds the fewest pushes (then moves) onto a free target it fits.
struct Journey {
    std::string steps;
    int pushes = 0, moves = 0;
    Cell to;
};

std::optional<Journey> journey(const Position& p, Cell block, const MeasureOptions& options) {
    // Every other block becomes a wall in a copy, so the solver moves only `block` and the rest of
    // the position stays put.
    Position alone = p;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isBlock(alone.board.at(r, c)) &&
                !(Cell{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)} == block))
                alone.board.set(r, c, Wall);
    // The copy's board differs from p's, so it is recounted and its history reset before the
    // solver sees it.
    countBoard(alone);
    resetHistory(alone);
    const solver::SolveResult r = solver::solvePosition(alone, optimalOptions(options));
    // A solve that needs no push counts as no journey, just like a failed or undecided one.
    if (r.status != SolveStatus::Solved || r.pushes == 0) return std::nullopt;
    Journey j;
    j.steps = r.steps;
    j.pushes = r.pushes;
    j.moves = r.moves;
    return j;
}

// Makes a journey's steps on the real position; false if any step does not move, or a push
// moves another block than `block` (the journey then ends where that block came to rest).
bool makeJourney(Position& p, Cell& block, std::string_view steps) {
    for (char ch : steps) {
        // Each step goes through the real rules and is recorded, so the position's history matches
        // a played game.
        const MoveResult m = movePlayer(p, directionOf(ch));
        if (m.kind == MoveResult::Kind::Nothing) return false;
        recordMove(p);
        if (m.kind == MoveResult::Kind::Pushed) {
            if (!(m.blockFrom == block)) return false;
            // The tracked cell follows the block, so the caller learns where it came to rest.
            block = m.blockTo;
        }
    }
    return true;
}

// The blocks that do not stand right, in reading order.
std::vector<Cell> blocksToMove(const Position& p) {
    std::vector<Cell> out;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = p.board.at(r, c);
            // Blocks already correct are left out; the strategies only route the others.
            if (isBlock(code) && !isCorrectBlock(code))
                out.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        }
    return out;
}

bool provesSolution(const Board& levelBoard, const std::string& steps) {
    // Only a replay from the level's own start that moves on every step and ends solved is
    // accepted.
    const solver::ReplayResult r = solver::replaySteps(levelBoard, steps);
    return r.everyStepMoved && r.solved;
}

// The orders search: depth first over which block goes next, positions met before with no
// fewer pushes cut off.
class Orders {
  public:
    // Only a reference is kept: the options must outlive the search.
    Orders(const MeasureOptions& options) : options_(options) {}

    void search(const Position& p, std::vector<Cell> left, int pushes, std::string& steps) {
        // The budget is counted in journeys, each one solver call; running over it marks the
        // search exhausted, so callers can tell a cut-short search from a finished one.
        if (journeys_ > options_.maxOrderJourneys) {
            exhausted_ = true;
            return;
        }
        if (left.empty()) {
            // A full order counts only when the position really ends solved and beats the best
            // push count so far.
            if (isSolved(p) && (best_ < 0 || pushes < best_)) {
                best_ = pushes;
                bestSteps_ = steps;
            }
            return;
        }
        // Branch and bound: once this branch has as many pushes as the best full order, it cannot
        // do better.
        if (best_ >= 0 && pushes >= best_) return;
        // The key is the raw bytes of the board, the player and the blocks still to move, in their
        // order, so the same blocks listed in another order form another key.
        std::string key(reinterpret_cast<const char*>(&p.board), sizeof p.board);
        key.append(reinterpret_cast<const char*>(&p.player), sizeof p.player);
        key.append(reinterpret_cast<const char*>(left.data()), left.size() * sizeof(Cell));
        const auto [it, fresh] = seen_.try_emplace(key, pushes);
        if (!fresh) {
            // A position already reached with no more pushes is cut; otherwise the lower count is
            // stored and the search goes on.
            if (it->second <= pushes) return;
            it->second = pushes;
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The journey count grows even for blocks that have no journey, since each try costs a
            // solver call.
            ++journeys_;
            const std::optional<Journey> j = journey(p, left[i], options_);
            if (!j) continue;
            Position next = p;
            Cell block = left[i];
            if (!makeJourney(next, block, j->steps)) continue;
            std::vector<Cell> rest = left;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            // Steps are appended for the recursion and cut back to the mark afterwards, so `steps`
            // always holds the path to the current position.
            const std::size_t mark = steps.size();
            steps += j->steps;
            search(next, rest, pushes + j->pushes, steps);
            steps.resize(mark);
        }
    }

    // Options shared with every journey solve of the search.
    const MeasureOptions& options_;
    // Least pushes seen so far for each key of position and remaining blocks.
    std::unordered_map<std::string, int> seen_;
    int journeys_ = 0;
    bool exhausted_ = false;
    // The best full order's push count, or -1 while none has been found.
    int best_ = -1;
    std::string bestSteps_;
};

// Replays the solution, keeping track of each block, and counts idle blocks and touched cells.
void measureSolution(const Board& levelBoard, std::string_view steps, LevelMeasures& m) {
    Position p;
    // Without a start position the measures are left untouched.
    if (!startPosition(p, levelBoard)) return;
    std::array<bool, PlayRows * PlayCols> reachable{}, touched{};
    // Row-major index from 1-based cells: row 1, column 1 is 0 and row 2, column 1 is PlayCols.
    const auto index = [](Cell c) { return (c.row - 1) * PlayCols + (c.col - 1); };
    // Reachable: every cell that is not a wall, from the start, with the wrap.
    std::vector<Cell> queue{{p.player.row, p.player.col}};
    reachable[index(queue[0])] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            const Cell n = stepFrom(queue[i], d);
            const BlockCode code = p.board.at(n.row, n.col);
            // Only walls and cells that stop the player bar the walk; blocks do not, so this is
            // the area the player could reach once blocks move.
            if (isWallCode(code) || stopsPlayer(code)) continue;
            if (reachable[index(n)]) continue;
            reachable[index(n)] = true;
            queue.push_back(n);
        }
    m.reachableCells = static_cast<int>(std::count(reachable.begin(), reachable.end(), true));

    // Blocks by cell: each keeps its number; a pushed one is marked moved.
    std::map<int, int> blockAt;
    std::vector<bool> moved;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isBlock(p.board.at(r, c))) {
                blockAt[index({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)})] =
                    static_cast<int>(moved.size());
                moved.push_back(false);
            }
    m.blocks = static_cast<int>(moved.size());
    touched[index({p.player.row, p.player.col})] = true;
    for (char ch : steps) {
        const MoveResult mv = movePlayer(p, directionOf(ch));
        // Replay stops at the first step that does not move.
        if (mv.kind == MoveResult::Kind::Nothing) break;
        touched[index(mv.newCell)] = true;
        if (mv.kind == MoveResult::Kind::Pushed) {
            const auto it = blockAt.find(index(mv.blockFrom));
            // A push from a cell no block is known to hold is skipped.
            if (it == blockAt.end()) continue;
            const int id = it->second;
            // The old entry is erased before the new one is added, so the map always holds each
            // block at its current cell.
            blockAt.erase(it);
            blockAt[index(mv.blockTo)] = id;
            moved[id] = true;
            touched[index(mv.blockFrom)] = true;
            touched[index(mv.blockTo)] = true;
        }
    }
    // Idle blocks are those no push ever moved.
    m.idleBlocks = static_cast<int>(std::count(moved.begin(), moved.end(), false));
    m.touchedCells = 0;
    // Touched cells count only if they were also reachable from the start.
    for (std::size_t i = 0; i < touched.size(); ++i)
        if (touched[i] && reachable[i]) ++m.touchedCells;
}

// A board's wall cells as one 24-bit mask per row.
using WallRows = std::array<std::uint32_t, PlayRows>;

// Column c sets bit c - 1; the flips read the board mirrored top to bottom or left to right.
WallRows wallRows(const Board& b, bool flipRows, bool flipCols) {
    WallRows rows{};
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isWallCode(b.at(flipRows ? PlayRows + 1 - r : r, flipCols ? PlayCols + 1 - c : c)))
                rows[r - 1] |= 1u << (c - 1);
    return rows;
}

std::uint32_t rotateColumns(std::uint32_t row, int shift) {
    constexpr std::uint32_t mask = (1u << PlayCols) - 1;
    // Valid shifts run from 0 to PlayCols - 1.
    if (shift == 0) return row;
    // A left rotation within PlayCols bits: with 24 columns and shift 1, bit 23 moves out of the
    // mask through row << 1 and back to bit 0 through row >> 23, so column 24 wraps to column 1.
    return ((row << shift) | (row >> (PlayCols - shift))) & mask;
}

// Every mirror and column shift of a board's walls: 4 x 24 sets of rows.
std::vector<WallRows> wallVariants(const Board& b) {
    std::vector<WallRows> out;
    for (int mirror = 0; mirror < 4; ++mirror) {
        // Mirror bit 2 flips rows and bit 1 flips columns, so the four values cover none, columns,
        // rows and both.
        const WallRows base = wallRows(b, (mirror & 2) != 0, (mirror & 1) != 0);
        for (int shift = 0; shift < PlayCols; ++shift) {
            WallRows w{};
            for (std::size_t r = 0; r < w.size(); ++r)
                w[r] = rotateColumns(base[r], shift);
            out.push_back(w);
        }
    }
    return out;
}

// Row shifts are applied while comparing rather than stored, so each variant is tried against
// every wrap of the rows.
int distanceTo(const WallRows& a, const std::vector<WallRows>& variants, int bestSoFar) {
    int best = bestSoFar;
    for (const WallRows& w : variants)
        for (int rowShift = 0; rowShift < PlayRows; ++rowShift) {
            int d = 0;
            // A sum stops growing once it reaches the best so far, so the result is bestSoFar
            // whenever no variant comes in strictly below it.
            for (int r = 0; r < PlayRows && d < best; ++r)
                d += std::popcount(a[r] ^ w[(r + rowShift) % PlayRows]);
            best = std::min(best, d);
        }
    return best;
}

// The fewest pushes that bring a lone block (standing on `block` with `code` on the board
// `bare`, which holds no block) to each cell, the player standing anywhere for the first push
// and walking between pushes. Crumbling floor stays floor (it can only take ways away), so the
// count never overstates. A 0-1 search over (block cell, player cell).
std::vector<int> lonePushes(Board bare, Cell block, BlockCode code) {
    constexpr int Cells = PlayRows * PlayCols;
    const auto index = [](Cell c) { return (c.row - 1) * PlayCols + (c.col - 1); };
    const auto at = [](int i) { return cellOf(i / PlayCols + 1, i % PlayCols + 1); };
    const int k = kind(lift(code).bare);
    // A state is the block's index times Cells plus the player's index; dist holds the push count
    // for each of the Cells squared states, -1 when unreached.
    std::vector<int> dist(static_cast<std::size_t>(Cells) * Cells, -1);
    std::vector<int> best(Cells, -1);
    std::deque<std::pair<int, int>> queue; // state, pushes
    // The player may stand anywhere for the first push: it walks only between pushes.
    for (int x = 0; x < Cells; ++x) {
        const BlockCode code = bare.at(at(x).row, at(x).col);
        // Start states exclude the block's own cell and cells the player cannot stand on.
        if (x == index(block) || isWallCode(code) || stopsPlayer(code)) continue;
        dist[index(block) * Cells + x] = 0;
        queue.push_back({index(block) * Cells + x, 0});
    }
    while (!queue.empty()) {
        const auto [state, pushes] = queue.front();
        queue.pop_front();
        // Stale entries, whose state has since been reached for fewer pushes, are skipped.
        if (dist[state] != pushes) continue;
        const Cell b = at(state / Cells), x = at(state % Cells);
        // Walks go to the front of the deque and pushes to the back, so states leave in
        // nondecreasing push order and the first time a block cell comes out carries its least
        // push count.
        if (best[index(b)] < 0) best[index(b)] = pushes;
        const BlockCode was = bare.at(b.row, b.col);
        bare.set(b.row, b.col, place(bare.at(b.row, b.col), k));
        for (Direction d : Directions) {
            const StepKind step = stepKind(bare, x, d);
            int next = -1, cost = 0;
            if (step == StepKind::Walk) {
                next = index(b) * Cells + index(stepFrom(x, d));
            } else if (step == StepKind::Push) {
                Cell rest;
                // pushDestination gives the cell where the block comes to rest, which may lie past
                // the next cell; the player then stands where the block was.
                if (pushDestination(bare, b, d, rest)) {
                    next = index(rest) * Cells + index(b);
                    cost = 1;
                }
            }
            if (next < 0) continue;
            const int nd = pushes + cost;
            if (dist[next] >= 0 && dist[next] <= nd) continue;
            dist[next] = nd;
            if (cost)
                queue.push_back({next, nd});
            else
                queue.push_front({next, nd});
        }
        bare.set(b.row, b.col, was);
    }
    return best;
}

// The proven solution replayed on the board with crumbling and player-only floor swapped.
bool solvesSwapped(const Board& levelBoard, std::string_view steps) {
    // Both tests read levelBoard, not swapped, so a cell changed by the first test is not changed
    // back by the second.
    Board swapped = levelBoard;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            if (levelBoard.at(r, c) == CrumblingFloor) swapped.set(r, c, PlayerOnlyFloor);
            if (levelBoard.at(r, c) == PlayerOnlyFloor) swapped.set(r, c, CrumblingFloor);
        }
    const solver::ReplayResult r = solver::replaySteps(swapped, steps);
    return r.everyStepMoved && r.solved;
}

// The start's surroundings: the cells the player walks to before the first push, and whether it
// opens between two blocks on its row.
void measureStart(const Board& levelBoard, LevelMeasures& m) {
    Position p;
    if (!startPosition(p, levelBoard)) return;
    const Cell start{p.player.row, p.player.col};
    m.freeAroundStart = freeAtStart(levelBoard);
    // Neighbours come from stepFrom, the same stepping the moves use.
    const Cell left = stepFrom(start, Direction::Left), right = stepFrom(start, Direction::Right);
    m.startBetweenBlocks =
        isBlock(p.board.at(left.row, left.col)) && isBlock(p.board.at(right.row, right.col));
}

// Where the plan of a player who takes the hidden walls for floor meets one, and what that
// costs (see LevelMeasures::hiddenFair).
void measureHiddenMeeting(const Board& levelBoard, const solver::SolveResult& proof,
                          const MeasureOptions& options, LevelMeasures& m) {
    // The plan is an optimal solution of the level with every hidden wall taken for floor.
    const solver::SolveResult plan =
        solver::solveLevel(replaceKind(levelBoard, "hidden>floor"), optimalOptions(options));
    // An Unknown result leaves hiddenFair untouched.
    if (plan.status != SolveStatus::Solved) {
        // Unsolvable as floor: no plan to follow, nothing a hidden wall could make wrong.
        if (plan.status == SolveStatus::Unsolvable) m.hiddenFair = 1;
        return;
    }
    Position p;
    if (!startPosition(p, levelBoard)) return;
    int pushes = 0;
    for (char ch : plan.steps) {
        const MoveResult r = movePlayer(p, directionOf(ch));
        // The break leaves p at the last position the plan could reach.
        if (r.kind == MoveResult::Kind::Nothing) break; // the hidden wall met
        recordMove(p);
        pushes += r.kind == MoveResult::Kind::Pushed;
    }
    if (p.correctCount == p.blockCount) {
        // The plan never met a hidden wall, so it solves the level as it stands.
        m.hiddenFair = 1;
        // A plan of 14 pushes against a proof of 12 records 2 lost pushes.
        m.hiddenLost = pushes - proof.pushes;
        return;
    }
    resetHistory(p);
    // The rest is solved from where the plan stopped, with the history reset so the solver starts
    // from this position.
    const solver::SolveResult rest = solver::solvePosition(p, optimalOptions(options));
    // An undecided rest leaves both measures untouched.
    if (rest.status == SolveStatus::Unknown) return;
    m.hiddenFair = rest.status == SolveStatus::Solved ? 1 : 0;
    // Lost pushes are the plan's pushes so far plus the rest, minus the proof: 5 + 9 - 12 gives 2;
    // -1 marks a stuck position that can no longer be solved.
    m.hiddenLost = rest.status == SolveStatus::Solved ? pushes + rest.pushes - proof.pushes : -1;
}

} // namespace

std::string wrapShape(const Board& levelBoard) {
    const EdgeOpenings e = edgeOpenings(levelBoard);
    // Openings through both pairs of edges make a cross; otherwise only one list can be non-empty.
    if (!e.columns.empty() && !e.rows.empty()) return "cross";
    const std::vector<int>& one = e.columns.empty() ? e.rows : e.columns;
    if (one.empty()) return "";
    // Columns {5, 9} form two runs and give "tunnels"; {5, 6} give "wide"; {5} alone gives
    // "tunnel".
    if (runsOf(one) > 1) return "tunnels";
    return one.size() > 1 ? "wide" : "tunnel";
}

const std::vector<SpecialKind>& specialKindTable() {
    // The order of the entries must match the order of the flags in specialKinds, which picks
    // names by index.
    static const std::vector<SpecialKind> table = {
        {"arrow", '>', {"arrow>floor", "arrow>wall"}},
        {"crumbling", '%', {"crumbling>floor"}},
        {"player-only", ':', {"player-only>floor", "player-only>wall"}},
        {"hidden", '+', {"hidden>floor"}},
        {"colours", 'a', {"colours>any"}},
        {"any-block", '?', {"any-block>plain"}},
        {"any-target", '*', {"any-target>plain"}},
        {"wrap", '~', {"wrap>refused"}},
    };
    return table;
}

const SpecialKind* findSpecialKind(std::string_view name) {
    // A linear search by name; an unknown name gives nullptr.
    for (const SpecialKind& k : specialKindTable())
        if (k.name == name) return &k;
    return nullptr;
}

bool bindsHard(const KindBinding& k) {
    // Hard binding needs all three: a definite yes, a change of at least StrongBinding, and use by
    // the proven solution.
    return k.binds == Binding::Yes && k.change >= criteria::StrongBinding && k.used;
}

std::vector<std::string> specialKinds(const Board& levelBoard) {
    bool arrow = false, crumbling = false, playerOnly = false, hidden = false, anyBlock = false,
         anyTarget = false;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = levelBoard.at(r, c);
            arrow = arrow || isArrowCode(code);
            crumbling = crumbling || code == CrumblingFloor;
            playerOnly = playerOnly || code == PlayerOnlyFloor;
            hidden = hidden || code == HiddenWall;
            anyBlock = anyBlock || holdsAnyBlock(code);
            anyTarget = anyTarget || holdsAnyTarget(code);
        }
    // Colours count as special only when at least two different colours appear among blocks and
    // targets.
    const bool colours = std::popcount(static_cast<unsigned>(coloursOnBoard(levelBoard))) >= 2;
    // The eight flags follow the table's order; the last, wrap, holds when any edge opening
    // exists.
    const bool on[] = {arrow,   crumbling, playerOnly, hidden,
                       colours, anyBlock,  anyTarget,  edgeOpen(levelBoard)};
    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < specialKindTable().size(); ++i)
        if (on[i]) kinds.emplace_back(specialKindTable()[i].name);
    return kinds;
}

std::vector<std::string> replacementsOf(std::string_view kind) {
    const SpecialKind* k = findSpecialKind(kind);
    // An unknown kind gives no replacements.
    if (!k) return {};
    return {k->replacements.begin(), k->replacements.end()};
}

Board replaceKind(const Board& levelBoard, std::string_view replacement) {
    Board b = levelBoard;
    // The kind is the text before '>', or the whole string when there is none.
    const std::string_view what = replacement.substr(0, replacement.find('>'));
    // Only a ">wall" suffix makes walls; every other replacement turns the kind into floor.
    const bool toWall = replacement.ends_with(">wall");
    // The dominant colour is taken from the original board, before any cell changes.
    const int plain = plainColour(levelBoard);
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if ((what == "arrow" && isArrowCode(code)) ||
                (what == "player-only" && code == PlayerOnlyFloor))
                b.set(r, c, toWall ? Wall : Floor);
            else if ((what == "crumbling" && code == CrumblingFloor) ||
                     (what == "hidden" && code == HiddenWall))
                b.set(r, c, Floor);
            else if (what == "colours" && isColouredTarget(code))
                b.set(r, c, TargetAny);
            else if (what == "colours" && isBlock(code) && isColouredTarget(lift(code).under))
                b.set(r, c, place(TargetAny, kind(lift(code).bare)));
            else if (what == "any-block" && holdsAnyBlock(code))
                b.set(r, c, place(lift(code).under, plain));
            else if (what == "any-target" && code == TargetAny)
                b.set(r, c, static_cast<BlockCode>(Target1 - 1 + plain));
            else if (what == "any-target" && holdsAnyTarget(code))
                b.set(r, c,
                      place(static_cast<BlockCode>(Target1 - 1 + plain), kind(lift(code).bare)));
        }
    // "wrap>refused" matches no branch and returns the board unchanged; measureKind refuses the
    // wrap through the solver options instead.
    return b;
}

SolutionShape solutionShape(const Board& levelBoard, std::string_view steps) {
    SolutionShape s;
    Position p;
    if (!startPosition(p, levelBoard)) return s;
    // True when any of the four neighbours is a hidden wall on the current board.
    const auto adjacentHidden = [&](Cell c) {
        for (Direction d : Directions) {
            const Cell n = stepFrom(c, d);
            if (p.board.at(n.row, n.col) == HiddenWall) return true;
        }
        return false;
    };
    const auto standOn = [&](Cell c) {
        const BlockCode code = p.board.at(c.row, c.col);
        s.arrowUsed = s.arrowUsed || isArrowCode(code);
        s.crumblingUsed = s.crumblingUsed || code == CrumblingFloor;
        s.playerOnlyUsed = s.playerOnlyUsed || code == PlayerOnlyFloor;
        s.hiddenMet = s.hiddenMet || adjacentHidden(c);
    };
    // The start cell counts as stood on before the first step.
    standOn({p.player.row, p.player.col});
    // No block has been pushed yet, so the first push can never count as a change.
    Cell lastBlock{-1, -1};
    int pushes = 0, run = 0;
    char runDirection = 0;
    for (char ch : steps) {
        const Direction d = directionOf(ch);
        const Cell from{p.player.row, p.player.col};
        const MoveResult mv = movePlayer(p, d);
        if (mv.kind == MoveResult::Kind::Nothing) break;
        recordMove(p);
        // A step that crosses the edge, by the player or by a pushed block, marks the wrap as
        // used.
        if (crossesEdge(from, d)) s.wrap = true;
        if (mv.kind == MoveResult::Kind::Pushed) {
            ++pushes;
            const Cell first = stepFrom(mv.blockFrom, d);
            if (crossesEdge(mv.blockFrom, d)) s.wrap = true;
            // A block that rests anywhere but the next cell has been carried further, which counts
            // as arrow use.
            if (!(mv.blockTo == first)) s.arrowUsed = true;
            // A push that moves another block than the last push did counts as a change: pushing
            // A, A, B, A gives 2.
            if (pushes > 1 && !(mv.blockFrom == lastBlock)) ++s.blockChanges;
            lastBlock = mv.blockTo;
            const BlockCode now = p.board.at(mv.blockTo.row, mv.blockTo.col);
            const LiftEntry l = lift(now);
            if (l.bare == BlockAny) s.anyBlockUsed = true;
            if (l.under == TargetAny) s.anyTargetUsed = true;
            // Colour use needs a coloured block correct on its coloured target; an any-block does
            // not count.
            if (isColouredTarget(l.under) && l.bare != BlockAny && l.wasCorrect)
                s.colourUsed = true;
            // Runs compare the step character: right, right, a walk, then right gives a longest
            // run of 2, since the walk resets it.
            run = runDirection == ch ? run + 1 : 1;
            runDirection = ch;
            s.longestRun = std::max(s.longestRun, run);
        } else {
            run = 0;
            runDirection = 0;
        }
        standOn(mv.newCell);
    }
    return s;
}

bool usesKind(const SolutionShape& s, std::string_view kind) {
    // The names match the special-kind table; a kind not listed gives false.
    const std::pair<std::string_view, bool> uses[] = {{"arrow", s.arrowUsed},
                                                      {"crumbling", s.crumblingUsed},
                                                      {"player-only", s.playerOnlyUsed},
                                                      {"hidden", s.hiddenMet},
                                                      {"colours", s.colourUsed},
                                                      {"any-block", s.anyBlockUsed},
                                                      {"any-target", s.anyTargetUsed},
                                                      {"wrap", s.wrap}};
    for (const auto& [name, used] : uses)
        if (name == kind) return used;
    return false;
}

int freeAtStart(const Board& levelBoard) {
    Position p;
    if (!startPosition(p, levelBoard)) return 0;
    const Cell start{p.player.row, p.player.col};
    // The cells the player walks to before any push: blocks stand in as walls.
    std::vector<Cell> region{start};
    std::array<bool, PlayRows * PlayCols> seen{};
    seen[(start.row - 1) * PlayCols + start.col - 1] = true;
    for (std::size_t i = 0; i < region.size(); ++i)
        for (Direction d : Directions) {
            // Only plain walks extend the region: a step that would push stops it, so blocks act
            // as walls.
            if (stepKind(p.board, region[i], d) != StepKind::Walk) continue;
            const Cell n = stepFrom(region[i], d);
            if (seen[(n.row - 1) * PlayCols + n.col - 1]) continue;
            seen[(n.row - 1) * PlayCols + n.col - 1] = true;
            region.push_back(n);
        }
    // The start itself is not counted: a player boxed in on every side gives 0.
    return static_cast<int>(region.size()) - 1;
}

int walkBound(const Board& levelBoard) {
    Position p;
    // Without a start position the bound is -1.
    if (!startPosition(p, levelBoard)) return -1;
    Board bare = p.board;
    std::vector<std::pair<Cell, BlockCode>> blocks;
    std::vector<std::pair<Cell, BlockCode>> targets; // cell, the target code
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            BlockCode code = p.board.at(r, c);
            if (isBlock(code)) {
                blocks.push_back({cellOf(r, c), code});
                // The block is lifted off the bare board, leaving the code under it, so targets
                // under blocks are found too.
                code = lift(code).under;
                bare.set(r, c, code);
            }
            // Every target counts, coloured or any, including those that had a block on them.
            if (code >= Target1 && code <= TargetAny) targets.push_back({cellOf(r, c), code});
        }
    std::vector<int> cost;
    for (const auto& [cell, code] : blocks) {
        // Each block's least pushes are found as if it stood alone, so no other block gets in its
        // way.
        const std::vector<int> d = lonePushes(bare, cell, code);
        for (const auto& [t, tcode] : targets) {
            const int i = (t.row - 1) * PlayCols + (t.col - 1);
            // The cost matrix runs block by block over every target; a target the block does not
            // fit or cannot reach costs NoAssignment.
            cost.push_back(fits(tcode, kind(lift(code).bare)) && d[i] >= 0 ? d[i]
                                                                           : solver::NoAssignment);
        }
    }
    // The least total over assignments of blocks to targets is a lower bound on the pushes the
    // level needs.
    return solver::Assignment().least(cost, static_cast<int>(blocks.size()),
                                      static_cast<int>(targets.size()));
}

std::string inferredBuiltOn(const LevelMeasures& m) {
    const KindBinding* best = nullptr;
    // The first pass considers only hard binders; the second, run only when the first finds none,
    // takes any definite yes.
    for (int pass = 0; pass < 2 && !best; ++pass)
        for (const KindBinding& k : m.kinds) {
            const bool counts = pass == 0 ? bindsHard(k) : k.binds == Binding::Yes;
            // The strictly larger change wins, so a tie keeps the earlier kind.
            if (counts && (!best || k.change > best->change)) best = &k;
        }
    return best ? best->kind : "plain";
}

int startBound(const Board& levelBoard) {
    return solver::startBound(levelBoard);
}

std::optional<std::string> naiveGreedy(const Board& levelBoard, const MeasureOptions& options) {
    Position p;
    if (!startPosition(p, levelBoard)) return std::nullopt;
    std::vector<Cell> left = blocksToMove(p);
    std::string steps;
    // Each round recomputes every remaining journey, since the previous journey changed the board.
    while (!left.empty()) {
        std::optional<Journey> best;
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::optional<Journey> j = journey(p, left[i], options);
            // Fewest pushes wins, then fewest moves; a full tie keeps the earlier block in reading
            // order.
            if (j && (!best || j->pushes < best->pushes ||
                      (j->pushes == best->pushes && j->moves < best->moves))) {
                best = j;
                bestIndex = i;
            }
        }
        // The strategy fails once no remaining block has a journey.
        if (!best) return std::nullopt;
        Cell block = left[bestIndex];
        if (!makeJourney(p, block, best->steps)) return std::nullopt;
        steps += best->steps;
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(bestIndex));
    }
    // The steps must also leave the board solved and prove the level from its own start.
    if (!isSolved(p) || !provesSolution(levelBoard, steps)) return std::nullopt;
    return steps;
}

std::optional<std::string> oneJourneyOrders(const Board& levelBoard, const MeasureOptions& options,
                                            bool* tried) {
    if (tried) *tried = false;
    Position p;
    if (!startPosition(p, levelBoard)) return std::nullopt;
    const std::vector<Cell> left = blocksToMove(p);
    // Too many blocks returns without searching, leaving tried false.
    if (static_cast<int>(left.size()) > options.maxOrderBlocks) return std::nullopt;
    Orders orders(options);
    std::string steps;
    orders.search(p, left, 0, steps);
    // A search cut short that found an order still answers "it solves".
    if (tried) *tried = !orders.exhausted_ || orders.best_ >= 0;
    // The best order must still prove itself from the level's own start.
    if (orders.best_ < 0 || !provesSolution(levelBoard, orders.bestSteps_)) return std::nullopt;
    return orders.bestSteps_;
}

KindBinding measureKind(const Board& levelBoard, const solver::SolveResult& proof,
                        const SolutionShape& shape, const std::string& kind,
                        const MeasureOptions& options, std::vector<MechanicCheck>* checks) {
    KindBinding kb;
    kb.kind = kind;
    kb.used = usesKind(shape, kind);
    // Least starts at SolvabilityChange and shrinks to the smallest change any replacement makes.
    int least = SolvabilityChange;
    // A proof that is itself undecided makes the binding unknown whatever the replacements give.
    bool all = true, unknown = proof.status == SolveStatus::Unknown;
    for (const std::string& name : replacementsOf(kind)) {
        solver::SolveOptions s = optimalOptions(options);
        // The wrap has no board replacement; the solver is told to refuse it instead.
        s.refuseWrap = kind == "wrap";
        const solver::SolveResult r = solver::solveLevel(replaceKind(levelBoard, name), s);
        MechanicCheck check;
        check.name = name;
        check.status = r.status;
        check.pushes = r.pushes;
        check.moves = r.moves;
        check.nodes = r.nodes;
        check.ms = r.ms;
        if (r.status == SolveStatus::Unknown) {
            check.reason = r.reason;
            unknown = true;
        } else if (proof.status != SolveStatus::Unknown) {
            // A replacement changes the level when its status differs, or when both are solved
            // with different push counts.
            check.changes = r.status != proof.status ||
                            (r.status == SolveStatus::Solved && r.pushes != proof.pushes);
            check.delta = r.status != proof.status          ? SolvabilityChange
                          : r.status == SolveStatus::Solved ? r.pushes - proof.pushes
                                                            : 0;
            // A proof of 12 pushes with one replacement at 15 and another unsolvable gives deltas
            // 3 and SolvabilityChange, so least ends at 3.
            least = std::min(least, std::abs(check.delta));
        }
        // One definite replacement that changes nothing is enough to make the kind not bind.
        if (r.status != SolveStatus::Unknown && proof.status != SolveStatus::Unknown &&
            !check.changes)
            all = false;
        if (checks) checks->push_back(check);
    }
    // Any unchanged replacement gives No; otherwise any undecided result gives Unknown; only
    // changes throughout give Yes.
    kb.binds = !all ? Binding::No : unknown ? Binding::Unknown : Binding::Yes;
    // An undecided binding with no unchanged replacement reports -1 as its change.
    kb.change = unknown && all ? -1 : least;
    return kb;
}

LevelMeasures measureLevel(const Board& levelBoard, const solver::SolveResult& proof,
                           const MeasureOptions& options) {
    LevelMeasures m;
    m.status = proof.status;
    m.pushes = proof.pushes;
    m.moves = proof.moves;
    // Both bounds are taken before anything else; slack is measured only for a solved proof.
    m.bound = solver::startBound(levelBoard);
    m.walkBound = walkBound(levelBoard);
    measureStart(levelBoard, m);
    if (proof.status == SolveStatus::Solved) {
        m.slack = m.pushes - m.bound;
        // walkSlack is 0 when walkBound is negative.
        m.walkSlack = m.walkBound >= 0 ? m.pushes - m.walkBound : 0;
        measureSolution(levelBoard, proof.steps, m);
        m.shape = solutionShape(levelBoard, proof.steps);
        const std::vector<std::string> kinds = specialKinds(levelBoard);
        // The mix-up is flagged only when both kinds appear and the swapped board no longer
        // accepts the proven steps.
        m.crumblingPlayerOnlyMixUp = std::count(kinds.begin(), kinds.end(), "crumbling") &&
                                     std::count(kinds.begin(), kinds.end(), "player-only") &&
                                     !solvesSwapped(levelBoard, proof.steps);
        // The hidden-wall check solves further levels, so it runs only when mechanics are
        // measured.
        if (std::count(kinds.begin(), kinds.end(), "hidden") && options.mechanics)
            measureHiddenMeeting(levelBoard, proof, options, m);
    }
    m.wrapShape = wrapShape(levelBoard);
    if (proof.status == SolveStatus::Solved && options.strategies) {
        if (const auto g = naiveGreedy(levelBoard, options)) {
            m.greedySolves = true;
            // Greedy is optimal when its replayed push count matches the proof's.
            m.greedyOptimal = solver::replaySteps(levelBoard, *g).pushes == m.pushes;
        }
        const auto o = oneJourneyOrders(levelBoard, options, &m.ordersTried);
        if (o) {
            m.ordersSolve = true;
            m.ordersPushes = solver::replaySteps(levelBoard, *o).pushes;
            m.ordersOptimal = m.ordersPushes == m.pushes;
        }
    }
    // Without mechanics, kinds and mechanic checks stay empty.
    if (!options.mechanics) return m;

    // Each replacement check is appended to m.mechanics as it is made.
    for (const std::string& kind : specialKinds(levelBoard))
        m.kinds.push_back(measureKind(levelBoard, proof, m.shape, kind, options, &m.mechanics));
    return m;
}

LevelMeasures measureLevel(const Board& levelBoard, std::string_view solutionSteps,
                           const MeasureOptions& options) {
    solver::SolveResult proof;
    const solver::ReplayResult r = solver::replaySteps(levelBoard, solutionSteps);
    // Steps that prove the level by replay skip the solver; the proof's node count and time then
    // keep their defaults.
    if (r.everyStepMoved && r.solved) {
        proof.status = SolveStatus::Solved;
        proof.steps = std::string(solutionSteps);
        proof.pushes = r.pushes;
        proof.moves = r.moves;
    } else {
        // Otherwise the level is solved afresh, optimally.
        proof = solver::solveLevel(levelBoard, optimalOptions(options));
    }
    return measureLevel(levelBoard, proof, options);
}

int wallDistance(const Board& a, const Board& b) {
    // The starting bound is every cell of the board, more than any distance can reach.
    return distanceTo(wallRows(a, false, false), wallVariants(b), PlayRows * PlayCols);
}

std::vector<ClosePair> pairsWithin(const std::vector<Board>& boards, int within) {
    std::vector<WallRows> plain;
    std::vector<std::vector<WallRows>> variants;
    for (const Board& b : boards) {
        // Each board's plain rows and its variants are built once, not for every pair.
        plain.push_back(wallRows(b, false, false));
        variants.push_back(wallVariants(b));
    }
    std::vector<ClosePair> out;
    // Each unordered pair is compared once, with j above i.
    for (std::size_t i = 0; i < boards.size(); ++i)
        for (std::size_t j = i + 1; j < boards.size(); ++j) {
            // The bound within + 1 lets a comparison stop early, and any result at or under within
            // is a real match.
            const int d = distanceTo(plain[i], variants[j], within + 1);
            if (d <= within) out.push_back({static_cast<int>(i), static_cast<int>(j), d});
        }
    return out;
}

std::vector<Closest> closestLevels(const std::vector<Board>& boards) {
    std::vector<WallRows> plain;
    std::vector<std::vector<WallRows>> variants;
    for (const Board& b : boards) {
        plain.push_back(wallRows(b, false, false));
        variants.push_back(wallVariants(b));
    }
    std::vector<Closest> out(boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // The distance starts past the largest possible, so any other board is taken; a lone board
        // keeps this value and the default other.
        out[i].distance = PlayRows * PlayCols + 1;
        for (std::size_t j = 0; j < boards.size(); ++j) {
            if (i == j) continue;
            // The distance is symmetric: a mirror and shift of b onto a undoes onto b.
            const int d = distanceTo(plain[i], variants[j], out[i].distance);
            // Only a strictly smaller distance replaces the best, so a tie keeps the lower index.
            if (d < out[i].distance) {
                out[i].distance = d;
                out[i].other = static_cast<int>(j);
            }
        }
    }
    return out;
}

} // namespace quadrillo
