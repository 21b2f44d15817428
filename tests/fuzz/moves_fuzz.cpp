// Fuzzes play on any board: moves, pushes and Undo keep the counts true, and taking back every
// move returns the board and the player to the start.
#include "core/Counting.h"
#include "core/Moves.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

namespace {

// Every code the rules know, and some far outside them (a named file can hold any number).
BlockCode codeFor(std::uint8_t byte) {
    if (byte < 200) return static_cast<BlockCode>(byte % 40);
    if (byte == 255) return MissingCell;
    return static_cast<BlockCode>((static_cast<int>(byte) - 228) * 1200);
}

void checkCounts(const Position& p) {
    Position recount = p;
    countBoard(recount);
    if (recount.blockCount != p.blockCount || recount.correctCount != p.correctCount) std::abort();
    const int percent = percentCorrect(p.blockCount, p.correctCount);
    if (percent < 0 || percent > 100) std::abort();
    (void)isSolved(p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Cells = PlayRows * PlayCols;
    if (size < Cells + 2) return 0;
    Position p;
    for (std::size_t i = 0; i < Cells; ++i)
        p.board.set(static_cast<int>(i / PlayCols) + 1, static_cast<int>(i % PlayCols) + 1,
                    codeFor(data[i]));
    p.player.row = static_cast<std::int16_t>(data[Cells] % PlayRows + 1);
    p.player.col = static_cast<std::int16_t>(data[Cells + 1] % PlayCols + 1);
    countBoard(p);
    resetHistory(p);
    const Position start = p;

    int depth = 0, deepest = 0;
    for (std::size_t i = Cells + 2; i < size; ++i) {
        const int action = data[i] % 5;
        if (action < 4) {
            const Player before = p.player;
            movePlayer(p, static_cast<Direction>(action));
            if (!(p.player == before)) {
                recordMove(p);
                deepest = std::max(deepest, ++depth);
            }
        } else if (undoMove(p).undone) {
            --depth;
        }
        checkCounts(p);
    }
    while (undoMove(p).undone)
        checkCounts(p);
    // Undo reaches back 248 moves; a start on a wall comes back as crumbling floor.
    if (deepest < 240 && start.board.at(start.player.row, start.player.col) != Wall) {
        if (!(p.board == start.board) || !(p.player == start.player)) std::abort();
    }
    return 0;
}
