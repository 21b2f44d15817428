// The designer: scrambles of drawn rooms, proven, measured against the bar a level must meet,
// and ranked.
#include "tools/levels/Design.h"

#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Matching.h"
#include "solver/Search.h"
#include "solver/Solver.h"
#include "tools/levels/Facts.h"
#include "tools/levels/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace quadrillo {

namespace {

using solver::cellAt;
using solver::CellCount;
using solver::cellIndex;

constexpr Direction Directions[4] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};
constexpr char Letters[4] = {'u', 'd', 'l', 'r'};

bool isTarget(BlockCode code) {
    return code >= Target1 && code <= TargetAny;
}

// The fewest pushes (then steps) that bring the block in `block` onto a free target it fits,
// every other block standing still; the steps, or false when no route exists. Crumbling floor
// is walked as floor here: the replay of the greedy's moves finds out whether it held.
bool journeyToTarget(const Board& board, Cell player, Cell block, std::string& steps) {
    const BlockCode code = board.at(block.row, block.col);
    const LiftEntry lifted = lift(code);
    const int k = kind(lifted.bare);
    Board base = board;
    base.set(block.row, block.col, lifted.under);
    const int states = CellCount * CellCount;
    std::vector<int> dist(static_cast<std::size_t>(states), -1);
    std::vector<int> parent(static_cast<std::size_t>(states), -1);
    std::vector<char> how(static_cast<std::size_t>(states), 0);
    const auto id = [](int b, int p) { return b * CellCount + p; };
    std::deque<int> queue;
    const int first = id(cellIndex(block), cellIndex(player));
    dist[static_cast<std::size_t>(first)] = 0;
    queue.push_back(first);
    // 0-1 breadth first: walks cost nothing, pushes one; among equal pushes the first found.
    std::vector<char> doneState(static_cast<std::size_t>(states), 0);
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        if (doneState[static_cast<std::size_t>(s)]) continue;
        doneState[static_cast<std::size_t>(s)] = 1;
        const int bi = s / CellCount, pi = s % CellCount;
        const Cell bc = cellAt(bi), pc = cellAt(pi);
        const BlockCode under = base.at(bc.row, bc.col);
        if (s != first && isTarget(under) && fits(under, k)) {
            std::string back;
            for (int x = s; x != first; x = parent[static_cast<std::size_t>(x)])
                back += how[static_cast<std::size_t>(x)];
            steps.assign(back.rbegin(), back.rend());
            return true;
        }
        base.set(bc.row, bc.col, place(under, k));
        const int d0 = dist[static_cast<std::size_t>(s)];
        for (int d = 0; d < 4; ++d) {
            const StepKind sk = stepKind(base, pc, Directions[d]);
            const Cell next = stepFrom(pc, Directions[d]);
            int to = -1, cost = 0;
            if (sk == StepKind::Walk) {
                to = id(bi, cellIndex(next));
            } else if (sk == StepKind::Push && next == bc) {
                Cell rest;
                if (!pushDestination(base, bc, Directions[d], rest)) continue;
                to = id(cellIndex(rest), bi);
                cost = 1;
            }
            if (to < 0) continue;
            int& dt = dist[static_cast<std::size_t>(to)];
            if (dt >= 0 && dt <= d0 + cost) continue;
            dt = d0 + cost;
            parent[static_cast<std::size_t>(to)] = s;
            how[static_cast<std::size_t>(to)] = Letters[d];
            if (cost == 0)
                queue.push_front(to);
            else
                queue.push_back(to);
        }
        base.set(bc.row, bc.col, under);
    }
    return false;
}

int countPushes(const std::string& steps, const Board& board, Cell player) {
    // Pushes are the steps into the block; counted by a replay on a copy.
    Position p;
    p.board = board;
    p.player = {player.row, player.col};
    int pushes = 0;
    for (char ch : steps) {
        const int d = static_cast<int>(std::string_view("udlr").find(ch));
        if (movePlayer(p, Directions[d]).kind == MoveResult::Kind::Pushed) ++pushes;
    }
    return pushes;
}

Board replaced(const Board& b, BlockCode from, BlockCode to) {
    Board out = b;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == from) out.set(r, c, to);
    return out;
}

// Every target made an any-target (the blocks on them kept).
Board anyTargets(const Board& b) {
    Board out = b;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if (isTarget(code)) out.set(r, c, TargetAny);
            if (code >= 4 && code <= 19) out.set(r, c, place(TargetAny, kind(lift(code).bare)));
        }
    return out;
}

bool severalKinds(const Board& b) {
    int blockKinds = 0, targetKinds = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if (isBlock(code)) {
                const LiftEntry l = lift(code);
                if (l.bare != BlockAny) blockKinds |= 1 << kind(l.bare);
                if (l.under >= Target1 && l.under <= Target3) targetKinds |= 1 << (l.under - 20);
            }
            if (code >= Target1 && code <= Target3) targetKinds |= 1 << (code - 20);
        }
    const auto many = [](int m) { return m != 0 && (m & (m - 1)) != 0; };
    return many(blockKinds) || many(targetKinds);
}

bool has(const Board& b, BlockCode code) {
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == code) return true;
    return false;
}

bool hasArrow(const Board& b) {
    return has(b, ArrowUp) || has(b, ArrowDown) || has(b, ArrowLeft) || has(b, ArrowRight);
}

Board arrowsTo(const Board& b, BlockCode to) {
    Board out = b;
    for (BlockCode a = ArrowUp; a <= ArrowRight; ++a)
        out = replaced(out, a, to);
    return out;
}

} // namespace

int startBound(const Board& levelBoard) {
    solver::LevelFacts facts;
    if (!solver::studyLevel(levelBoard, facts)) return -1;
    solver::Matching matching(facts);
    return matching.bound(facts.startBlocks.data(), static_cast<int>(facts.startBlocks.size()));
}

bool greedySolves(const Board& levelBoard) {
    Position p;
    if (!startPosition(p, levelBoard)) return false;
    std::vector<Cell> done;
    for (int round = 0; round <= PlayRows * PlayCols && !isSolved(p); ++round) {
        std::string best;
        int bestPushes = -1;
        Cell bestEnd{};
        const Cell player{p.player.row, p.player.col};
        for (int i = 0; i < CellCount; ++i) {
            const Cell c = cellAt(i);
            const BlockCode code = p.board.at(c.row, c.col);
            if (!isBlock(code) || isCorrectBlock(code)) continue;
            if (std::find(done.begin(), done.end(), c) != done.end()) continue;
            std::string steps;
            if (!journeyToTarget(p.board, player, c, steps)) continue;
            const int pushes = countPushes(steps, p.board, player);
            if (bestPushes < 0 || pushes < bestPushes ||
                (pushes == bestPushes && steps.size() < best.size())) {
                best = steps;
                bestPushes = pushes;
            }
        }
        if (bestPushes < 0) return false;
        Cell lastTo{};
        for (char ch : best) {
            const int d = static_cast<int>(std::string_view("udlr").find(ch));
            const MoveResult m = movePlayer(p, Directions[d]);
            if (m.kind == MoveResult::Kind::Nothing) return false;
            recordMove(p);
            if (m.kind == MoveResult::Kind::Pushed) lastTo = m.blockTo;
        }
        bestEnd = lastTo;
        if (!isCorrectBlock(p.board.at(bestEnd.row, bestEnd.col))) return false;
        done.push_back(bestEnd);
    }
    return isSolved(p);
}

std::string unboundKinds(const Board& levelBoard, int pushes, double timeLimitSeconds) {
    solver::SolveOptions o;
    o.optimal = true;
    o.timeLimitSeconds = timeLimitSeconds;
    std::string out;
    const auto check = [&](const char* name, const Board& variant) {
        const solver::SolveResult r = solver::solveLevel(variant, o);
        const bool binds = r.status == solver::SolveStatus::Unsolvable ||
                           (r.status == solver::SolveStatus::Solved && r.pushes != pushes);
        if (binds) return;
        if (!out.empty()) out += ' ';
        out += name;
    };
    if (hasArrow(levelBoard)) {
        check("arrow>floor", arrowsTo(levelBoard, Floor));
        check("arrow>wall", arrowsTo(levelBoard, Wall));
    }
    if (has(levelBoard, CrumblingFloor))
        check("crumbling>floor", replaced(levelBoard, CrumblingFloor, Floor));
    if (has(levelBoard, PlayerOnlyFloor)) {
        check("player-only>floor", replaced(levelBoard, PlayerOnlyFloor, Floor));
        check("player-only>wall", replaced(levelBoard, PlayerOnlyFloor, Wall));
    }
    if (has(levelBoard, HiddenWall)) check("hidden>floor", replaced(levelBoard, HiddenWall, Floor));
    if (severalKinds(levelBoard)) check("colours", anyTargets(levelBoard));
    // Wrap, as nearly as a board can say it: the edge cells of the first row and column whose
    // partner across the edge is open are walled up, so nothing crosses there.
    Board closed = levelBoard;
    bool open = false;
    const auto passable = [&](int r, int c) {
        const BlockCode code = levelBoard.at(r, c);
        return code != Wall && code != WallAlt && code != HiddenWall;
    };
    for (int c = 1; c <= PlayCols; ++c)
        if (passable(1, c) && passable(PlayRows, c)) {
            closed.set(1, c, Wall);
            open = true;
        }
    for (int r = 1; r <= PlayRows; ++r)
        if (passable(r, 1) && passable(r, PlayCols)) {
            closed.set(r, 1, Wall);
            open = true;
        }
    if (open && startPosition(*std::make_unique<Position>(), closed)) check("wrap", closed);
    return out;
}

DesignMeasures measureLevel(const Board& levelBoard, double timeLimitSeconds, bool full) {
    DesignMeasures m;
    solver::SolveOptions o;
    o.optimal = true;
    o.timeLimitSeconds = timeLimitSeconds;
    const solver::SolveResult r = solver::solveLevel(levelBoard, o);
    m.nodes = r.nodes;
    m.ms = r.ms;
    if (r.status != solver::SolveStatus::Solved) return m;
    m.solved = true;
    m.pushes = r.pushes;
    m.moves = r.moves;
    m.steps = r.steps;
    m.bound = startBound(levelBoard);
    m.slack = m.pushes - m.bound;
    m.blockChanges = levelFacts(levelBoard, r.steps).blockChanges;

    Position p;
    startPosition(p, levelBoard);
    // Which blocks move, and which cells the solution touches.
    std::vector<int> owner(CellCount, -1);
    std::vector<char> moved, touched(CellCount, 0);
    std::vector<Cell> origin;
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        if (isBlock(p.board.at(c.row, c.col))) {
            owner[static_cast<std::size_t>(i)] = static_cast<int>(moved.size());
            moved.push_back(0);
            origin.push_back(c);
            touched[static_cast<std::size_t>(i)] = 1;
        }
    }
    m.blocks = static_cast<int>(moved.size());
    touched[static_cast<std::size_t>(cellIndex({p.player.row, p.player.col}))] = 1;
    for (char ch : r.steps) {
        const int d = static_cast<int>(std::string_view("udlr").find(ch));
        const MoveResult mv = movePlayer(p, Directions[d]);
        recordMove(p);
        touched[static_cast<std::size_t>(cellIndex(mv.newCell))] = 1;
        if (mv.kind == MoveResult::Kind::Pushed) {
            const int who = owner[static_cast<std::size_t>(cellIndex(mv.blockFrom))];
            owner[static_cast<std::size_t>(cellIndex(mv.blockFrom))] = -1;
            owner[static_cast<std::size_t>(cellIndex(mv.blockTo))] = who;
            if (who >= 0) moved[static_cast<std::size_t>(who)] = 1;
            touched[static_cast<std::size_t>(cellIndex(mv.blockTo))] = 1;
        }
    }
    m.idleBlocks = static_cast<int>(std::count(moved.begin(), moved.end(), 0));
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (!moved[i]) m.idleCells.push_back(origin[i]);

    // The player's reach on the board with the blocks lifted off.
    Position bare;
    startPosition(bare, levelBoard);
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        const BlockCode code = bare.board.at(c.row, c.col);
        if (isBlock(code)) bare.board.set(c.row, c.col, lift(code).under);
    }
    std::vector<char> seen(CellCount, 0);
    std::vector<Cell> queue{{bare.player.row, bare.player.col}};
    seen[static_cast<std::size_t>(cellIndex(queue[0]))] = 1;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (Direction d : Directions) {
            if (stepKind(bare.board, queue[i], d) != StepKind::Walk) continue;
            const Cell n = stepFrom(queue[i], d);
            if (seen[static_cast<std::size_t>(cellIndex(n))]) continue;
            seen[static_cast<std::size_t>(cellIndex(n))] = 1;
            queue.push_back(n);
        }
    m.reachable = static_cast<int>(queue.size());
    for (int i = 0; i < CellCount; ++i)
        if (seen[static_cast<std::size_t>(i)] && touched[static_cast<std::size_t>(i)]) ++m.touched;

    if (full) {
        m.greedySolves = greedySolves(levelBoard);
        m.unbound = unboundKinds(levelBoard, m.pushes, timeLimitSeconds);
    }
    return m;
}

namespace {

// What the climb favours: blocks that must make way first, then length and block changes. Idle
// blocks and levels beyond the push limit are pushed down.
double climbScore(const DesignMeasures& m, const DesignOptions& options) {
    if (!m.solved) return -1e9;
    double score = 12.0 * m.slack + 0.3 * m.pushes + m.blockChanges - 8.0 * m.idleBlocks;
    if (m.pushes > options.maxPushes) score -= 10.0 * (m.pushes - options.maxPushes);
    if (m.ms > 300) score -= m.ms / 30;
    return score;
}

// A block the solution never pushes is taken off, with its target: it only decorated the room.
// The level is measured again without it.
void stripIdle(Board& board, DesignMeasures& m, double limit) {
    for (int round = 0; round < 3 && m.solved && m.idleBlocks > 0; ++round) {
        for (const Cell c : m.idleCells)
            board.set(c.row, c.col, Floor);
        m = measureLevel(board, limit, false);
    }
}

Cell startCell(const Board& b) {
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == Start)
                return {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
    return {};
}

} // namespace

std::vector<Design> designLevels(const std::vector<SourceLevel>& rooms,
                                 const DesignOptions& options,
                                 const std::function<void(const std::string&)>& log) {
    std::vector<Design> kept;
    const double limit = options.scramble.timeLimitSeconds;
    for (const SourceLevel& room : rooms) {
        const Cell fixedStart = startCell(room.board);
        std::vector<Design> found;
        for (int attempt = 1; attempt <= options.scramble.tries; ++attempt) {
            std::uint64_t rng = options.scramble.seed * 1000003ull +
                                static_cast<std::uint64_t>(room.number) * 7919ull +
                                static_cast<std::uint64_t>(attempt);
            GenerateOptions g = options.scramble;
            g.pulls = options.scramble.pulls / 2 + randomBelow(rng, options.scramble.pulls / 2 + 1);
            Board board;
            if (!scrambleRoom(room.board, g, rng, board)) continue;
            DesignMeasures m = measureLevel(board, limit, false);
            double score = climbScore(m, options);
            // Climb: a few more pulls at a time, kept when the level does not get worse.
            for (int step = 0; step < options.climb; ++step) {
                Board next = board;
                if (!pullFurther(next, 1 + randomBelow(rng, 6), rng)) continue;
                if (fixedStart.row > 0) {
                    const Cell now = startCell(next);
                    next.set(now.row, now.col, Floor);
                    if (next.at(fixedStart.row, fixedStart.col) != Floor) continue;
                    next.set(fixedStart.row, fixedStart.col, Start);
                }
                DesignMeasures n = measureLevel(next, limit, false);
                const double nextScore = climbScore(n, options);
                if (nextScore < score) continue;
                board = next;
                m = n;
                score = nextScore;
            }
            stripIdle(board, m, limit);
            if (std::getenv("DESIGN_DEBUG"))
                std::fprintf(stderr, "room %d try %d: solved %d pushes %d slack %d idle %d\n",
                             room.number, attempt, m.solved, m.pushes, m.slack, m.idleBlocks);
            if (!m.solved || m.idleBlocks > 0 || m.slack < options.minSlack ||
                m.pushes < options.minPushes || m.pushes > options.maxPushes)
                continue;
            bool seen = false;
            for (const Design& d : found)
                seen = seen || d.board == board;
            if (seen) continue;
            m.greedySolves = greedySolves(board);
            if (options.needGreedyFail && m.greedySolves) continue;
            m.unbound = unboundKinds(board, m.pushes, limit);
            if (!m.unbound.empty()) continue;
            Design d;
            d.room = room.number;
            d.attempt = attempt;
            d.pulls = g.pulls;
            d.board = board;
            d.m = m;
            const double share = m.reachable ? static_cast<double>(m.touched) / m.reachable : 0;
            d.score = m.pushes + 4.0 * m.slack + 2.0 * m.blockChanges +
                      (m.greedySolves ? 0.0 : 12.0) + 10.0 * share;
            if (log)
                log("room " + std::to_string(room.number) + " try " + std::to_string(attempt) +
                    ": pushes " + std::to_string(m.pushes) + " slack " + std::to_string(m.slack) +
                    " changes " + std::to_string(m.blockChanges) + " greedy " +
                    (m.greedySolves ? "solves" : "fails") + " nodes " + std::to_string(m.nodes));
            found.push_back(d);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const Design& a, const Design& b) { return a.score > b.score; });
        if (found.size() > static_cast<std::size_t>(options.scramble.keep))
            found.resize(static_cast<std::size_t>(options.scramble.keep));
        kept.insert(kept.end(), found.begin(), found.end());
    }
    return kept;
}

} // namespace quadrillo
