// The candidate generator: reverse moves from a solved room, then the solver's proof and a score.
#include "tools/levels/Generate.h"

#include "core/CellFacts.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Solver.h"
#include "tools/levels/Design.h"
#include "tools/levels/Facts.h"
#include "tools/levels/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quadrillo {

namespace {

struct Spot {
    int row = 0, col = 0;
};

Spot wrapped(int row, int col) {
    return {(row + PlayRows - 1) % PlayRows + 1, (col + PlayCols - 1) % PlayCols + 1};
}

constexpr int StepRow[4] = {-1, 1, 0, 0};
constexpr int StepCol[4] = {0, 0, -1, 1};
constexpr Direction Directions[4] = {Direction::Up, Direction::Down, Direction::Left,
                                     Direction::Right};
// Of every hundred pulls where one can go through arrows or over crumbling floor, about this
// many do.
constexpr int SpecialShare = 35;

// Cells the player may use while blocks are pulled at any time. The crumbling floor is crossed
// only once (CrumblingOpen below).
bool walkable(BlockCode code) {
    return canRest(code) || code == PlayerOnlyFloor || isArrow(code);
}

// Crumbling floor the pulls may still cross (once each: in the game it turns to wall behind the
// player), by cell; null where the pulls keep off it.
using CrumblingOpen = std::vector<char>;

std::size_t cellIndex(Spot s) {
    return static_cast<std::size_t>(s.row * (PlayCols + 1) + s.col);
}

bool passable(const Board& b, Spot s, const CrumblingOpen* crumbling) {
    const BlockCode code = b.at(s.row, s.col);
    return walkable(code) || (crumbling && code == CrumblingFloor && (*crumbling)[cellIndex(s)]);
}

// The player may step from x into y going d (no block in y, no arrow barring the way).
bool canStep(const Board& b, Spot x, Spot y, int d, const CrumblingOpen* crumbling = nullptr) {
    const BlockCode from = b.at(x.row, x.col), to = b.at(y.row, y.col);
    return passable(b, x, crumbling) && passable(b, y, crumbling) &&
           from != barringArrow(Directions[d]) && to != barringArrow(Directions[d]);
}

// Every cell from which the player can walk to `to`, over the crumbling floor still open when
// given; `next`, when given, holds for each cell found the next cell of its walk to `to`.
std::vector<Spot> cellsReaching(const Board& b, Spot to, const CrumblingOpen* crumbling = nullptr,
                                std::vector<Spot>* next = nullptr) {
    std::vector<Spot> seen{to};
    std::vector<bool> mark(static_cast<std::size_t>((PlayRows + 1) * (PlayCols + 1)), false);
    if (next) next->assign(mark.size(), Spot{});
    mark[cellIndex(to)] = true;
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (int d = 0; d < 4; ++d) {
            const Spot x = wrapped(seen[i].row - StepRow[d], seen[i].col - StepCol[d]);
            if (mark[cellIndex(x)] || !canStep(b, x, seen[i], d, crumbling)) continue;
            mark[cellIndex(x)] = true;
            if (next) (*next)[cellIndex(x)] = seen[i];
            seen.push_back(x);
        }
    return seen;
}

BlockCode blockFor(char ch) {
    switch (ch) {
    case '1':
        return Block1;
    case '2':
        return Block2;
    case '3':
        return Block3;
    default:
        return BlockAny;
    }
}

BlockCode targetFor(char ch) {
    switch (ch) {
    case 'b':
        return Target2;
    case 'c':
        return Target3;
    case '*':
        return TargetAny;
    default:
        return Target1;
    }
}

BlockCode underBlock(BlockCode code) {
    return isBlock(code) ? lift(code).under : code;
}

// Where a block pushed from `stand` going d comes to rest once the block at `rest` is gone:
// one step on, or further along arrows. False when the push would be refused.
bool landing(const Board& b, Spot stand, int d, Spot& rest) {
    Spot q = wrapped(stand.row + StepRow[d], stand.col + StepCol[d]);
    for (int n = 0; n <= PlayRows * PlayCols; ++n) {
        const BlockCode u = underBlock(b.at(q.row, q.col));
        if (u == barringArrow(Directions[d])) return false;
        if (canRest(u)) {
            rest = q;
            return true;
        }
        if (!isArrow(u)) return false;
        const Cell next =
            arrowStep({static_cast<std::int16_t>(q.row), static_cast<std::int16_t>(q.col)}, u);
        q = {next.row, next.col};
        if (q.row < 1 || q.row > PlayRows || q.col < 1 || q.col > PlayCols) return false;
    }
    return false;
}

// Pulls blocks away from where they stand, `pulls` reverse moves from the player's cell: of
// every hundred, about `sameBlockShare` go on with the block pulled last and up to
// `outwardShare` take a block further from where it began.
void pullBlocks(Board& b, Spot& player, int pulls, std::uint64_t& rng, int sameBlockShare,
                int outwardShare) {
    // Each reverse move undoes a push that the game itself would make: the block goes back to
    // the cell the player stood in, the player one step further back.
    struct Pull {
        Spot block, stand, back;
        Board before;
        bool special = false;       // carried by arrows, or the walk crosses crumbling floor
        std::vector<Spot> crumbles; // the crumbling floor its walk crosses
    };
    // Crumbling floor is crossed at most once over all the pulls: once crossed it counts as the
    // wall it becomes (the pulls run backwards, so it was a wall for every later move too).
    CrumblingOpen crumbling(static_cast<std::size_t>((PlayRows + 1) * (PlayCols + 1)), 0);
    bool anyCrumbling = false;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == CrumblingFloor) {
                crumbling[cellIndex({r, c})] = 1;
                anyCrumbling = true;
            }
    // Each block remembers its target, and the pulls favour taking a block further from it
    // and going on with the block pulled last, so the blocks travel instead of shuffling.
    std::vector<std::pair<Spot, Spot>> homes; // (where the block is, its target)
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (isBlock(b.at(r, c))) homes.push_back({{r, c}, {r, c}});
    const auto distance = [](Spot a, Spot z) {
        const int dr = std::abs(a.row - z.row), dc = std::abs(a.col - z.col);
        return std::min(dr, PlayRows - dr) + std::min(dc, PlayCols - dc);
    };
    Spot last{0, 0};
    for (int n = 0; n < pulls; ++n) {
        std::vector<Pull> pulls;
        std::vector<bool> plainReach(crumbling.size(), false);
        for (const Spot s : cellsReaching(b, player))
            plainReach[cellIndex(s)] = true;
        std::vector<Spot> next;
        const std::vector<Spot> reach =
            anyCrumbling ? cellsReaching(b, player, &crumbling, &next) : cellsReaching(b, player);
        for (const Spot s : reach) {
            if (!canRest(b.at(s.row, s.col))) continue;
            // The walk from s to the player, when it needs crumbling floor.
            std::vector<Spot> crumbles;
            if (!plainReach[cellIndex(s)])
                for (Spot w = s; !(w.row == player.row && w.col == player.col);
                     w = next[cellIndex(w)])
                    if (b.at(w.row, w.col) == CrumblingFloor) crumbles.push_back(w);
            for (int d = 0; d < 4; ++d) {
                const Spot back = wrapped(s.row - StepRow[d], s.col - StepCol[d]);
                Spot rest;
                if (!canStep(b, back, s, d) || !landing(b, s, d, rest)) continue;
                const BlockCode held = b.at(rest.row, rest.col);
                if (!isBlock(held)) continue;
                Pull p{rest, s, back, b, false, {}};
                const LiftEntry lifted = lift(held);
                p.before.set(rest.row, rest.col, lifted.under);
                p.before.set(s.row, s.col, place(b.at(s.row, s.col), kind(lifted.bare)));
                // The game must make exactly this push from the position before.
                Position check;
                check.board = p.before;
                check.player = {static_cast<std::int16_t>(back.row),
                                static_cast<std::int16_t>(back.col)};
                const MoveResult m = movePlayer(check, Directions[d]);
                if (m.kind != MoveResult::Kind::Pushed || !(check.board == b)) continue;
                const Spot oneOn = wrapped(s.row + StepRow[d], s.col + StepCol[d]);
                p.crumbles = crumbles;
                p.special = !crumbles.empty() || !(oneOn.row == rest.row && oneOn.col == rest.col);
                pulls.push_back(p);
            }
        }
        if (pulls.empty()) break;
        std::vector<std::size_t> outward, sameBlock, special;
        for (std::size_t i = 0; i < pulls.size(); ++i) {
            if (pulls[i].special) special.push_back(i);
            for (const auto& [at, home] : homes)
                if (at.row == pulls[i].block.row && at.col == pulls[i].block.col &&
                    distance(pulls[i].stand, home) > distance(at, home))
                    outward.push_back(i);
            if (pulls[i].block.row == last.row && pulls[i].block.col == last.col)
                sameBlock.push_back(i);
        }
        const int roll = randomBelow(rng, 100);
        const std::vector<std::size_t>* from = nullptr;
        // A pull through the room's special cells is taken whenever the draw allows: the
        // designs then lean on the arrows and the crumbling floor the room is drawn around.
        if (!special.empty() && randomBelow(rng, 100) < SpecialShare)
            from = &special;
        else if (roll < sameBlockShare && !sameBlock.empty())
            from = &sameBlock;
        else if (roll < outwardShare && !outward.empty())
            from = &outward;
        std::size_t pick = 0;
        if (from)
            pick = (*from)[randomBelow(rng, static_cast<int>(from->size()))];
        else
            pick = static_cast<std::size_t>(randomBelow(rng, static_cast<int>(pulls.size())));
        const Pull& p = pulls[pick];
        for (const Spot c : p.crumbles)
            crumbling[cellIndex(c)] = 0;
        for (auto& [at, home] : homes)
            if (at.row == p.block.row && at.col == p.block.col) at = p.stand;
        last = p.stand;
        b = p.before;
        player = p.back;
    }
}

// Where the pulls left the player on a cell that is no plain floor (a target, an arrow), the
// player starts instead on a floor cell from which it walks there. False when there is none.
bool standOnFloor(const Board& b, Spot& player, std::uint64_t& rng) {
    if (b.at(player.row, player.col) == Floor) return true;
    std::vector<Spot> floorNear;
    for (const Spot s : cellsReaching(b, player))
        if (b.at(s.row, s.col) == Floor) floorNear.push_back(s);
    if (floorNear.empty()) return false;
    player = floorNear[randomBelow(rng, static_cast<int>(floorNear.size()))];
    return true;
}

} // namespace

double candidateScore(int pushes, int blockChanges, std::uint64_t nodes) {
    return pushes + 2.0 * blockChanges + 3.0 * std::log2(1.0 + static_cast<double>(nodes));
}

bool scrambleRoom(const Board& room, const GenerateOptions& options, std::uint64_t& rng,
                  Board& out) {
    Board b;
    std::vector<Spot> floor;
    bool hasTargets = false;
    Spot fixedStart{0, 0};
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            BlockCode code = room.at(r, c);
            if (code == Start) fixedStart = {r, c};
            if (code == Start || (code >= 1 && code <= 3) || code == BlockAny) code = Floor;
            if ((code >= 4 && code <= 19) || isTarget(code)) hasTargets = true;
            if (code == Floor) floor.push_back({r, c});
            b.set(r, c, code);
        }
    if (!hasTargets) {
        if (floor.size() < static_cast<std::size_t>(options.targets) + 1 ||
            options.targetKinds.empty())
            return false;
        for (int t = 0; t < options.targets; ++t) {
            const int i = randomBelow(rng, static_cast<int>(floor.size()));
            const Spot s = floor[i];
            floor.erase(floor.begin() + i);
            b.set(s.row, s.col,
                  targetFor(options.targetKinds[randomBelow(
                      rng, static_cast<int>(options.targetKinds.size()))]));
        }
    }
    // Every bare target gets a block that fits it: the solved position.
    int blocks = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if (code >= 4 && code <= 19) ++blocks;
            if (!isTarget(code)) continue;
            BlockCode block = code == Target1 ? Block1 : code == Target2 ? Block2 : Block3;
            if (code == TargetAny)
                block = options.anyKinds.empty()
                            ? Block1
                            : blockFor(options.anyKinds[randomBelow(
                                  rng, static_cast<int>(options.anyKinds.size()))]);
            b.set(r, c, place(code, kind(block)));
            ++blocks;
        }
    if (blocks == 0) return false;

    std::vector<Spot> open;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == Floor) open.push_back({r, c});
    if (open.empty()) return false;
    Spot player = open[randomBelow(rng, static_cast<int>(open.size()))];

    pullBlocks(b, player, options.pulls, rng, 40, 85);

    // A room's own start cell is kept (the solver then finds whether the player can get to the
    // blocks from there, over crumbling floor for instance). Otherwise the player starts where
    // the pulls left it, or on a floor cell from which it walks there.
    if (fixedStart.row > 0) {
        if (b.at(fixedStart.row, fixedStart.col) != Floor) return false;
        player = fixedStart;
    } else if (!standOnFloor(b, player, rng)) {
        return false;
    }
    b.set(player.row, player.col, Start);
    out = b;
    return true;
}

bool pullFurther(Board& level, int pulls, std::uint64_t& rng) {
    Board b = level;
    Spot player{0, 0};
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (b.at(r, c) == Start) {
                player = {r, c};
                b.set(r, c, Floor);
            }
    if (player.row == 0) return false;
    pullBlocks(b, player, pulls, rng, 30, 30);
    if (!standOnFloor(b, player, rng)) return false;
    b.set(player.row, player.col, Start);
    if (b == level) return false;
    level = b;
    return true;
}

std::vector<Candidate> generateCandidates(const std::vector<SourceLevel>& rooms,
                                          const GenerateOptions& options,
                                          const std::function<void(const std::string&)>& log) {
    // One code path with the designer: its plain way keeps every proven scramble.
    DesignOptions plain;
    plain.scramble = options;
    plain.plain = true;
    plain.climb = 0;
    std::vector<Candidate> kept;
    for (const Design& d : designLevels(rooms, plain, log)) {
        Candidate c;
        c.room = d.room;
        c.attempt = d.attempt;
        c.board = d.board;
        c.steps = d.m.steps;
        c.moves = d.m.moves;
        c.pushes = d.m.pushes;
        c.blockChanges = d.m.blockChanges;
        c.nodes = d.m.nodes;
        c.score = d.score;
        kept.push_back(c);
    }
    return kept;
}

} // namespace quadrillo
