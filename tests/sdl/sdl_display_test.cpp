// Where the picture lands in the window: 4:3, centred, and a sharp stage just large enough.
#include "device/sdl/SdlDisplay.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

TEST(SdlDisplayLayout, FourToThreeLetterboxedOverAWholeNumberStage) {
    struct Case {
        int windowW, windowH, sourceW, sourceH, maxTexture;
        SDL_Rect picture;
        int stageW, stageH;
    };
    // The picture is the largest centred 4:3 box in the window, and each stage side is the
    // smallest whole multiple of the source that covers the picture, axis by axis. For 1000x500, a
    // height of 500 gives a width of 666 at x=167; 666/320 and 500/200 round up to 3, giving
    // 960x600. Under a 1024 limit, the largest multiples that fit are taken instead: 3x320 and
    // 5x200.
    const std::vector<Case> cases = {
        {960, 720, 320, 200, 8192, {0, 0, 960, 720}, 960, 800},
        {1000, 500, 320, 200, 8192, {167, 0, 666, 500}, 960, 600},
        {1920, 1080, 320, 200, 8192, {240, 0, 1440, 1080}, 1600, 1200},
        {800, 1000, 320, 200, 8192, {0, 200, 800, 600}, 960, 600},
        {960, 720, 640, 200, 8192, {0, 0, 960, 720}, 1280, 800},       // the 80-column text
        {3840, 2160, 320, 200, 1024, {480, 0, 2880, 2160}, 960, 1000}, // a small texture limit
        {0, 0, 320, 200, 8192, {0, 0, 1, 1}, 320, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        // An empty window still gets a 1x1 picture and a stage the size of the source.
        DisplayLayout l = layoutFor(c.windowW, c.windowH, c.sourceW, c.sourceH, c.maxTexture);
        EXPECT_EQ(l.picture.x, c.picture.x);
        EXPECT_EQ(l.picture.y, c.picture.y);
        EXPECT_EQ(l.picture.w, c.picture.w);
        EXPECT_EQ(l.picture.h, c.picture.h);
        EXPECT_EQ(l.stageWidth, c.stageW);
        EXPECT_EQ(l.stageHeight, c.stageH);
    }
}

} // namespace
} // namespace quadrillo
