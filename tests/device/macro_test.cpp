// Graphics macro strings: moves, the B and N prefixes, absolute moves, colours and fills.
#include "device/Screen.h"
#include "screen_support.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

using test::consoleFont;
using test::drawnPixels;

// Checks that Screen::drawMacro interprets graphics macro strings. Each case places the pen and
// attribute with a first string, runs a second, and compares the drawn pixels and the pen
// afterwards. The tests cover plain and diagonal moves, B (move unseen) and N (draw, then return),
// absolute and signed M moves, colour changes, P fills bounded by an outline and clipped to the
// view, and the messages that end the program on bad input.
struct MacroCase {
    const char* macro;
    std::string pixels; // drawn pixels, starting with the pen at (10,10) in attribute 5
    int penX, penY;
};

TEST(Macro, MovesPrefixesAndDots) {
    // Pixel strings list row by row, then by column. In E2BG2H1, E2 draws 10,10 11,9 12,8, BG2
    // returns unseen to 10,10, and H1 adds 9,9, giving 12,8, then 9,9 11,9, then 10,10. In BRR0, B
    // covers one move only: the pen reaches 11,10 unseen and R0 plots a single dot.
    const std::vector<MacroCase> cases = {
        {"BF1", "", 11, 11},
        {"NL4", "6,10=5 7,10=5 8,10=5 9,10=5 10,10=5 ", 10, 10},
        {"BRR0", "11,10=5 ", 11, 10},
        {"U2", "10,8=5 10,9=5 10,10=5 ", 10, 8},
        {"R", "10,10=5 11,10=5 ", 11, 10},
        {"D0", "10,10=5 ", 10, 10},
        {"E2BG2H1", "12,8=5 9,9=5 11,9=5 10,10=5 ", 9, 9},
        {"BF2G", "12,12=5 11,13=5 ", 11, 13},
        {"BM3,4C2R1", "3,4=2 4,4=2 ", 4, 4},
        {"BM+2,-3R0", "12,7=5 ", 12, 7},
        {"C9BRNU1D1", "11,9=9 11,10=9 11,11=9 ", 11, 11},
        {"C40R0", "10,10=15 ", 10, 10},
    };
    for (const MacroCase& c : cases) {
        Screen screen(consoleFont());
        screen.drawMacro("BM10,10C5");
        screen.drawMacro(c.macro);
        EXPECT_EQ(drawnPixels(screen), c.pixels) << c.macro;
        EXPECT_EQ(screen.penX(), c.penX) << c.macro;
        EXPECT_EQ(screen.penY(), c.penY) << c.macro;
    }
}

TEST(Macro, PrefixesAreClearedAtTheStartOfEveryString) {
    Screen screen(consoleFont());
    screen.drawMacro("BM10,10C5");
    // A lone B with no move after it must not carry into the next call, so R1 draws.
    screen.drawMacro("B");
    screen.drawMacro("R1");
    EXPECT_EQ(screen.readPixel(11, 10), 5);
}

TEST(Macro, AbsoluteMovesIgnoreTheViewOriginButDrawingIsClipped) {
    Screen screen(consoleFont());
    screen.setView(102, 102, 113, 113);
    // readPixel is relative to the view's corner at 102,102, so BM102,102 puts the pen at view 0,0
    // and R5 colours view columns 0 to 5.
    screen.drawMacro("BM102,102C6R5");
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(screen.readPixel(x, 0), x <= 5 ? 6 : 0) << x;
    EXPECT_EQ(screen.penX(), 107);
    EXPECT_EQ(screen.drawingAttribute(), 6);
    // R10 runs from 110 to 120, but only columns up to 113 are drawn; 114 in page 0 stays blank.
    screen.drawMacro("BM110,104R10");
    EXPECT_EQ(screen.readPixel(11, 2), 6);
    EXPECT_EQ(screen.page(0)[104 * ScreenWidth + 114], 0);
    EXPECT_EQ(screen.penX(), 120) << "the pen goes on beyond the view";
}

TEST(Macro, FillInsideAnOutlineStopsAtIt) {
    Screen screen(consoleFont());
    screen.setView(102, 102, 113, 113);
    screen.drawBox(11, 11, 0, 0, 4);
    // The fill covers the whole 12 by 12 view, outline included, and nothing outside it such as
    // 101,101.
    screen.drawMacro("BF1P4,4");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(screen.readPixel(x, y), 4);
    EXPECT_EQ(screen.page(0)[101 * ScreenWidth + 101], 0);
}

TEST(Macro, FillSetsTheAttributeThatLaterMovesDrawIn) {
    Screen screen(consoleFont());
    screen.setView(102, 102, 113, 113);
    screen.drawBox(11, 11, 0, 0, 8);
    // BF1 leaves the pen at 1,1 inside the outline, so U draws from there up onto row 0.
    screen.drawMacro("BF1P7,8U");
    EXPECT_EQ(screen.readPixel(1, 0), 7) << "the U after P draws in 7 over the outline";
    EXPECT_EQ(screen.readPixel(5, 5), 7);
    EXPECT_EQ(screen.drawingAttribute(), 7);
}

TEST(Macro, OnlyFillsAndBlankMovesChangeOnlyTheRegionAndThePen) {
    Screen screen(consoleFont());
    screen.drawBox(0, 0, 10, 10, 15);
    screen.fillBox(20, 0, 30, 10, 3);
    screen.setPixel(5, 5, 0);
    // BD6 moves without drawing. Ending at row 11 shows the fill began at row 5, inside the
    // outline drawn in 15.
    screen.drawMacro("P8,15BD6");
    EXPECT_EQ(screen.readPixel(5, 5), 8);
    EXPECT_EQ(screen.readPixel(9, 9), 8);
    EXPECT_EQ(screen.readPixel(0, 0), 15);
    EXPECT_EQ(screen.readPixel(11, 5), 0);
    EXPECT_EQ(screen.readPixel(25, 5), 3);
    EXPECT_EQ(screen.penY(), 11);
}

TEST(Macro, FillWithThePenOutsideTheViewFillsNothing) {
    Screen screen(consoleFont());
    screen.setView(102, 102, 113, 113);
    // 50,50 lies outside the view, so P fills nothing but still sets attribute 4.
    screen.drawMacro("BM50,50P4,4");
    EXPECT_EQ(drawnPixels(screen), "");
    EXPECT_EQ(screen.drawingAttribute(), 4);
}

TEST(Macro, DotsContinueInTheAttributeThePreviousStringLeft) {
    Screen screen(consoleFont());
    screen.drawMacro("BM10,10C6R0");
    // The second string has no C, so R0 draws in the 6 left by the first.
    screen.drawMacro("BR4R0");
    EXPECT_EQ(screen.readPixel(14, 10), 6);
}

TEST(MacroDeath, BadCharactersAndMissingNumbersStopTheProgram) {
    Screen screen(consoleFont());
    // Each message names the whole macro and the character or argument at fault. Lowercase command
    // letters are rejected.
    EXPECT_DEATH(screen.drawMacro("R2X"), "drawMacro\\(\"R2X\"\\).*'X' is not a command");
    EXPECT_DEATH(screen.drawMacro("r2"), "'r' is not a command");
    EXPECT_DEATH(screen.drawMacro("P4"), "drawMacro\\(\"P4\"\\).*comma");
    EXPECT_DEATH(screen.drawMacro("P4;4"), "comma");
    EXPECT_DEATH(screen.drawMacro("C"), "C needs an attribute");
    EXPECT_DEATH(screen.drawMacro("M5"), "comma");
    EXPECT_DEATH(screen.drawMacro("R99999"), "number after R is too large");
}

} // namespace
} // namespace quadrillo
