// The level measures: naive strategies replayed through the rules, replaced copies solved, and
// wall layouts compared under mirrors and wrap shifts.
#include "tools/levels/Measures.h"

#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Replay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

namespace quadrillo {

namespace {

using solver::SolveStatus;

bool isArrowCode(BlockCode code) {
    return code >= ArrowUp && code <= ArrowNowhere;
}
bool isWallCode(BlockCode code) {
    return code == Wall || code == WallAlt;
}
bool isColouredTarget(BlockCode code) {
    return code >= Target1 && code <= Target3;
}

Direction directionOf(char ch) {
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

// Whether a step across some edge could ever be taken: a pair of facing edge cells, neither
// a wall.
bool edgeOpen(const Board& b) {
    const auto open = [&](int r, int c) {
        const BlockCode code = b.at(r, c);
        return !isWallCode(code) && code != HiddenWall;
    };
    for (int c = 1; c <= PlayCols; ++c)
        if (open(1, c) && open(PlayRows, c)) return true;
    for (int r = 1; r <= PlayRows; ++r)
        if (open(r, 1) && open(r, PlayCols)) return true;
    return false;
}

solver::SolveOptions optimalOptions(const MeasureOptions& options) {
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
    Position alone = p;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isBlock(alone.board.at(r, c)) &&
                !(Cell{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)} == block))
                alone.board.set(r, c, Wall);
    countBoard(alone);
    resetHistory(alone);
    const solver::SolveResult r = solver::solvePosition(alone, optimalOptions(options));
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
        const MoveResult m = movePlayer(p, directionOf(ch));
        if (m.kind == MoveResult::Kind::Nothing) return false;
        recordMove(p);
        if (m.kind == MoveResult::Kind::Pushed) {
            if (!(m.blockFrom == block)) return false;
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
            if (isBlock(code) && !isCorrectBlock(code))
                out.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        }
    return out;
}

bool provesSolution(const Board& levelBoard, const std::string& steps) {
    const solver::ReplayResult r = solver::replaySteps(levelBoard, steps);
    return r.everyStepMoved && r.solved;
}

// The orders search: depth first over which block goes next, positions met before with no
// fewer pushes cut off.
class Orders {
  public:
    Orders(const MeasureOptions& options) : options_(options) {}

    void search(const Position& p, std::vector<Cell> left, int pushes, std::string& steps) {
        if (journeys_ > options_.maxOrderJourneys) {
            exhausted_ = true;
            return;
        }
        if (left.empty()) {
            if (isSolved(p) && (best_ < 0 || pushes < best_)) {
                best_ = pushes;
                bestSteps_ = steps;
            }
            return;
        }
        if (best_ >= 0 && pushes >= best_) return;
        std::string key(reinterpret_cast<const char*>(&p.board), sizeof p.board);
        key.append(reinterpret_cast<const char*>(&p.player), sizeof p.player);
        key.append(reinterpret_cast<const char*>(left.data()), left.size() * sizeof(Cell));
        const auto [it, fresh] = seen_.try_emplace(key, pushes);
        if (!fresh) {
            if (it->second <= pushes) return;
            it->second = pushes;
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            ++journeys_;
            const std::optional<Journey> j = journey(p, left[i], options_);
            if (!j) continue;
            Position next = p;
            Cell block = left[i];
            if (!makeJourney(next, block, j->steps)) continue;
            std::vector<Cell> rest = left;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            const std::size_t mark = steps.size();
            steps += j->steps;
            search(next, rest, pushes + j->pushes, steps);
            steps.resize(mark);
        }
    }

    const MeasureOptions& options_;
    std::unordered_map<std::string, int> seen_;
    int journeys_ = 0;
    bool exhausted_ = false;
    int best_ = -1;
    std::string bestSteps_;
};

// Replays the solution, keeping track of each block, and counts idle blocks and touched cells.
void measureSolution(const Board& levelBoard, std::string_view steps, LevelMeasures& m) {
    Position p;
    if (!startPosition(p, levelBoard)) return;
    std::array<bool, PlayRows * PlayCols> reachable{}, touched{};
    const auto index = [](Cell c) { return (c.row - 1) * PlayCols + (c.col - 1); };
    // Reachable: every cell that is not a wall, from the start, with the wrap.
    std::vector<Cell> queue{{p.player.row, p.player.col}};
    reachable[index(queue[0])] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            const Cell n = stepFrom(queue[i], d);
            const BlockCode code = p.board.at(n.row, n.col);
            if (isWallCode(code) || code == HiddenWall) continue;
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
        if (mv.kind == MoveResult::Kind::Nothing) break;
        touched[index(mv.newCell)] = true;
        if (mv.kind == MoveResult::Kind::Pushed) {
            const auto it = blockAt.find(index(mv.blockFrom));
            if (it == blockAt.end()) continue;
            const int id = it->second;
            blockAt.erase(it);
            blockAt[index(mv.blockTo)] = id;
            moved[id] = true;
            touched[index(mv.blockFrom)] = true;
            touched[index(mv.blockTo)] = true;
        }
    }
    m.idleBlocks = static_cast<int>(std::count(moved.begin(), moved.end(), false));
    m.touchedCells = 0;
    for (std::size_t i = 0; i < touched.size(); ++i)
        if (touched[i] && reachable[i]) ++m.touchedCells;
}

// A board's wall cells as one 24-bit mask per row.
using WallRows = std::array<std::uint32_t, PlayRows>;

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
    if (shift == 0) return row;
    return ((row << shift) | (row >> (PlayCols - shift))) & mask;
}

// Every mirror and column shift of a board's walls: 4 x 24 sets of rows.
std::vector<WallRows> wallVariants(const Board& b) {
    std::vector<WallRows> out;
    for (int mirror = 0; mirror < 4; ++mirror) {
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

int distanceTo(const WallRows& a, const std::vector<WallRows>& variants, int bestSoFar) {
    int best = bestSoFar;
    for (const WallRows& w : variants)
        for (int rowShift = 0; rowShift < PlayRows; ++rowShift) {
            int d = 0;
            for (int r = 0; r < PlayRows && d < best; ++r)
                d += std::popcount(a[r] ^ w[(r + rowShift) % PlayRows]);
            best = std::min(best, d);
        }
    return best;
}

} // namespace

std::vector<std::string> specialKinds(const Board& levelBoard) {
    bool arrow = false, crumbling = false, playerOnly = false, hidden = false;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = levelBoard.at(r, c);
            arrow = arrow || isArrowCode(code);
            crumbling = crumbling || code == CrumblingFloor;
            playerOnly = playerOnly || code == PlayerOnlyFloor;
            hidden = hidden || code == HiddenWall;
        }
    std::vector<std::string> kinds;
    if (arrow) kinds.push_back("arrow");
    if (crumbling) kinds.push_back("crumbling");
    if (playerOnly) kinds.push_back("player-only");
    if (hidden) kinds.push_back("hidden");
    if (std::popcount(static_cast<unsigned>(coloursOnBoard(levelBoard))) >= 2)
        kinds.push_back("colours");
    if (edgeOpen(levelBoard)) kinds.push_back("wrap");
    return kinds;
}

std::vector<std::string> replacementsOf(std::string_view kind) {
    if (kind == "arrow") return {"arrow>floor", "arrow>wall"};
    if (kind == "crumbling") return {"crumbling>floor"};
    if (kind == "player-only") return {"player-only>floor", "player-only>wall"};
    if (kind == "hidden") return {"hidden>floor"};
    if (kind == "colours") return {"colours>any"};
    if (kind == "wrap") return {"wrap>refused"};
    return {};
}

Board replaceKind(const Board& levelBoard, std::string_view replacement) {
    Board b = levelBoard;
    const std::string_view what = replacement.substr(0, replacement.find('>'));
    const bool toWall = replacement.ends_with(">wall");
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
        }
    return b;
}

int startBound(const Board& levelBoard) {
    return solver::startBound(levelBoard);
}

std::optional<std::string> naiveGreedy(const Board& levelBoard, const MeasureOptions& options) {
    Position p;
    if (!startPosition(p, levelBoard)) return std::nullopt;
    std::vector<Cell> left = blocksToMove(p);
    std::string steps;
    while (!left.empty()) {
        std::optional<Journey> best;
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::optional<Journey> j = journey(p, left[i], options);
            if (j && (!best || j->pushes < best->pushes ||
                      (j->pushes == best->pushes && j->moves < best->moves))) {
                best = j;
                bestIndex = i;
            }
        }
        if (!best) return std::nullopt;
        Cell block = left[bestIndex];
        if (!makeJourney(p, block, best->steps)) return std::nullopt;
        steps += best->steps;
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(bestIndex));
    }
    if (!isSolved(p) || !provesSolution(levelBoard, steps)) return std::nullopt;
    return steps;
}

std::optional<std::string> oneJourneyOrders(const Board& levelBoard, const MeasureOptions& options,
                                            bool* tried) {
    if (tried) *tried = false;
    Position p;
    if (!startPosition(p, levelBoard)) return std::nullopt;
    const std::vector<Cell> left = blocksToMove(p);
    if (static_cast<int>(left.size()) > options.maxOrderBlocks) return std::nullopt;
    Orders orders(options);
    std::string steps;
    orders.search(p, left, 0, steps);
    // A search cut short that found an order still answers "it solves".
    if (tried) *tried = !orders.exhausted_ || orders.best_ >= 0;
    if (orders.best_ < 0 || !provesSolution(levelBoard, orders.bestSteps_)) return std::nullopt;
    return orders.bestSteps_;
}

LevelMeasures measureLevel(const Board& levelBoard, const solver::SolveResult& proof,
                           const MeasureOptions& options) {
    LevelMeasures m;
    m.status = proof.status;
    m.pushes = proof.pushes;
    m.moves = proof.moves;
    m.bound = solver::startBound(levelBoard);
    if (proof.status == SolveStatus::Solved) {
        m.slack = m.pushes - m.bound;
        measureSolution(levelBoard, proof.steps, m);
    }
    if (proof.status == SolveStatus::Solved && options.strategies) {
        if (const auto g = naiveGreedy(levelBoard, options)) {
            m.greedySolves = true;
            m.greedyOptimal = solver::replaySteps(levelBoard, *g).pushes == m.pushes;
        }
        const auto o = oneJourneyOrders(levelBoard, options, &m.ordersTried);
        if (o) {
            m.ordersSolve = true;
            m.ordersPushes = solver::replaySteps(levelBoard, *o).pushes;
            m.ordersOptimal = m.ordersPushes == m.pushes;
        }
    }
    if (!options.mechanics) return m;

    for (const std::string& kind : specialKinds(levelBoard)) {
        KindBinding kb;
        kb.kind = kind;
        bool all = true, unknown = proof.status == SolveStatus::Unknown;
        for (const std::string& name : replacementsOf(kind)) {
            solver::SolveOptions s = optimalOptions(options);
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
                check.changes = r.status != proof.status ||
                                (r.status == SolveStatus::Solved && r.pushes != proof.pushes);
            }
            if (r.status != SolveStatus::Unknown && proof.status != SolveStatus::Unknown &&
                !check.changes)
                all = false;
            m.mechanics.push_back(check);
        }
        kb.binds = !all ? Binding::No : unknown ? Binding::Unknown : Binding::Yes;
        m.kinds.push_back(kb);
    }
    return m;
}

LevelMeasures measureLevel(const Board& levelBoard, std::string_view solutionSteps,
                           const MeasureOptions& options) {
    solver::SolveResult proof;
    const solver::ReplayResult r = solver::replaySteps(levelBoard, solutionSteps);
    if (r.everyStepMoved && r.solved) {
        proof.status = SolveStatus::Solved;
        proof.steps = std::string(solutionSteps);
        proof.pushes = r.pushes;
        proof.moves = r.moves;
    } else {
        proof = solver::solveLevel(levelBoard, optimalOptions(options));
    }
    return measureLevel(levelBoard, proof, options);
}

int wallDistance(const Board& a, const Board& b) {
    return distanceTo(wallRows(a, false, false), wallVariants(b), PlayRows * PlayCols);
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
        out[i].distance = PlayRows * PlayCols + 1;
        for (std::size_t j = 0; j < boards.size(); ++j) {
            if (i == j) continue;
            // The distance is symmetric: a mirror and shift of b onto a undoes onto b.
            const int d = distanceTo(plain[i], variants[j], out[i].distance);
            if (d < out[i].distance) {
                out[i].distance = d;
                out[i].other = static_cast<int>(j);
            }
        }
    }
    return out;
}

} // namespace quadrillo
