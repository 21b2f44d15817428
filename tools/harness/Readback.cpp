// Text rows read back from the pixels, and the state block of the game.
#include "tools/harness/Readback.h"

#include "core/Counting.h"

namespace quadrillo::harness {

std::string readTextRow(const Screen& screen, int row) {
    const Screen::Page& page = screen.page(screen.drawPage());
    std::string out;
    for (int col = 1; col <= 40; ++col) {
        Glyph cell{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int px = 8 * (col - 1) + x, py = 8 * (row - 1) + y;
                if (page[static_cast<std::size_t>(py * ScreenWidth + px)] != 0)
                    cell[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        char found = '?';
        if (cell == Glyph{}) {
            found = ' ';
        } else {
            for (int code = 33; code < 127; ++code)
                if (screen.fontGlyph(code) == cell) {
                    found = static_cast<char>(code);
                    break;
                }
        }
        out += found;
    }
    return out;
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
