// The window through every change of size: full screen and back, a resize the game is not told
// of; each time the whole picture shows, letterboxed in what the window really shows.
//
// SDL's dummy video by default; QUADRILLO_TEST_VIDEO=x11 runs the same test in a real X window
// (ctest sdl.window_x11, under Xvfb without a window manager, where a full-screen request is
// never carried out and SDL is left believing the window covers the screen).
#include "device/sdl/SdlDisplay.h"
#include "tests/support/Posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quadrillo {
namespace {

// The corners of the page in four colours over a blue field, so that a picture cut off on any
// side, or placed anywhere but in the middle, shows.
struct Corner {
    int x, y, attribute;
    std::uint32_t rgb;
};
const Corner Corners[] = {
    {0, 0, 4, 0xAA0000},      // red, top left
    {312, 0, 2, 0x00AA00},    // green, top right
    {0, 192, 14, 0xFFFF55},   // yellow, bottom left
    {312, 192, 15, 0xFFFFFF}, // white, bottom right: where the status line ends
};

class SdlWindow : public ::testing::TestWithParam<SdlDisplay::Path> {
  protected:
    void SetUp() override {
        const char* video = std::getenv("QUADRILLO_TEST_VIDEO");
        setenv("SDL_VIDEODRIVER", video && *video ? video : "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (GetParam() == SdlDisplay::Path::Renderer)
            setenv("QUADRILLO_RENDERER", "software", 1);
        else
            unsetenv("QUADRILLO_RENDERER");
        std::string error;
        display_ = SdlDisplay::open("QUADRILLO", error);
        ASSERT_TRUE(display_) << error;
        ASSERT_EQ(display_->path(), GetParam());

        screen_.fillBox(0, 0, 319, 199, 1);
        for (const Corner& c : Corners)
            screen_.fillBox(c.x, c.y, c.x + 7, c.y + 7, c.attribute);
    }
    void TearDown() override {
        display_.reset();
        unsetenv("QUADRILLO_RENDERER");
        SDL_Quit();
    }

    // Lets the window system answer, as the game's loop would between two presents.
    static void settle() {
        for (int i = 0; i < 10; ++i) {
            SDL_PumpEvents();
            SDL_Delay(20);
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // What the window shows holds the whole 320x200 picture at 4:3, as large as it fits and
    // in the middle, with black bars beside it.
    void expectWholePicture(const char* when) {
        SCOPED_TRACE(when);
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = display_->readWindow(w, h);
        int dw = 0, dh = 0;
        display_->drawableSize(dw, dh);
        ASSERT_EQ(w, dw);
        ASSERT_EQ(h, dh);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect pic = layoutFor(w, h, ScreenWidth, ScreenHeight, 1 << 20).picture;
        EXPECT_TRUE(pic.w == w || pic.h == h) << "the picture fills one side of " << w << "x" << h;
        auto at = [&](int x, int y) { return px[y * w + x]; };
        for (const Corner& c : Corners) {
            // A point well inside the corner's 8x8 block, wherever the block lands.
            const int x = pic.x + (c.x + 4) * pic.w / ScreenWidth;
            const int y = pic.y + (c.y + 4) * pic.h / ScreenHeight;
            EXPECT_EQ(at(x, y), c.rgb)
                << "corner at " << c.x << "," << c.y << " in " << w << "x" << h;
        }
        EXPECT_EQ(at(pic.x + pic.w - 1, pic.y + pic.h - 1), 0xFFFFFFu) << "the last pixel shows";
        EXPECT_EQ(at(pic.x + pic.w / 2, pic.y + pic.h / 2), 0x0000AAu);
        if (pic.x > 0) {
            EXPECT_EQ(at(pic.x - 1, h / 2), 0u) << "a black bar on the left";
            EXPECT_EQ(at(pic.x + pic.w, h / 2), 0u) << "and on the right";
        }
        if (pic.y > 0) {
            EXPECT_EQ(at(w / 2, pic.y - 1), 0u) << "a black bar above";
        }
    }

    Font font_;
    Screen screen_{font_};
    std::unique_ptr<SdlDisplay> display_;
};

TEST_P(SdlWindow, TheWholePictureShowsAfterEveryChangeOfSize) {
    SDL_Window* window = display_->window();
    SDL_SetWindowSize(window, 960, 720);
    settle();
    display_->invalidate();
    ASSERT_TRUE(display_->present(screen_));
    expectWholePicture("a window of 960x720");

    display_->toggleFullscreen();
    settle();
    display_->present(screen_);
    expectWholePicture("full screen");

    display_->toggleFullscreen();
    settle();
    display_->present(screen_);
    expectWholePicture("back in the window");

    // Nobody tells the display of this one, and the picture is the one already shown: the next
    // present still draws it anew at the new size.
    SDL_SetWindowSize(window, 1000, 500);
    settle();
    EXPECT_TRUE(display_->present(screen_)) << "a new size is a new picture";
    expectWholePicture("1000x500, wider than 4:3");
    SDL_SetWindowSize(window, 640, 600);
    settle();
    display_->present(screen_);
    expectWholePicture("640x600, taller than 4:3");
    EXPECT_FALSE(display_->present(screen_)) << "the same picture at the same size is not sent";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SdlWindow,
                         ::testing::Values(SdlDisplay::Path::Surface, SdlDisplay::Path::Renderer),
                         [](const auto& info) {
                             return info.param == SdlDisplay::Path::Surface ? "Surface"
                                                                            : "Renderer";
                         });

} // namespace
} // namespace quadrillo
