// Moves, pushes along arrows and Undo on a full board: how many the game core does per second.
#include "core/Counting.h"
#include "core/Moves.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace quadrillo {
namespace {

// A full 16 x 24 board: blocks of every kind, targets, arrows of every direction and floor,
// with no walls, so most moves step or push and some pushes ride the arrows.
Position busyBoard() {
    Position p;
    const BlockCode pattern[] = {Floor,   Block1,    Floor,   ArrowRight, Target2,   Floor,
                                 Block2,  ArrowDown, Floor,   TargetAny,  Block3,    Floor,
                                 ArrowUp, BlockAny,  Floor,   Target1,    ArrowLeft, Floor,
                                 16,      Floor,     Target3, Floor,      7};
    std::size_t i = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            p.board.set(r, c, pattern[i++ % std::size(pattern)]);
    p.player = {8, 12};
    p.board.set(8, 12, Floor);
    countBoard(p);
    resetHistory(p);
    return p;
}

// A fixed walk that wanders the board in every direction.
std::vector<Direction> walk(std::size_t n) {
    std::vector<Direction> moves;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        moves.push_back(static_cast<Direction>((x >> 16) % 4));
    }
    return moves;
}

// 200 moves and then Undo of every one that can be taken back: items are moves plus undos.
void BM_MovesAndUndos(benchmark::State& state) {
    const Position start = busyBoard();
    const std::vector<Direction> moves = walk(200);
    std::int64_t steps = 0;
    for (auto _ : state) {
        Position p = start;
        for (Direction d : moves) {
            const MoveResult r = movePlayer(p, d);
            if (r.kind != MoveResult::Kind::Nothing) recordMove(p);
            ++steps;
        }
        while (undoMove(p).undone)
            ++steps;
        benchmark::DoNotOptimize(p.board);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_MovesAndUndos);

// The longest walk a push can make: facing arrows that never let the block rest.
void BM_RefusedEndlessCarry(benchmark::State& state) {
    Position p;
    p.player = {9, 8};
    p.board.set(8, 8, Block1);
    p.board.set(7, 8, ArrowRight);
    p.board.set(7, 9, ArrowLeft);
    resetHistory(p);
    for (auto _ : state) {
        const MoveResult r = movePlayer(p, Direction::Up);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefusedEndlessCarry);

// A block carried up and down every column by arrows before it comes to rest in the last one.
void BM_LongCarryAndUndo(benchmark::State& state) {
    Position p;
    for (int c = 3; c <= PlayCols; ++c) {
        const bool down = (c - 3) % 2 == 0;
        for (int r = 1; r <= PlayRows; ++r) {
            const bool turn = down ? r == PlayRows : r == 1;
            p.board.set(r, c, turn ? ArrowRight : (down ? ArrowDown : ArrowUp));
        }
    }
    p.board.set(1, PlayCols, Floor); // where the block comes to rest
    p.board.set(1, 2, Block2);
    p.player = {1, 1};
    resetHistory(p);
    const Position start = p;
    for (auto _ : state) {
        p = start;
        const MoveResult r = movePlayer(p, Direction::Right);
        if (r.kind != MoveResult::Kind::Pushed) state.SkipWithError("the block did not travel");
        recordMove(p);
        benchmark::DoNotOptimize(undoMove(p));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LongCarryAndUndo);

} // namespace
} // namespace quadrillo
