// Text rows read back from the pixels, and the state block of the game.
#include "tools/harness/Readback.h"

#include "core/Counting.h"
#include "device/TextReadback.h"
#include "files/LevelSource.h"

namespace quadrillo::harness {

std::string readTextRow(const Screen& screen, int row) {
    return readTextCells(screen, row, 1, 40);
}

namespace {
// The play area in the level source's legend, one row a line; '!' for a code outside it.
void printGrid(std::ostream& out, const Board& board) {
    for (int r = 1; r <= PlayRows; ++r) {
        for (int c = 1; c <= PlayCols; ++c) {
            const char ch = codeChar(board.at(r, c));
            out << (ch != '\0' ? ch : '!');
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
