// The one-pass sharp scaler: whole blocks of source pixels, blends only where two blocks meet.
#include "device/sdl/SharpScale.h"

#include <gtest/gtest.h>

#include <string>

namespace quadrillo {
namespace {

TEST(SharpScale, WholeBlocksWithBlendsOnlyWhereTheyMeet) {
    const struct {
        int source, out;
        int blends; // output pixels that mix two source pixels
    } cases[] = {
        {320, 960, 0},   // three times: every pixel a source pixel
        {320, 320, 0},   // the same size
        {200, 720, 199}, // 3.6 times over a stage of 4: at most one blend per meeting
        {320, 800, 319}, // 2.5 times over a stage of 3
        {640, 960, 639}, // the 80-column text: 1.5 times over a stage of 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.out));
        const std::vector<ScaleStep> steps = sharpSteps(c.source, c.out);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.out));
        int blends = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const ScaleStep& s = steps[i];
            if (s.weight > 0) {
                ++blends;
                EXPECT_EQ(s.b, s.a + 1) << "a blend of neighbours at " << i;
            }
            if (i > 0) {
                EXPECT_GE(s.a, steps[i - 1].a) << "in order at " << i;
            }
        }
        EXPECT_LE(blends, c.blends);
        EXPECT_EQ(steps.front().a, 0);
        EXPECT_EQ(steps.back().weight == 0 ? steps.back().a : steps.back().b, c.source - 1);
    }
}

TEST(SharpScale, ScalesAStripedPictureAndFindsTheRowsThatShowASourceRow) {
    // Source 4x2: columns red, green, blue, white; the second row black.
    const std::vector<std::uint32_t> source = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                               0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    SharpScaler scaler;
    scaler.setSize(4, 2, 12, 5);
    std::vector<std::uint32_t> out(12 * 5, 0);
    scaler.scale(source.data(), 0, 5, out.data(), 12);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(out[x], source[x / 3]) << x;
    EXPECT_EQ(out[4 * 12], 0xFF000000u) << "the last row is the black source row";
    EXPECT_NE(out[2 * 12 + 1], 0xFF00FF00u) << "the middle row blends green and black";
    EXPECT_NE(out[2 * 12 + 1], 0xFF000000u);
    int first = 0, end = 0;
    scaler.outputRowsFor(1, 1, first, end);
    EXPECT_EQ(first, 2) << "the blended row shows the second source row too";
    EXPECT_EQ(end, 5);
}

} // namespace
} // namespace quadrillo
