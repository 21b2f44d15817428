// What a level holds that never changes: its blocks, crumbling floors, targets and push distances.
#include "solver/Search.h"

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

bool isTarget(BlockCode code) {
    return code >= Target1 && code <= TargetAny;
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
            if (stand == Wall || stand == HiddenWall) continue;
            Cell rest;
            if (!pushDestination(scratch, here, d, rest)) continue;
            const int to = cellIndex(rest);
            auto& list = g.into[static_cast<std::size_t>(to)];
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
        for (int from : g.into[static_cast<std::size_t>(to)])
            if (out[from] == Unreachable) {
                out[from] = static_cast<std::uint16_t>(out[to] + 1);
                queue.push_back(from);
            }
    }
}

} // namespace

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
            facts.crumbleBit[static_cast<std::size_t>(i)] = facts.crumbleCount++;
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
                facts.nearest[k][static_cast<std::size_t>(cell)] =
                    std::min(facts.nearest[k][static_cast<std::size_t>(cell)], n);
            }
        }
    }
}

} // namespace quadrillo::solver
