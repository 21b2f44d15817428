// The reviewed sprite sheets of both editions, rendered again and compared pixel for pixel.
#include "tests/support/Golden.h"
#include "tools/sprite-sheet/SpriteSheet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quadrillo {
namespace {

// One edition's sheet: the mode to render, the edition name that appears in the test name, and the
// stored picture to compare with.
struct Golden {
    ColourMode mode;
    const char* edition; // the tool's --edition value
    const char* fixture; // under tests/golden/sprites
};

// Prints only the fixture name, so a failure says which picture differed.
void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.fixture;
}

class SpriteSheet : public testing::TestWithParam<Golden> {};

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteSheet,
                         testing::Values(Golden{ColourMode::Colour16, "16", "sprites16.png"},
                                         Golden{ColourMode::Colour4, "4", "sprites4.png"}),
                         [](const auto& info) {
                             // Instances are named Edition16 and Edition4.
                             return std::string("Edition") + info.param.edition;
                         });

TEST_P(SpriteSheet, MatchesTheReviewedPicture) {
    const Golden& g = GetParam();
    // Loaded once and shared by both instances.
    static const Font font = Font::loadDefault();
    const SheetImage sheet = renderSpriteSheet(font, g.mode);
    // Compares the rendered RGB pixels with the stored picture at sprites/<fixture>.
    test::expectGoldenPicture(sheet.rgb, sheet.width, sheet.height,
                              std::string("sprites/") + g.fixture);
}

} // namespace
} // namespace quadrillo
