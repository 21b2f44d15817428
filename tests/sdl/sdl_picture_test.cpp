// What the window shows, read back: the palette, the 4:3 letterbox, and sharp pixel columns.
#include "device/sdl/SdlDisplay.h"
#include "tests/support/Posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace quadrillo {
namespace {

class SdlPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        display_ = SdlDisplay::open("QUADRILLO", error);
        ASSERT_TRUE(display_) << error;
    }
    void TearDown() override {
        display_.reset();
        SDL_Quit();
    }

    // The window's pixels as 0xRRGGBB, after a present.
    std::vector<std::uint32_t> windowPixels(int& w, int& h) { return display_->readWindow(w, h); }

    Font font_;
    Screen screen_{font_};
    std::unique_ptr<SdlDisplay> display_;
};

TEST_F(SdlPicture, ThePageGoesThroughThePaletteSharpAndLetterboxed) {
    screen_.fillBox(0, 0, 159, 199, 4);
    screen_.fillBox(160, 0, 319, 199, 1);
    screen_.setPalette(1, 14);
    // Single-pixel columns: every other one white, in the middle of the red half.
    for (int x = 40; x < 120; x += 2)
        screen_.drawLine(x, 80, x, 120, 15);
    SDL_SetWindowSize(display_->window(), 960, 600);
    display_->invalidate();
    display_->present(screen_);

    int w = 0, h = 0;
    std::vector<std::uint32_t> px = windowPixels(w, h);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 600);
    auto at = [&](int x, int y) { return px[y * w + x]; };
    // 800x600 at 4:3, with black bars of 80 pixels on either side.
    EXPECT_EQ(at(40, 300), 0x000000u);
    EXPECT_EQ(at(919, 300), 0x000000u);
    EXPECT_EQ(at(82, 10), 0xAA0000u);
    EXPECT_EQ(at(877, 590), 0xFFFF55u) << "attribute 1 shows colour 14";
    // A source pixel is 2.5 window pixels wide: after the whole-number stage (3 across) only
    // the border pixel between two columns may be a blend, never the whole column.
    int pure = 0;
    for (int x = 80 + 40 * 5 / 2; x < 80 + 120 * 5 / 2; ++x) {
        std::uint32_t p = at(x, 300);
        if (p == 0xFFFFFFu || p == 0xAA0000u) ++pure;
    }
    EXPECT_GE(pure, 80 * 5 / 2 / 2) << "at least half the pixels unblended";
}

TEST_F(SdlPicture, TheTextScreenShowsEightyColumnsInLightGrey) {
    std::string fontError;
    std::optional<Font> font = Font::load(defaultFontFile(), fontError);
    ASSERT_TRUE(font) << fontError;
    Screen screen(*font);
    screen.setMode(Mode::Text80);
    screen.printText(std::string(80, 'H'), true);
    SDL_SetWindowSize(display_->window(), 640, 480);
    display_->invalidate();
    display_->present(screen);
    int w = 0, h = 0;
    std::vector<std::uint32_t> px = windowPixels(w, h);
    ASSERT_EQ(w, 640);
    // The first line is the top 8 of 200 rows (19 of 480 window rows); the 80th character
    // ends at the right edge of the window.
    auto greyIn = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (px[y * w + x] == 0xAAAAAAu) ++n;
        return n;
    };
    EXPECT_GT(greyIn(0, 0, 8, 19), 0);
    EXPECT_GT(greyIn(632, 0, 640, 19), 0);
    EXPECT_EQ(greyIn(0, 20, 640, 480), 0);
}

} // namespace
} // namespace quadrillo
