// The trim pass: untouched floor walled up where the optimum does not change.
#include "tools/levels/Trim.h"

#include "core/CellFacts.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Replay.h"
#include "solver/Solver.h"
#include "tools/levels/Measures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quadrillo {

namespace {

using solver::SolveStatus;

constexpr Direction Directions[4] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};

int indexOf(Cell c) {
    return (c.row - 1) * PlayCols + (c.col - 1);
}
Cell cellAt(int i) {
    return {static_cast<std::int16_t>(i / PlayCols + 1),
            static_cast<std::int16_t>(i % PlayCols + 1)};
}

using CellSet = std::array<bool, PlayRows * PlayCols>;

// The cells the solution touches: the player's, and those pushed blocks leave and rest on.
CellSet touchedBy(const Board& levelBoard, const std::string& steps) {
    CellSet touched{};
    Position p;
    if (!startPosition(p, levelBoard)) return touched;
    touched[indexOf({p.player.row, p.player.col})] = true;
    for (char ch : steps) {
        Direction d = Direction::Right;
        if (!solver::stepDirection(ch, d)) break;
        const MoveResult m = movePlayer(p, d);
        if (m.kind == MoveResult::Kind::Nothing) break;
        touched[indexOf(m.newCell)] = true;
        if (m.kind == MoveResult::Kind::Pushed) {
            touched[indexOf(m.blockFrom)] = true;
            touched[indexOf(m.blockTo)] = true;
        }
    }
    return touched;
}

// The cells reachable from the start over everything that is not a wall (with the wrap).
CellSet reachableFrom(const Board& levelBoard) {
    CellSet seen{};
    Position p;
    if (!startPosition(p, levelBoard)) return seen;
    std::vector<Cell> queue{{p.player.row, p.player.col}};
    seen[indexOf(queue[0])] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
        for (Direction d : Directions) {
            const Cell n = stepFrom(queue[i], d);
            const BlockCode code = p.board.at(n.row, n.col);
            if (code == WallAlt || stopsPlayer(code) || seen[indexOf(n)]) continue;
            seen[indexOf(n)] = true;
            queue.push_back(n);
        }
    return seen;
}

int wallsAround(const Board& b, Cell c) {
    int walls = 0;
    for (Direction d : Directions) {
        const Cell n = stepFrom(c, d);
        walls += b.at(n.row, n.col) == Wall || b.at(n.row, n.col) == WallAlt;
    }
    return walls;
}

solver::SolveResult prove(const Board& b, const TrimOptions& options) {
    solver::SolveOptions s;
    s.optimal = true;
    s.timeLimitSeconds = options.timeLimitSeconds;
    s.maxMemoryMB = options.maxMemoryMB;
    return solver::solveLevel(b, s);
}

// Walls up untouched floor next to a wall, the most walled-in first, pass after pass, where the
// level is still solved in `pushes`, the start is not boxed in where it was open, the walking
// bound does not rise (the walk slack does not fall) and `accept` agrees; then any floor the player
// can no longer reach. `proof` follows the board. The number of cells walled up.
template <class Accept>
int cutUntouched(Board& board, solver::SolveResult& proof, int pushes, const TrimOptions& options,
                 const Accept& accept) {
    const CellSet reachableAtFirst = reachableFrom(board);
    // A cut never boxes the start in nor lets the player jump more than before.
    const int freeAtFirst = freeAtStart(board);
    const int walkAtFirst = walkBound(board);
    int cut = 0;
    for (bool cutSome = true; cutSome;) {
        cutSome = false;
        const CellSet touched = touchedBy(board, proof.steps);
        const CellSet reachable = reachableFrom(board);
        std::vector<int> candidates;
        for (int i = 0; i < PlayRows * PlayCols; ++i) {
            const Cell c = cellAt(i);
            if (reachable[i] && !touched[i] && board.at(c.row, c.col) == Floor &&
                wallsAround(board, c) > 0)
                candidates.push_back(i);
        }
        // The most walled-in first: the room is cut back from its edge.
        std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
            return wallsAround(board, cellAt(a)) > wallsAround(board, cellAt(b));
        });
        for (int i : candidates) {
            const Cell c = cellAt(i);
            // An earlier cut of this pass may have left it without a wall beside it, or the
            // solution found then may walk over it.
            if (wallsAround(board, c) == 0 || touchedBy(board, proof.steps)[i]) continue;
            Board next = board;
            next.set(c.row, c.col, Wall);
            const solver::SolveResult r = prove(next, options);
            if (r.status != SolveStatus::Solved || r.pushes != pushes) continue;
            if (freeAtFirst > criteria::BoxedInStart && freeAtStart(next) <= criteria::BoxedInStart)
                continue;
            if (walkBound(next) > walkAtFirst || !accept(next, r)) continue;
            board = next;
            proof = r;
            ++cut;
            cutSome = true;
        }
    }
    // Pockets the cuts closed off from the player are walled up too: nothing can reach them.
    const CellSet reachable = reachableFrom(board);
    for (int i = 0; i < PlayRows * PlayCols; ++i) {
        const Cell c = cellAt(i);
        if (cut > 0 && reachableAtFirst[i] && !reachable[i] && board.at(c.row, c.col) == Floor) {
            board.set(c.row, c.col, Wall);
            ++cut;
        }
    }
    return cut;
}

} // namespace

TrimResult trimLevel(const Board& levelBoard, const TrimOptions& options) {
    TrimResult out;
    out.board = levelBoard;
    const solver::SolveResult proof = prove(levelBoard, options);
    if (proof.status != SolveStatus::Solved) return out;
    out.proven = true;
    out.steps = proof.steps;
    out.pushes = proof.pushes;

    MeasureOptions measure;
    measure.timeLimitSeconds = options.timeLimitSeconds;
    measure.maxMemoryMB = options.maxMemoryMB;
    measure.strategies = false;
    const std::vector<KindBinding> before = options.keepBinding
                                                ? measureLevel(levelBoard, proof, measure).kinds
                                                : std::vector<KindBinding>{};
    // The kinds that bind less on a trimmed board than on the level.
    const auto weakened = [&](const Board& b, const solver::SolveResult& p,
                              const std::vector<std::string>& only) {
        std::string names;
        const SolutionShape shape = solutionShape(b, p.steps);
        for (const KindBinding& k : before) {
            if (!only.empty() && std::find(only.begin(), only.end(), k.kind) == only.end())
                continue;
            if (k.binds != Binding::Yes) continue;
            const KindBinding now = measureKind(b, p, shape, k.kind, measure);
            if (now.binds != Binding::Yes || (bindsHard(k) && !bindsHard(now)))
                names += (names.empty() ? "" : " ") + k.kind;
        }
        return names;
    };

    // First without watching the kinds (fast); where that weakens one, again with every cut
    // checked against the kinds weakened so far.
    std::vector<std::string> guard;
    for (int round = 0; round < 3; ++round) {
        Board board = levelBoard;
        solver::SolveResult at = proof;
        const int cut = cutUntouched(board, at, proof.pushes, options,
                                     [&](const Board& b, const solver::SolveResult& r) {
                                         return guard.empty() || weakened(b, r, guard).empty();
                                     });
        if (cut == 0) return out;
        const std::string weaker = options.keepBinding ? weakened(board, at, {}) : std::string();
        if (weaker.empty()) {
            out.board = board;
            out.steps = at.steps;
            out.cut = cut;
            return out;
        }
        out.weakened = weaker;
        for (std::size_t from = 0; from < weaker.size();) {
            const std::size_t end = std::min(weaker.find(' ', from), weaker.size());
            guard.push_back(weaker.substr(from, end - from));
            from = end + 1;
        }
    }
    out.kept = true;
    return out;
}

} // namespace quadrillo
