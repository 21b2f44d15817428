// Capturing rectangles of the screen and putting them back with each rule.
#include "device/Screen.h"
#include "screen_support.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

using test::consoleFont;

// Builds a sprite of width by height pixels, one byte per pixel, all set to the given attribute.
Sprite solid(int width, int height, int attribute) {
    return Sprite{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width * height),
                                            static_cast<std::uint8_t>(attribute))};
}

TEST(ScreenSprite, CaptureInsideTheViewAndPutElsewhereReproducesTheCell) {
    Screen screen(consoleFont());
    screen.setView(102, 102, 113, 113);
    screen.drawBox(11, 11, 0, 0, 12);
    screen.drawMacro("BF1P4,12");
    screen.setPixel(3, 5, 9);
    // The corners are view-relative, so this captures absolute 102-113; the pen moves to the
    // second corner, absolute (113,113).
    Sprite cell = screen.captureSprite(0, 0, 11, 11);
    EXPECT_EQ(screen.penX(), 113);
    EXPECT_EQ(screen.penY(), 113);
    ASSERT_EQ(cell.width, 12);
    ASSERT_EQ(cell.height, 12);
    EXPECT_EQ(cell.at(0, 0), 12);
    EXPECT_EQ(cell.at(3, 5), 9);
    // The macro left attribute 4 inside the outline.
    EXPECT_EQ(cell.at(6, 6), 4);

    screen.resetView();
    screen.putSprite(40, 20, cell, PutRule::PutCopy);
    // The pen goes to the sprite's top-left corner.
    EXPECT_EQ(screen.penX(), 40);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(screen.readPixel(40 + x, 20 + y), screen.readPixel(102 + x, 102 + y));

    // Corners in either order give the same picture.
    Sprite reversed = screen.captureSprite(113, 113, 102, 102);
    EXPECT_EQ(reversed.pixels, cell.pixels);
}

TEST(ScreenSprite, CaptureMayReachBeyondTheViewButStaysOnTheScreen) {
    Screen screen(consoleFont());
    screen.setPixel(114, 102, 7); // outside the view set below
    screen.setView(102, 102, 113, 113);
    // Relative column 12 is absolute 114, outside the view; the capture may still read it because
    // it is on the screen.
    Sprite s = screen.captureSprite(12, 0, 12, 0);
    EXPECT_EQ(s.at(0, 0), 7);
}

struct RuleCase {
    PutRule rule;
    // In 16 colours, 6 is 0110 and 10 is 1010: OR gives 1110 = 14, AND gives 0010 = 2 and XOR
    // gives 1100 = 12. PutInverse writes 15 - 6 = 9 without regard to the screen.
    int result16; // sprite 6 over screen 10
    // In 4 colours, 3 is 11 and 2 is 10: OR gives 3, AND gives 2, XOR gives 1, and PutInverse
    // gives 3 - 3 = 0.
    int result4;  // sprite 3 over screen 2
};

TEST(ScreenSprite, EveryRuleCombinesSpriteAndScreenPixels) {
    for (const RuleCase& c : {RuleCase{PutRule::PutOr, 14, 3}, RuleCase{PutRule::PutAnd, 2, 2},
                              RuleCase{PutRule::PutInverse, 9, 0}, RuleCase{PutRule::PutCopy, 6, 3},
                              RuleCase{PutRule::PutXor, 12, 1}}) {
        Screen screen(consoleFont());
        screen.fillBox(0, 0, 3, 3, 10);
        screen.putSprite(1, 1, solid(2, 2, 6), c.rule);
        EXPECT_EQ(screen.readPixel(1, 1), c.result16) << static_cast<int>(c.rule);
        EXPECT_EQ(screen.readPixel(2, 2), c.result16) << static_cast<int>(c.rule);
        EXPECT_EQ(screen.readPixel(3, 3), 10) << "outside the sprite";

        screen.setMode(Mode::Colour4);
        screen.fillBox(0, 0, 3, 3, 2);
        screen.putSprite(1, 1, solid(2, 2, 3), c.rule);
        EXPECT_EQ(screen.readPixel(1, 1), c.result4) << static_cast<int>(c.rule);
    }
}

TEST(ScreenSprite, XorTwiceRestoresTheBackground) {
    Screen screen(consoleFont());
    Sprite s{12, 12, {}};
    for (int i = 0; i < 144; ++i)
        s.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 16));
    screen.fillBox(0, 0, 40, 40, 3);
    screen.drawLine(0, 5, 40, 30, 9);
    Screen::Page before = screen.page(0);
    // With no rule given, the put changes the page. The PutXor put below restores it, so the
    // default rule combines pixels like XOR.
    screen.putSprite(10, 10, s);
    EXPECT_NE(screen.page(0), before);
    screen.putSprite(10, 10, s, PutRule::PutXor);
    EXPECT_EQ(screen.page(0), before);
}

TEST(ScreenSpriteDeath, SpritesThatDoNotFitAndCapturesOffTheScreenStopTheProgram) {
    Screen screen(consoleFont());
    Sprite cell = solid(12, 12, 5);
    // 309 + 12 = 321, which passes the screen's 320 columns.
    EXPECT_DEATH(screen.putSprite(309, 0, cell), "putSprite\\(309, 0\\).*12x12.*view");
    EXPECT_DEATH(screen.putSprite(-1, 0, cell), "putSprite");
    EXPECT_DEATH(screen.putSprite(0, 0, Sprite{}), "putSprite.*no picture");
    // Three pixels for a 12x12 sprite count as no picture, just like an empty sprite.
    EXPECT_DEATH(screen.putSprite(0, 0, Sprite{12, 12, {1, 2, 3}}), "putSprite.*no picture");
    // Column 320 is one past the screen's last column, 319.
    EXPECT_DEATH(screen.captureSprite(310, 190, 320, 199), "captureSprite");
    screen.setView(102, 102, 113, 113);
    // Relative x 1 places the sprite at absolute 103-114, one past the view's right edge at 113.
    EXPECT_DEATH(screen.putSprite(1, 0, cell),
                 "does not fit in the view \\(102,102\\)-\\(113,113\\)");
    EXPECT_DEATH(
        screen.captureSprite(0, 0, 300, 11),
        "captureSprite\\(0, 0, 300, 11\\).*\\(102,102\\)-\\(402,113\\) is not on the screen");
    // Relative x 0 gives absolute 102-113, exactly the view.
    screen.putSprite(0, 0, cell); // fits exactly
    EXPECT_EQ(screen.readPixel(11, 11), 5);
}

} // namespace
} // namespace quadrillo
