// The status line: the level, the blocks and the share of them that stand right.
#include "presentation/StatusLine.h"

#include "core/Counting.h"

#include <string>

namespace quadrillo {

void drawStatusLine(Screen& screen, const Position& p) {
    // The last two characters of the level number with a leading blank: 7 gives " 7", 100 "00".
    std::string level = (p.level >= 0 ? " " : "") + std::to_string(p.level);
    level = level.substr(level.size() - 2);
    screen.locateText(25, 4);
    screen.printFormatted(" Level \\\\,### blocks,###% correct",
                          {level, static_cast<int>(p.blockCount),
                           static_cast<int>(percentCorrect(p.blockCount, p.correctCount))});
}

void printRow25(Screen& screen, int col, const char* text, int padTo) {
    screen.locateText(25, col);
    screen.printText(text);
    screen.tabTo(padTo);
}

} // namespace quadrillo
