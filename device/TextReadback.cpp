// Text read back from the pixels by matching every 8x8 cell against the font.
#include "device/TextReadback.h"

namespace quadrillo {

// Reads the draw page, not the shown one. Rows and columns count from 1, so row 2, column 3 starts
// at pixel (16, 8). Pixels off the screen stay unset, so a cell hanging over the edge is matched
// on its visible part alone.
std::string readTextCells(const Screen& screen, int row, int col, int count) {
    const Screen::Page& page = screen.page(screen.drawPage());
    std::string out;
    for (int c = col; c < col + count; ++c) {
        Glyph cell{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                int px = 8 * (c - 1) + x, py = 8 * (row - 1) + y;
                if (px < 0 || px >= ScreenWidth || py < 0 || py >= ScreenHeight) continue;
                if (page[py * ScreenWidth + px] != 0)
                    cell[y] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        char found = '?';
        // The codes are tried from 32 upward and the first glyph that matches exactly wins.
        for (int code = 32; code < 127 && found == '?'; ++code)
            if (screen.fontGlyph(code) == cell) found = static_cast<char>(code);
        out += found;
    }
    return out;
}

} // namespace quadrillo
