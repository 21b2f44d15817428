// The playing position made from a level's board as read.
#include "core/LevelStart.h"

#include "core/Counting.h"
#include "core/Moves.h"

namespace quadrillo {

bool startPosition(Position& p, const Board& asRead) {
    const Board read = asRead; // asRead may be one of p's own grids
    bool found = false;
    p.startBoard.copyPlayArea(read);
    p.board.copyPlayArea(read);
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = read.at(r, c);
            if (code == Start) {
                p.player.row = static_cast<std::int16_t>(r);
                p.player.col = static_cast<std::int16_t>(c);
                found = true;
            }
            p.board.set(r, c, playedCode(code));
        }
    countBoard(p);
    resetHistory(p);
    return found;
}

} // namespace quadrillo
