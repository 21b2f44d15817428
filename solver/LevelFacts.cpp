// What a level holds that never changes: its blocks, crumbling floors, targets and push distances.
#include "solver/Search.h"

#include "core/CellFacts.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Replay.h"

#include <algorithm>
#include <array>

namespace quadrillo::solver {

namespace {

constexpr std::array<Direction, 4> Directions = {Direction::Up, Direction::Down, Direction::Left,
                                                 Direction::Right};

Direction opposite(Direction d) {
    switch (d) {
    case Direction::Up:
        return Direction::Down;
    case Direction::Down:
        return Direction::Up;
    case Direction::Left:
        return Direction::Right;
    default:
        return Direction::Left;
    }
}

// Every push a lone block could make on the board without blocks: from a cell, with the player
// behind it, to where the move rules bring it to rest. Other blocks, and crumbling floors that
// have become walls, can only take pushes away, so distances over these pushes never overstate.
struct PushGraph {
    std::vector<std::vector<int>> into; // into[cell]: the cells a push brings a block from
};

PushGraph pushGraph(const Board& base, bool refuseWrap) {
    PushGraph g;
    g.into.resize(CellCount);
    Board scratch = base;
    for (int from = 0; from < CellCount; ++from) {
        const Cell here = cellAt(from);
        const BlockCode under = base.at(here.row, here.col);
        // A block can only ever stand where it started or where one may come to rest.
        if (under != Floor && !isTarget(under)) continue;
        scratch.set(here.row, here.col, Block1); // the block itself stops a chain through its cell
        for (Direction d : Directions) {
            const Cell behind = stepFrom(here, opposite(d));
            if (refuseWrap && (crossesEdge(behind, d) || crossesEdge(here, d))) continue;
            // The player must be able to stand behind the block and step towards it.
            if (stepKind(scratch, behind, d) != StepKind::Push) continue;
            const BlockCode stand = base.at(behind.row, behind.col);
            if (stopsPlayer(stand)) continue;
            Cell rest;
            if (!pushDestination(scratch, here, d, rest)) continue;
            const int to = cellIndex(rest);
            auto& list = g.into[to];
            if (std::find(list.begin(), list.end(), from) == list.end()) list.push_back(from);
        }
        scratch.set(here.row, here.col, under);
    }
    return g;
}

// Fewest pushes from every cell to `goal`, walking the pushes backwards.
void pushesToward(const PushGraph& g, int goal, std::uint16_t* out) {
    std::fill(out, out + CellCount, Unreachable);
    std::vector<int> queue{goal};
    out[goal] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int to = queue[i];
        for (int from : g.into[to])
            if (out[from] == Unreachable) {
                out[from] = static_cast<std::uint16_t>(out[to] + 1);
                queue.push_back(from);
            }
    }
}

// The player's zones with a lone block on each cell, and the pushes from each side of it.
void studySides(LevelFacts& facts) {
    const Board& base = facts.base;
    // Steps the player can take on the board without blocks, both ways round.
    std::vector<std::vector<int>> linked(CellCount);
    for (int x = 0; x < CellCount; ++x)
        for (Direction d : Directions) {
            const Cell xc = cellAt(x);
            const BlockCode here = base.at(xc.row, xc.col);
            if (stopsPlayer(here)) continue; // the player never stands there
            if (stepKind(base, xc, d) != StepKind::Walk) continue;
            if (facts.refuseWrap && crossesEdge(xc, d)) continue;
            const int y = cellIndex(stepFrom(xc, d));
            linked[x].push_back(y);
            linked[y].push_back(x);
        }
    facts.zone.assign(static_cast<std::size_t>(CellCount) * CellCount, NoZone);
    std::vector<int> queue;
    for (int c = 0; c < CellCount; ++c) {
        std::uint16_t* zone = &facts.zone[static_cast<std::size_t>(c) * CellCount];
        std::uint16_t next = 0;
        for (int start = 0; start < CellCount; ++start) {
            if (start == c || zone[start] != NoZone) continue;
            const BlockCode code = base.at(cellAt(start).row, cellAt(start).col);
            if (stopsPlayer(code)) continue;
            zone[start] = next;
            queue.assign(1, start);
            for (std::size_t i = 0; i < queue.size(); ++i)
                for (int y : linked[queue[i]])
                    if (y != c && zone[y] == NoZone) {
                        zone[y] = next;
                        queue.push_back(y);
                    }
            ++next;
        }
    }

    // The pushes: a block on c pushed in direction d from the cell behind it comes to rest on
    // rest[c * 4 + d], the player then standing on c.
    facts.behind.assign(CellCount * 4, Unreachable);
    std::vector<int> rest(CellCount * 4, -1);
    Board scratch = base;
    for (int c = 0; c < CellCount; ++c) {
        const Cell here = cellAt(c);
        const BlockCode under = base.at(here.row, here.col);
        if (under != Floor && !isTarget(under)) continue;
        scratch.set(here.row, here.col, Block1);
        for (std::size_t d = 0; d < Directions.size(); ++d) {
            const Direction dir = Directions[d];
            const Cell from = stepFrom(here, opposite(dir));
            if (stepKind(scratch, from, dir) != StepKind::Push) continue;
            if (facts.refuseWrap && (crossesEdge(from, dir) || crossesEdge(here, dir))) continue;
            const int fromIndex = cellIndex(from);
            if (facts.zone[static_cast<std::size_t>(c) * CellCount +
                           static_cast<std::size_t>(fromIndex)] == NoZone)
                continue;
            Cell to;
            if (!pushDestination(scratch, here, dir, to)) continue;
            facts.behind[static_cast<std::size_t>(c) * 4 + d] =
                static_cast<std::uint16_t>(fromIndex);
            rest[static_cast<std::size_t>(c) * 4 + d] = cellIndex(to);
        }
        scratch.set(here.row, here.col, under);
    }
    // Which pushes can follow which: after the push (c, d) the block is on r and the player on
    // c; the push (r, e) follows when the player can walk from c to the cell behind r.
    std::vector<std::vector<int>> before(CellCount * 4);
    for (int n = 0; n < CellCount * 4; ++n) {
        const int r = rest[n];
        if (r < 0) continue;
        const std::uint16_t* zone = &facts.zone[static_cast<std::size_t>(r) * CellCount];
        const std::uint16_t mine = zone[n / 4];
        if (mine == NoZone) continue;
        for (int e = 0; e < 4; ++e) {
            const std::uint16_t b =
                facts.behind[static_cast<std::size_t>(r) * 4 + static_cast<std::size_t>(e)];
            if (b != Unreachable && zone[b] == mine) before[r * 4 + e].push_back(n);
        }
    }
    const std::size_t targetCount = facts.targets.size();
    facts.sideTo.assign(targetCount * CellCount * 4, Unreachable);
    std::vector<int> frontier;
    for (std::size_t t = 0; t < targetCount; ++t) {
        std::uint16_t* dist = &facts.sideTo[t * CellCount * 4];
        frontier.clear();
        for (int n = 0; n < CellCount * 4; ++n)
            if (rest[n] == facts.targets[t]) {
                dist[n] = 1;
                frontier.push_back(n);
            }
        for (std::size_t i = 0; i < frontier.size(); ++i)
            for (int m : before[frontier[i]])
                if (dist[m] == Unreachable) {
                    dist[m] = static_cast<std::uint16_t>(dist[frontier[i]] + 1);
                    frontier.push_back(m);
                }
    }
}

} // namespace

std::uint16_t LevelFacts::pushesWithPlayer(int kind, int target, int cell, int player) const {
    const std::uint16_t plain = pushes(kind, target, cell);
    if (plain == Unreachable || plain == 0 || zone.empty()) return plain;
    const std::uint16_t* zones = &zone[static_cast<std::size_t>(cell) * CellCount];
    const std::uint16_t mine = zones[player];
    std::uint16_t best = Unreachable;
    for (int d = 0; d < 4; ++d) {
        const std::uint16_t b =
            behind[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d)];
        if (b == Unreachable || zones[b] != mine) continue;
        best = std::min(best,
                        sideTo[static_cast<std::size_t>(target) * CellCount * 4 +
                               static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d)]);
    }
    return best;
}

bool studyLevel(const Board& levelBoard, LevelFacts& facts, bool refuseWrap) {
    Position start;
    if (!startPosition(start, levelBoard)) return false;
    studyPosition(start, facts, refuseWrap);
    return true;
}

void studyPosition(const Position& start, LevelFacts& facts, bool refuseWrap) {
    facts.start = start;
    facts.refuseWrap = refuseWrap;
    const Board& board = facts.start.board;
    facts.base = board;
    facts.startBlocks.clear();
    facts.crumbleBit.assign(CellCount, -1);
    facts.crumbleCount = 0;
    facts.targets.clear();
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        const BlockCode code = board.at(c.row, c.col);
        if (isBlock(code)) {
            const LiftEntry lifted = lift(code);
            facts.base.set(c.row, c.col, lifted.under);
            facts.startBlocks.push_back(static_cast<std::uint16_t>(i * 4 + kind(lifted.bare)));
        } else if (code == CrumblingFloor) {
            facts.crumbleBit[i] = facts.crumbleCount++;
        }
        if (isTarget(facts.base.at(c.row, c.col))) facts.targets.push_back(i);
    }

    const PushGraph graph = pushGraph(facts.base, refuseWrap);
    const std::size_t targetCount = facts.targets.size();
    std::vector<std::uint16_t> toTarget(targetCount * CellCount);
    for (std::size_t t = 0; t < targetCount; ++t)
        pushesToward(graph, facts.targets[t], &toTarget[t * CellCount]);
    for (int k = 0; k < 4; ++k) {
        facts.pushesTo[k].assign(targetCount * CellCount, Unreachable);
        facts.nearest[k].assign(CellCount, Unreachable);
        for (std::size_t t = 0; t < targetCount; ++t) {
            const Cell tc = cellAt(facts.targets[t]);
            if (!fits(facts.base.at(tc.row, tc.col), k)) continue;
            for (int cell = 0; cell < CellCount; ++cell) {
                const std::uint16_t n = toTarget[t * CellCount + static_cast<std::size_t>(cell)];
                facts.pushesTo[k][t * CellCount + static_cast<std::size_t>(cell)] = n;
                facts.nearest[k][cell] = std::min(facts.nearest[k][cell], n);
            }
        }
    }
    // A lone block's search is small, and these tables would cost more than they save there.
    facts.zone.clear();
    facts.sideTo.clear();
    facts.behind.clear();
    if (facts.startBlocks.size() >= 2) studySides(facts);
}

} // namespace quadrillo::solver
