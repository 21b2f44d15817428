// Helpers for the screen tests: the console font once per program, and reading text back.
#pragma once

#include "device/Font.h"
#include "device/Screen.h"

#include <string>

namespace quadrillo::test {

inline const Font& consoleFont() {
    static const Font font = Font::loadDefault();
    return font;
}

// The characters printed in text row `row` from column `col` on, read back by matching every
// 8x8 cell (set pixels = non-zero attributes) against the font; '?' where nothing matches.
inline std::string textAt(const Screen& screen, int row, int col, int count) {
    std::string out;
    const Screen::Page& page = screen.page(screen.drawPage());
    for (int c = col; c < col + count; ++c) {
        Glyph cell{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (page[static_cast<std::size_t>((8 * (row - 1) + y) * ScreenWidth + 8 * (c - 1) +
                                                  x)] != 0)
                    cell[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        char found = '?';
        for (int code = 32; code < 127; ++code)
            if (screen.fontGlyph(code) == cell) {
                found = static_cast<char>(code);
                break;
            }
        out += found;
    }
    return out;
}

// Every pixel of the draw page that differs from attribute 0, as "x,y=a" in reading order.
inline std::string drawnPixels(const Screen& screen) {
    std::string out;
    const Screen::Page& page = screen.page(screen.drawPage());
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        if (page[static_cast<std::size_t>(i)] != 0)
            out += std::to_string(i % ScreenWidth) + "," + std::to_string(i / ScreenWidth) + "=" +
                   std::to_string(page[static_cast<std::size_t>(i)]) + " ";
    return out;
}

} // namespace quadrillo::test
