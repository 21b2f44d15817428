// Text rows read back from the pixels, and the state block of the game.
#include "tools/harness/Readback.h"

#include "core/Counting.h"
#include "device/TextReadback.h"

namespace quadrillo::harness {

std::string readTextRow(const Screen& screen, int row) {
    return readTextCells(screen, row, 1, 40);
}

namespace {
void printGrid(std::ostream& out, const Board& board) {
    for (int r = 1; r <= PlayRows; ++r) {
        for (int c = 1; c <= PlayCols; ++c) {
            if (c > 1) out << ' ';
            out << board.at(r, c);
        }
        out << '\n';
    }
}
} // namespace

void printState(std::ostream& out, const Game& game) {
    const Position& p = game.position;
    out << "state\n";
    out << "screen " << game.waitingScreen << '\n';
    out << "level " << p.level << '\n';
    out << "blocks " << p.blockCount << '\n';
    out << "correct " << p.correctCount << '\n';
    out << "percent " << percentCorrect(p.blockCount, p.correctCount) << '\n';
    out << "player " << p.player.row << ' ' << p.player.col << '\n';
    out << "history " << p.history.pos << ' ' << p.history.count << '\n';
    out << "board\n";
    printGrid(out, p.board);
    out << "startboard\n";
    printGrid(out, p.startBoard);
    out << "end\n";
}

} // namespace quadrillo::harness
