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
#include "tools/levels/Measures.h"
#include "tools/levels/Random.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace quadrillo {

namespace {

using solver::cellAt;
using solver::CellCount;
using solver::cellIndex;

// The order matches the letters "udlr", so the index that find returns for a step letter picks its
// direction here.
constexpr Direction Directions[4] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};

} // namespace

// Copies the two naive-strategy results from measureLevel and rebuilds `unbound` as the
// blank-separated list of every kind whose binding is anything other than Yes. For example, with
// one kind that binds and another that does not, only the second is listed. The string is cleared
// first, so measuring the same DesignMeasures again does not append to old text.
void fullMeasures(const Board& levelBoard, const solver::SolveResult& proof,
                  double timeLimitSeconds, DesignMeasures& m) {
    MeasureOptions o;
    o.timeLimitSeconds = timeLimitSeconds;
    const LevelMeasures lm = measureLevel(levelBoard, proof, o);
    m.greedySolves = lm.greedySolves;
    m.ordersSolve = lm.ordersSolve;
    m.unbound.clear();
    for (const KindBinding& k : lm.kinds) {
        if (k.binds == Binding::Yes) continue;
        if (!m.unbound.empty()) m.unbound += ' ';
        m.unbound += k.kind;
    }
}

// Solves optimally and records nodes and time even when the solve fails.
DesignMeasures designMeasures(const Board& levelBoard, double timeLimitSeconds, bool full) {
    DesignMeasures m;
    solver::SolveOptions o;
    o.optimal = true;
    o.timeLimitSeconds = timeLimitSeconds;
    const solver::SolveResult r = solver::solveLevel(levelBoard, o);
    m.nodes = r.nodes;
    m.ms = r.ms;
    // An unsolved or timed-out level returns with solved false and every later measure left at
    // zero.
    if (r.status != solver::SolveStatus::Solved) return m;
    m.solved = true;
    m.pushes = r.pushes;
    m.moves = r.moves;
    m.steps = r.steps;
    m.bound = solver::startBound(levelBoard);
    // Distance of the optimal proof above the solver's lower bound at the start. For example, 14
    // pushes against a bound of 10 gives a slack of 4.
    m.slack = m.pushes - m.bound;
    m.blockChanges = levelFacts(levelBoard, r.steps).blockChanges;

    Position p;
    startPosition(p, levelBoard);
    // Which blocks move, and which cells the solution touches.
    std::vector<int> owner(CellCount, -1);
    std::vector<char> moved, touched(CellCount, 0);
    std::vector<Cell> origin;
    // Each block gets a number in start order. owner maps a cell to the number of the block
    // standing on it, and origin keeps the block's first cell.
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        if (isBlock(p.board.at(c.row, c.col))) {
            owner[i] = static_cast<int>(moved.size());
            moved.push_back(0);
            origin.push_back(c);
            touched[i] = 1;
        }
    }
    m.blocks = static_cast<int>(moved.size());
    touched[cellIndex({p.player.row, p.player.col})] = 1;
    for (char ch : r.steps) {
        const int d = static_cast<int>(std::string_view("udlr").find(ch));
        const MoveResult mv = movePlayer(p, Directions[d]);
        recordMove(p);
        touched[cellIndex(mv.newCell)] = 1;
        // On a push the block's number follows it from blockFrom to blockTo, so the same block is
        // recognised however often it moves. The who >= 0 guard skips a cell that held no numbered
        // block.
        if (mv.kind == MoveResult::Kind::Pushed) {
            const int who = owner[cellIndex(mv.blockFrom)];
            owner[cellIndex(mv.blockFrom)] = -1;
            owner[cellIndex(mv.blockTo)] = who;
            if (who >= 0) moved[who] = 1;
            touched[cellIndex(mv.blockTo)] = 1;
        }
    }
    // A block never pushed keeps its origin cell, which is where stripIdle later removes it.
    m.idleBlocks = static_cast<int>(std::count(moved.begin(), moved.end(), 0));
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (!moved[i]) m.idleCells.push_back(origin[i]);

    // The player's reach on the board with the blocks lifted off.
    Position bare;
    // Each block is replaced by what lies beneath it, so targets and special floor stay and only
    // the blocks go.
    startPosition(bare, levelBoard);
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        const BlockCode code = bare.board.at(c.row, c.col);
        if (isBlock(code)) bare.board.set(c.row, c.col, lift(code).under);
    }
    std::vector<char> seen(CellCount, 0);
    std::vector<Cell> queue{{bare.player.row, bare.player.col}};
    seen[cellIndex(queue[0])] = 1;
    // Breadth-first walk from the start over Walk steps. queue doubles as the visited list, so its
    // size is the reach, start cell included.
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (Direction d : Directions) {
            if (stepKind(bare.board, queue[i], d) != StepKind::Walk) continue;
            const Cell n = stepFrom(queue[i], d);
            if (seen[cellIndex(n)]) continue;
            seen[cellIndex(n)] = 1;
            queue.push_back(n);
        }
    m.reachable = static_cast<int>(queue.size());
    // Only cells that are both reachable and touched count. For example, 12 touched out of 30
    // reachable later gives a share of 0.4.
    for (int i = 0; i < CellCount; ++i)
        if (seen[i] && touched[i]) ++m.touched;

    if (full) fullMeasures(levelBoard, r, timeLimitSeconds, m);
    return m;
}

namespace {

// What the climb favours: blocks that must make way first, then length and block changes. Idle
// blocks and levels beyond the push limit are pushed down.
double climbScore(const DesignMeasures& m, const DesignOptions& options) {
    // Unsolved boards all score the same, and the climb accepts ties, so one unsolved board can
    // replace another.
    if (!m.solved) return -1e9;
    // For example, slack 3, 20 pushes, 5 changes and 1 idle block give 36 + 6 + 5 - 8 = 39.
    double score = 12.0 * m.slack + 0.3 * m.pushes + m.blockChanges - 8.0 * m.idleBlocks;
    // Each push over the limit costs 10, so 10 over costs 100.
    if (m.pushes > options.maxPushes) score -= 10.0 * (m.pushes - options.maxPushes);
    // Slow proofs lose a point per 30 ms once past 300 ms; 600 ms costs 20.
    if (m.ms > 300) score -= m.ms / 30;
    return score;
}

// A block the solution never pushes is taken off, with its target: it only decorated the room.
// The level is measured again without it.
void stripIdle(Board& board, DesignMeasures& m, double limit) {
    // At most three rounds. Setting the cell to Floor removes the block together with the target
    // under it, and re-measuring can reveal newly idle blocks or leave the level unsolved, which
    // ends the loop.
    for (int round = 0; round < 3 && m.solved && m.idleBlocks > 0; ++round) {
        for (const Cell c : m.idleCells)
            board.set(c.row, c.col, Floor);
        m = designMeasures(board, limit, false);
    }
}

// Scans row by row and returns the first Start cell found, or an empty Cell when there is none.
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
            // The generator state depends only on seed, room number and attempt, so runs repeat
            // exactly. For example, seed 1, room 2 and attempt 3 give 1000003 + 15838 + 3 =
            // 1015844.
            std::uint64_t rng = options.scramble.seed * 1000003ull +
                                static_cast<std::uint64_t>(room.number) * 7919ull +
                                static_cast<std::uint64_t>(attempt);
            GenerateOptions g = options.scramble;
            // Outside the plain way the pulls are drawn from half the option up to all of it. For
            // example, 40 gives 20 + randomBelow(21).
            if (!options.plain)
                g.pulls =
                    options.scramble.pulls / 2 + randomBelow(rng, options.scramble.pulls / 2 + 1);
            Board board;
            if (!scrambleRoom(room.board, g, rng, board)) continue;
            // Duplicates are checked only against this room's designs.
            const auto already = [&](const Board& b) {
                return std::any_of(found.begin(), found.end(),
                                   [&](const Design& d) { return d.board == b; });
            };
            // Kept, and said with what it measures.
            const auto keep = [&](const Board& b, const DesignMeasures& dm, double score,
                                  const std::string& more) {
                Design d;
                d.room = room.number;
                d.attempt = attempt;
                d.pulls = g.pulls;
                d.board = b;
                d.m = dm;
                d.score = score;
                if (log)
                    log("room " + std::to_string(room.number) + " try " + std::to_string(attempt) +
                        ": pushes " + std::to_string(dm.pushes) + more + " changes " +
                        std::to_string(dm.blockChanges) + " nodes " + std::to_string(dm.nodes));
                found.push_back(d);
            };
            // The plain way drops repeats before paying for a solve.
            if (options.plain && already(board)) continue;
            DesignMeasures m = designMeasures(board, limit, false);
            if (options.plain) {
                if (m.solved && m.pushes > 0)
                    keep(board, m, candidateScore(m.pushes, m.blockChanges, m.nodes), "");
                continue;
            }
            double score = climbScore(m, options);
            // Climb: a few more pulls at a time, kept when the level does not get worse.
            for (int step = 0; step < options.climb; ++step) {
                Board next = board;
                if (!pullFurther(next, 1 + randomBelow(rng, 6), rng)) continue;
                // When the room drew its own start, the pulls' new start is cleared and the room's
                // cell is restored. The step is dropped if that cell is no longer floor.
                if (fixedStart.row > 0) {
                    const Cell now = startCell(next);
                    next.set(now.row, now.col, Floor);
                    if (next.at(fixedStart.row, fixedStart.col) != Floor) continue;
                    next.set(fixedStart.row, fixedStart.col, Start);
                }
                DesignMeasures n = designMeasures(next, limit, false);
                const double nextScore = climbScore(n, options);
                if (nextScore < score) continue;
                board = next;
                m = n;
                score = nextScore;
            }
            // Idle blocks are stripped before the bar, so a level survives only if every remaining
            // block is pushed.
            stripIdle(board, m, limit);
            if (!m.solved || m.idleBlocks > 0 || m.slack < options.minSlack ||
                m.pushes < options.minPushes || m.pushes > options.maxPushes)
                continue;
            // Climbs from different scrambles can reach the same board, so repeats are checked
            // again after the climb.
            if (already(board)) continue;
            // The proof is rebuilt from the measures, since designMeasures returns only a
            // DesignMeasures.
            solver::SolveResult proof;
            proof.status = solver::SolveStatus::Solved;
            proof.steps = m.steps;
            proof.pushes = m.pushes;
            proof.moves = m.moves;
            fullMeasures(board, proof, limit, m);
            // A level is dropped when a greedy failure is required but the greedy solves it, or
            // when any special kind does not bind.
            if ((options.needGreedyFail && m.greedySolves) || !m.unbound.empty()) {
                // Said, so that whoever draws the room learns which idea did not take.
                if (log)
                    log("room " + std::to_string(room.number) + " try " + std::to_string(attempt) +
                        ": dropped, " +
                        (m.unbound.empty() ? std::string("the greedy solves it")
                                           : "unbound " + m.unbound));
                continue;
            }
            // Share of reachable cells the solution uses, or 0 when nothing is reachable.
            const double share = m.reachable ? static_cast<double>(m.touched) / m.reachable : 0;
            // For example, 20 pushes, slack 3, 5 changes, a failing greedy and a share of 0.5 give
            // 20 + 12 + 10 + 12 + 5 = 59.
            keep(board, m,
                 m.pushes + 4.0 * m.slack + 2.0 * m.blockChanges + (m.greedySolves ? 0.0 : 12.0) +
                     10.0 * share,
                 " slack " + std::to_string(m.slack) + " greedy " +
                     (m.greedySolves ? "solves" : "fails"));
        }
        // stable_sort keeps attempt order among equal scores, and only the best `keep` of each
        // room go on.
        std::stable_sort(found.begin(), found.end(),
                         [](const Design& a, const Design& b) { return a.score > b.score; });
        if (found.size() > static_cast<std::size_t>(options.scramble.keep))
            found.resize(static_cast<std::size_t>(options.scramble.keep));
        kept.insert(kept.end(), found.begin(), found.end());
    }
    return kept;
}

} // namespace quadrillo
