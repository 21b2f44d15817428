// Helpers for the screen tests: the console font once per program, and reading text back.
#pragma once

#include "device/Font.h"
#include "device/Screen.h"
#include "device/TextReadback.h"

#include <string>

namespace quadrillo::test {

inline const Font& consoleFont() {
    static const Font font = Font::loadDefault();
    return font;
}

// The characters printed in text row `row` from column `col` on, read back by matching every
// 8x8 cell (set pixels = non-zero attributes) against the font; '?' where nothing matches.
inline std::string textAt(const Screen& screen, int row, int col, int count) {
    return readTextCells(screen, row, col, count);
}

// Every pixel of the draw page that differs from attribute 0, as "x,y=a" in reading order.
inline std::string drawnPixels(const Screen& screen) {
    std::string out;
    const Screen::Page& page = screen.page(screen.drawPage());
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        if (page[i] != 0)
            out += std::to_string(i % ScreenWidth) + "," + std::to_string(i / ScreenWidth) + "=" +
                   std::to_string(page[i]) + " ";
    return out;
}

} // namespace quadrillo::test
