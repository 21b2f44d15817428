// The reviewed sprite sheets of both editions, rendered again and compared pixel for pixel.
#include "device/headless/Png.h"
#include "tools/sprite-sheet/SpriteSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace quadrillo {
namespace {

struct Golden {
    ColourMode mode;
    const char* edition; // the tool's --edition value
    const char* fixture; // under tests/fixtures
};

void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.fixture;
}

class SpriteSheet : public testing::TestWithParam<Golden> {};

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteSheet,
                         testing::Values(Golden{ColourMode::Colour16, "16", "sprites16.png"},
                                         Golden{ColourMode::Colour4, "4", "sprites4.png"}),
                         [](const auto& info) {
                             return std::string("Edition") + info.param.edition;
                         });

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

TEST_P(SpriteSheet, MatchesTheReviewedPicture) {
    const Golden& g = GetParam();
    const std::string goldenPath =
        std::string(QUADRILLO_SOURCE_DIR) + "/tests/fixtures/" + g.fixture;
    const std::string actualPath = std::string(QUADRILLO_BINARY_DIR) + "/actual-" + g.fixture;
    const std::string refresh =
        std::string("after reviewing ") + actualPath +
        ", refresh the golden picture with: build/bin/quadrillo-sprite-sheet "
        "--edition " +
        g.edition + " tests/fixtures/" + g.fixture;

    static const Font font = Font::loadDefault();
    const SheetImage sheet = renderSpriteSheet(font, g.mode);

    int width = 0, height = 0;
    std::vector<std::uint32_t> golden;
    std::string error;
    ASSERT_TRUE(readPng(goldenPath, width, height, golden, error)) << error;

    auto keepActual = [&] {
        std::string writeError;
        if (!writePng(actualPath, sheet.width, sheet.height, sheet.rgb, writeError))
            ADD_FAILURE() << writeError;
    };
    if (width != sheet.width || height != sheet.height) {
        keepActual();
        FAIL() << "the sheet is " << sheet.width << "x" << sheet.height << ", the golden picture "
               << width << "x" << height << "; " << refresh;
    }
    for (std::size_t i = 0; i < golden.size(); ++i) {
        if ((golden[i] & 0xFFFFFF) == (sheet.rgb[i] & 0xFFFFFF)) continue;
        keepActual();
        FAIL() << "first differing pixel at x " << i % static_cast<std::size_t>(width) << ", y "
               << i / static_cast<std::size_t>(width) << ": golden " << hex(golden[i])
               << ", rendered " << hex(sheet.rgb[i]) << "; " << refresh;
    }
    std::remove(actualPath.c_str()); // a picture left by an earlier failure
}

} // namespace
} // namespace quadrillo
