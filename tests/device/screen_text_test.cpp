// The screen's text: 8x8 cells in the foreground, the cursor, tabs, formatted fields, 80 columns.
#include "device/Screen.h"
#include "screen_support.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

using test::consoleFont;
using test::textAt;

TEST(ScreenText, CharactersReplaceTheirWholeCellAndIgnoreTheView) {
    Screen screen(consoleFont());
    screen.fillBox(0, 0, 319, 15, 6);
    screen.setView(100, 100, 110, 110);
    screen.setTextColour(4);
    screen.locateText(2, 3);
    // Row 2, column 3 is the cell at x 16-23, y 8-15. Text ignores the view set above and draws on
    // page 0 anyway.
    screen.printText(" A");
    // The blank cleared its cell (x 16-23, y 8-15) to 0; the A is drawn in 4 on 0.
    for (int y = 8; y < 16; ++y)
        for (int x = 16; x < 24; ++x)
            EXPECT_EQ(screen.page(0)[y * ScreenWidth + x], 0);
    EXPECT_EQ(textAt(screen, 2, 3, 2), " A");
    int fourInA = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 24; x < 32; ++x) {
            int a = screen.page(0)[y * ScreenWidth + x];
            EXPECT_TRUE(a == 0 || a == 4);
            fourInA += a == 4;
        }
    // More than 10 pixels in attribute 4 shows that a glyph was drawn, without depending on its
    // exact shape.
    EXPECT_GT(fourInA, 10);
    EXPECT_EQ(screen.page(0)[8 * ScreenWidth + 32], 6) << "the next cell is untouched";
    EXPECT_EQ(screen.textRow(), 2);
    // Two characters move the cursor from column 3 to column 5.
    EXPECT_EQ(screen.textCol(), 5);
}

TEST(ScreenText, CursorWrapsAfterColumnFortyAndLineEndsGoToColumnOne) {
    Screen screen(consoleFont());
    screen.locateText(3, 39);
    // a and b fill columns 39 and 40; c wraps to row 4, column 1, leaving the cursor at column 2.
    screen.printText("abc");
    EXPECT_EQ(textAt(screen, 3, 39, 2), "ab");
    EXPECT_EQ(textAt(screen, 4, 1, 1), "c");
    EXPECT_EQ(screen.textCol(), 2);
    // The second argument ends the line, moving the cursor to column 1 of the next row.
    screen.printText("d", true);
    EXPECT_EQ(screen.textRow(), 5);
    EXPECT_EQ(screen.textCol(), 1);

    // Exactly forty characters and a line end move down one row, not two.
    screen.locateText(6, 1);
    // Forty characters reach the last column, and the line end then moves the cursor down just one
    // row, to row 7.
    screen.printText(std::string(40, 'x'), true);
    EXPECT_EQ(screen.textRow(), 7);
    EXPECT_EQ(screen.textCol(), 1);
}

TEST(ScreenText, FillingRowTwentyFiveToTheLastColumnDoesNotScroll) {
    Screen screen(consoleFont());
    screen.locateText(24, 1);
    // Row 24 is filled first, so any scroll would show as its 'bbb' moving up.
    screen.printText(std::string(40, 'b'));
    screen.locateText(25, 1);
    // 10 + 30 = 40 characters fill row 25 up to its last column.
    screen.printText("Disk error" + std::string(30, ' '));
    EXPECT_EQ(textAt(screen, 24, 1, 3), "bbb");
    EXPECT_EQ(textAt(screen, 25, 1, 4), "Disk");
}

TEST(ScreenText, LineEndsAtTheFootOfTheWindowScrollRowsOneToTwentyFour) {
    Screen screen(consoleFont());
    screen.locateText(1, 1);
    screen.printText("top");
    screen.locateText(24, 1);
    screen.printText("foot");
    screen.locateText(25, 1);
    screen.printText("status");
    EXPECT_EQ(screen.textRow(), 25) << "no line end: the status row never scrolls";
    EXPECT_EQ(textAt(screen, 24, 1, 4), "foot");
    screen.locateText(24, 10);
    // A line end on row 24, the foot of the window, scrolls rows 1-24 up by one. 'top' is lost and
    // 'foot' moves to row 23, while row 25 stays as it was.
    screen.printText("!", true);
    EXPECT_EQ(textAt(screen, 1, 1, 3), "   ");
    EXPECT_EQ(textAt(screen, 23, 1, 4), "foot");
    EXPECT_EQ(textAt(screen, 24, 1, 4), "    ");
    EXPECT_EQ(textAt(screen, 25, 1, 6), "status");
    EXPECT_EQ(screen.textRow(), 24);
}

TEST(ScreenText, TabToPadsWithBlanksOrStartsANewLineFirst) {
    Screen screen(consoleFont());
    // The background of 3 shows that tab padding writes blank cells rather than only moving the
    // cursor.
    screen.fillBox(0, 0, 319, 31, 3);
    screen.locateText(1, 1);
    screen.printText("ab");
    // From column 3, blanks fill columns 3-5.
    screen.tabTo(6);
    EXPECT_EQ(screen.textCol(), 6);
    EXPECT_EQ(textAt(screen, 1, 1, 5), "ab   ");
    // Column 2 is behind the cursor at column 6, so a new line starts and column 1 is padded with
    // one blank.
    screen.tabTo(2);
    EXPECT_EQ(screen.textRow(), 2);
    EXPECT_EQ(screen.textCol(), 2);
    EXPECT_EQ(textAt(screen, 2, 1, 1), " ");
}

struct FormatCase {
    std::string templ;
    std::vector<FormatValue> values;
    std::string expected;
};

TEST(ScreenText, PrintFormattedFillsNumberAndStringFields) {
    const std::vector<FormatCase> cases = {
        {" Level \\\\,### blocks,###% correct",
         {" 7", 42, 100},
         " Level  7, 42 blocks,100% correct"},
        {"  Level \\\\,### blocks,###% correct",
         {"12", 7, 57.14},
         "  Level 12,  7 blocks, 57% correct"},
        {"Construction,### blocks,###% correct", {0, 0}, "Construction,  0 blocks,  0% correct"},
        {"Construction,### blocks,###% correct",
         {1000, 99.5},
         "Construction,%1000 blocks,100% correct"},
        {"[\\\\]", {"abc"}, "[ab]"},
        {"[\\\\]", {"a"}, "[a ]"},
        {"[\\  \\]", {"abcdef"}, "[abcd]"},
        {"[#]", {-3}, "[%-3]"},
        {"[##] and [##]", {5}, "[ 5] and ["},
        {"a\\b", {}, "a\\b"},
    };
    for (const FormatCase& c : cases) {
        Screen screen(consoleFont());
        screen.locateText(25, 1);
        screen.printFormatted(c.templ, c.values);
        EXPECT_EQ(textAt(screen, 25, 1, static_cast<int>(c.expected.size())), c.expected)
            << c.templ;
        // No line end is added, so the cursor stays on row 25, just past the output.
        EXPECT_EQ(screen.textRow(), 25) << c.templ;
        EXPECT_EQ(screen.textCol(), 1 + static_cast<int>(c.expected.size())) << c.templ;
    }
}

TEST(ScreenText, ANumberFarTooWideForItsFieldIsPrintedWholeOverTwoRows) {
    Screen screen(consoleFont());
    // The double nearest 1e50 has 51 digits; with the "%" they fill row 1 and 12 columns of row 2.
    const std::string whole = "%100000000000000007629769841091887003294964970946560";
    screen.printFormatted("#", {1e50});
    EXPECT_EQ(textAt(screen, 1, 1, 40), whole.substr(0, 40));
    EXPECT_EQ(textAt(screen, 2, 1, 12), whole.substr(40));
    EXPECT_EQ(screen.textRow(), 2);
    EXPECT_EQ(screen.textCol(), 13);
}

TEST(ScreenTextDeath, BadTextArgumentsStopTheProgram) {
    Screen screen(consoleFont());
    // In the 40-column modes, rows run 1-25 and columns 1-40.
    EXPECT_DEATH(screen.locateText(26, 1), "locateText\\(26, 1\\)");
    EXPECT_DEATH(screen.locateText(1, 41), "locateText\\(1, 41\\)");
    EXPECT_DEATH(screen.tabTo(0), "tabTo");
    // A number field given a string is an error; the string is not converted.
    EXPECT_DEATH(screen.printFormatted("###", {"xy"}), "printFormatted.*string for a number field");
}

TEST(ScreenText, EightyColumnModeKeepsThePrintedLines) {
    Screen screen(consoleFont());
    screen.setMode(Mode::Text80);
    // Text without a line end continues the same stored line.
    screen.printText("Thank you ");
    screen.printText("for playing", true);
    screen.printText("Bye");
    EXPECT_EQ(screen.textModeLines(), (std::vector<std::string>{"Thank you for playing", "Bye"}));
    screen.locateText(1, 80); // 80 columns are valid here
    screen.setMode(Mode::Colour16);
    // Leaving the 80-column mode discards the stored lines.
    EXPECT_TRUE(screen.textModeLines().empty());
}

} // namespace
} // namespace quadrillo
