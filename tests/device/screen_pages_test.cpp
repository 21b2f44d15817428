// The screen's pages, palette, modes and the version that tells the back ends to present.
#include "device/Screen.h"
#include "screen_support.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

using test::consoleFont;

// setPages takes the draw page first, then the shown page; drawing goes only to the draw page.
TEST(ScreenPages, SetPagesWithOnlyADrawPageShowsThatPageToo) {
    Screen screen(consoleFont());
    screen.setPages(1, 0);
    screen.setPixel(3, 3, 9);
    EXPECT_EQ(screen.page(1)[3 * ScreenWidth + 3], 9);
    EXPECT_EQ(screen.page(0)[3 * ScreenWidth + 3], 0);
    EXPECT_EQ(screen.shownPage(), 0);
    // Given a single page, setPages makes it both the draw page and the shown page.
    screen.setPages(1);
    EXPECT_EQ(screen.drawPage(), 1);
    EXPECT_EQ(screen.shownPage(), 1);
}

TEST(ScreenPages, CopyingToPageOneAndBackRestoresTheScreenExactly) {
    Screen screen(consoleFont());
    screen.fillBox(10, 10, 50, 40, 4);
    screen.printText("Level 7");
    Screen::Page saved = screen.page(0);
    // copyPage copies the first page over the second, printed text included, so the round trip
    // restores every pixel.
    screen.copyPage(0, 1);
    screen.fillBox(0, 0, 319, 199, 2);
    screen.setPixel(5, 5, 1);
    screen.copyPage(1, 0);
    EXPECT_EQ(screen.page(0), saved);
}

TEST(ScreenPages, VersionGrowsOnlyWhenWhatIsShownMayHaveChanged) {
    Screen screen(consoleFont());
    // Reports whether the version counter rose during one operation; back ends present a new frame
    // when it grows.
    auto grows = [&](auto&& operation) {
        std::uint64_t before = screen.version();
        operation();
        return screen.version() > before;
    };
    EXPECT_TRUE(grows([&] { screen.setPixel(1, 1, 3); }));
    EXPECT_TRUE(grows([&] { screen.printText("x"); }));
    EXPECT_TRUE(grows([&] { screen.setPalette(3, 0); }));
    EXPECT_TRUE(grows([&] { screen.setMode(Mode::Colour16); }));
    EXPECT_FALSE(grows([&] { screen.setPages(1, 0); })) << "the shown page stays 0";
    EXPECT_FALSE(grows([&] { screen.fillBox(0, 0, 9, 9, 5); })) << "drawing on the hidden page";
    // Macro drawing on the hidden page 1 also leaves the version unchanged.
    EXPECT_FALSE(grows([&] { screen.drawMacro("C4R9D9"); }));
    EXPECT_FALSE(grows([&] { (void)screen.readPixel(1, 1); }));
    // Showing page 1 changes what is shown.
    EXPECT_TRUE(grows([&] { screen.setPages(1); }));
    EXPECT_TRUE(grows([&] { screen.drawMacro("C4R9"); }));
    // Copying into page 1, which is now shown, grows the version; copying into the hidden page 0
    // does not.
    EXPECT_TRUE(grows([&] { screen.copyPage(0, 1); }));
    EXPECT_FALSE(grows([&] { screen.copyPage(1, 0); }));
}

TEST(ScreenPalette, SixteenColourEntriesRecolourWhatIsAlreadyDrawn) {
    Screen screen(consoleFont());
    for (int a = 0; a < 16; ++a)
        EXPECT_EQ(screen.colourOf(a), a);
    screen.fillBox(0, 0, 9, 9, 5);
    // Changing an entry recolours pixels already in attribute 5 without redrawing them.
    screen.setPalette(5, 0);
    EXPECT_EQ(screen.colourOf(5), 0);
    std::vector<std::uint32_t> rgb(ScreenWidth * ScreenHeight);
    screen.shownToRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0x000000u) << "attribute 5 is invisible without being redrawn";
    screen.setPalette(5, 5);
    // With these arguments every value carries 0xff in its top byte: attribute 5 gives 0xffaa00aa,
    // and the black pixel at x 10, just right of the box, gives 0xff000000.
    screen.shownToRgb(rgb.data(), ScreenWidth, 0xff000000u);
    EXPECT_EQ(rgb[0], 0xffaa00aau);
    EXPECT_EQ(rgb[10], 0xff000000u);
    screen.setMode(Mode::Colour16);
    EXPECT_EQ(screen.colourOf(5), 5) << "setMode restores the palette";
}

TEST(ScreenPalette, FourColourModeHasOneSettableBackgroundAndThreeFixedColours) {
    Screen screen(consoleFont());
    screen.setMode(Mode::Colour4);
    EXPECT_EQ(screen.colourOf(0), 0);
    // Attributes 1-3 map to the fixed colours 11, 13 and 15.
    EXPECT_EQ(screen.colourOf(1), 11);
    EXPECT_EQ(screen.colourOf(2), 13);
    EXPECT_EQ(screen.colourOf(3), 15);
    screen.setPalette(0, 8);
    screen.setPalette(2, 4); // ignored: only the background can be set
    EXPECT_EQ(screen.colourOf(0), 8);
    EXPECT_EQ(screen.colourOf(2), 13);
    // Entry 0 now shows colour 8, whose RGB value is 0x555555.
    EXPECT_EQ(screen.rgbOf(0), 0x555555u);
    // setMode restores entry 0 to colour 0 even when the mode stays the same.
    screen.setMode(Mode::Colour4);
    EXPECT_EQ(screen.colourOf(0), 0);
}

TEST(ScreenPalette, ModeResetsPagesViewPenAndText) {
    Screen screen(consoleFont());
    screen.setPages(1, 1);
    screen.setView(10, 10, 20, 20);
    screen.setTextColour(4);
    screen.locateText(9, 9);
    screen.setPixel(1, 1, 3);
    screen.setMode(Mode::Colour16);
    EXPECT_EQ(screen.drawPage(), 0);
    EXPECT_EQ(screen.shownPage(), 0);
    EXPECT_EQ(screen.penX(), 160);
    EXPECT_EQ(screen.penY(), 100);
    EXPECT_EQ(screen.foreground(), 15);
    EXPECT_EQ(screen.drawingAttribute(), 15);
    EXPECT_EQ(screen.textRow(), 1);
    EXPECT_EQ(screen.textCol(), 1);
    // The pixel set on page 1 through the view, at absolute (11,11), was cleared by setMode.
    EXPECT_EQ(screen.page(1)[11 * ScreenWidth + 11], 0);
    screen.setPixel(0, 0, 2);
    EXPECT_EQ(screen.page(0)[0], 2) << "the view is the whole screen again";
}

TEST(ScreenPaletteDeath, OutOfRangeEntriesAndPagesStopTheProgram) {
    Screen screen(consoleFont());
    // Entries and colours both run from 0 to 15, and the message quotes the call's arguments.
    EXPECT_DEATH(screen.setPalette(16, 0), "setPalette\\(16, 0\\)");
    EXPECT_DEATH(screen.setPalette(3, 16), "setPalette\\(3, 16\\)");
    EXPECT_DEATH(screen.setPalette(-1, 2), "setPalette");
    EXPECT_DEATH(screen.setPages(2), "setPages.*page 2");
    // In four-colour mode, colours run 0-3 and page 1 is refused.
    screen.setMode(Mode::Colour4);
    EXPECT_DEATH(screen.setPalette(0, 99), "setPalette");
    EXPECT_DEATH(screen.copyPage(0, 1), "copyPage.*page 1");
}

} // namespace
} // namespace quadrillo
