// The solver against a plain search of every step on small boards full of the game's mechanics.
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>

namespace quadrillo::solver {
namespace {

// The fewest pushes that solve the level, found by trying every step from every position the
// game's own moves reach (walks cost nothing, pushes one); -1 when none does, -2 when there
// were too many positions to look at them all.
int fewestPushesByEveryStep(const Board& level) {
    Position start;
    if (!startPosition(start, level)) return -1;
    struct Place {
        Board board;
        Player player;
    };
    auto key = [](const Place& p) {
        std::string k;
        // Only the rows of the room can change.
        k.reserve(5 * PlayCols + 2);
        for (int r = 3; r <= 7; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                k.push_back(static_cast<char>(p.board.at(r, c)));
        k.push_back(static_cast<char>(p.player.row));
        k.push_back(static_cast<char>(p.player.col));
        return k;
    };
    const Place first{start.board, start.player};
    std::unordered_map<std::string, int> best{{key(first), 0}};
    std::deque<std::pair<Place, int>> queue{{first, 0}};
    Position p;
    while (!queue.empty()) {
        const auto [place, pushes] = queue.front();
        queue.pop_front();
        if (best[key(place)] < pushes) continue;
        p.board = place.board;
        p.player = place.player;
        countBoard(p);
        if (isSolved(p)) return pushes;
        for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            p.board = place.board;
            p.player = place.player;
            const MoveResult move = movePlayer(p, d);
            if (move.kind == MoveResult::Kind::Nothing) continue;
            const bool pushed = move.kind == MoveResult::Kind::Pushed;
            const int cost = pushes + (pushed ? 1 : 0);
            const Place next{p.board, p.player};
            const std::string k = key(next);
            auto it = best.find(k);
            if (it != best.end() && it->second <= cost) continue;
            if (best.size() > 10000) return -2;
            best[k] = cost;
            if (pushed)
                queue.emplace_back(next, cost);
            else
                queue.emplace_front(next, cost);
        }
    }
    return -1;
}

// A small room (sometimes across the left and right edges, so that it wraps) with arrows,
// crumbling and player-only floor, hidden walls, code 38, blocks and targets of every kind.
Board randomRoom(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Board b;
    b.fill(Wall);
    const bool wraps = pick(3) == 0;
    const int firstCol = wraps ? 22 : 3;
    std::vector<Cell> cells;
    for (int r = 3; r <= 7; ++r)
        for (int i = 0; i < 6; ++i) {
            const Cell c{static_cast<std::int16_t>(r),
                         static_cast<std::int16_t>((firstCol + i - 1) % PlayCols + 1)};
            cells.push_back(c);
            const BlockCode scenery[] = {
                Floor,       Floor,          Floor,          Floor,           Floor,
                Floor,       Floor,          Floor,          Floor,           Floor,
                Wall,        Wall,           ArrowUp,        ArrowDown,       ArrowLeft,
                ArrowRight,  CrumblingFloor, CrumblingFloor, PlayerOnlyFloor, HiddenWall,
                ArrowNowhere};
            b.set(c.row, c.col, scenery[pick(static_cast<int>(std::size(scenery)))]);
        }
    std::shuffle(cells.begin(), cells.end(), random);
    // Each block with a target it fits, most of the time of its own kind.
    const BlockCode blocks[] = {Block1, Block1, Block2, Block3, BlockAny};
    const BlockCode ownTarget[] = {Target1, Target1, Target2, Target3, Target2};
    const int count = 1 + pick(2);
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        const int k = pick(5);
        const Cell c = cells[next++];
        b.set(c.row, c.col, blocks[k]);
        const Cell t = cells[next++];
        b.set(t.row, t.col, pick(3) == 0 ? TargetAny : ownTarget[k]);
    }
    const Cell s = cells[next];
    b.set(s.row, s.col, Start);
    return b;
}

TEST(SolverAgainstEveryStep, SameFewestPushesOnRandomRooms) {
    std::mt19937 random(4242);
    int compared = 0, solvable = 0;
    for (int n = 0; n < 150; ++n) {
        const Board board = randomRoom(random);
        const int expected = fewestPushesByEveryStep(board);
        if (expected == -2) continue;
        SolveOptions options;
        options.optimal = true;
        options.timeLimitSeconds = 30;
        const SolveResult r = solveLevel(board, options);
        SCOPED_TRACE("room " + std::to_string(n));
        ++compared;
        if (expected < 0) {
            EXPECT_EQ(r.status, SolveStatus::Unsolvable);
            continue;
        }
        ++solvable;
        ASSERT_EQ(r.status, SolveStatus::Solved);
        EXPECT_EQ(r.pushes, expected) << r.steps;
        // The fast search need not be shortest, but it must find an answer as well.
        options.optimal = false;
        EXPECT_EQ(solveLevel(board, options).status, SolveStatus::Solved);
    }
    // The rooms must really test something: most are compared, and many can be solved.
    EXPECT_GT(compared, 120);
    EXPECT_GE(solvable, 20) << solvable << " of " << compared;
}

} // namespace
} // namespace quadrillo::solver
