// The sprite recipes: pictures that depend on the order of the recipes, the arrows, the blink,
// the composed cell pictures and the device state the build leaves behind.
#include "presentation/CellDrawing.h"
#include "presentation/SpriteSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

// Loads the default font once, on first call; every Screen in these tests is built from this one
// object.
const Font& font() {
    static const Font f = Font::loadDefault();
    return f;
}

struct Built {
    // The members are initialised before the body runs, so the screen mode is set before
    // buildSprites draws; the sprites are built in the mode that matches the edition.
    explicit Built(ColourMode mode) : screen(font()), mode(mode) {
        screen.setMode(mode == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
        buildSprites(screen, mode, sprites);
    }
    Screen screen;
    ColourMode mode;
    SpriteSet sprites;
};

// Both statics are declared on every call, so the first call builds both editions. Later tests
// read the state each build left behind on its own screen, so nothing may draw on these screens;
// the const return helps keep that rule.
const Built& built(ColourMode mode) {
    static const Built b16(ColourMode::Colour16);
    static const Built b4(ColourMode::Colour4);
    return mode == ColourMode::Colour16 ? b16 : b4;
}

// Prints the sprite as one hex digit per pixel, row by row, after a leading newline so that it
// starts on its own line in a failure message. Pixel values must be 0-15; for example, a row
// holding 0, 3 and 15 prints as "03f".
std::string show(const Sprite& s) {
    std::string out = "\n";
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x)
            out += "0123456789abcdef"[s.at(x, y)];
        out += '\n';
    }
    return out;
}

} // namespace

// Any mode other than Colour16 is named "4"; the name is used both in test names and in printed
// parameters.
const char* editionName(ColourMode mode) {
    return mode == ColourMode::Colour16 ? "16" : "4";
}

namespace {} // namespace

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter, for
// example "edition 16", instead of raw bytes.
void PrintTo(ColourMode mode, std::ostream* os) {
    *os << "edition " << editionName(mode);
}

namespace {

class BothEditions : public testing::TestWithParam<ColourMode> {};
// The lambda names each instance "Colour16" or "Colour4"; gtest needs these names to be
// identifiers.
INSTANTIATE_TEST_SUITE_P(Sprites, BothEditions,
                         testing::Values(ColourMode::Colour16, ColourMode::Colour4),
                         [](const auto& info) {
                             return std::string("Colour") + editionName(info.param);
                         });

TEST(Sprites16, SparkleIsTheSmallCrossAndThePageIsClearedAfterIt) {
    const Built& b = built(ColourMode::Colour16);
    const Sprite& s = b.sprites.sparkle;
    ASSERT_EQ(s.width, 7);
    ASSERT_EQ(s.height, 7);
    // Brightness along each arm of the cross, from the tip to the centre and out again.
    const int arm[7] = {3, 7, 15, 15, 15, 7, 3};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // Row 3 takes arm[x] and column 3 takes arm[y]; the centre (3,3) goes through the
            // first branch and gets arm[3] = 15. For example, (1,3) expects 7, (3,0) expects 3 and
            // (1,1) expects 0.
            const int expected = y == 3 ? arm[x] : x == 3 ? arm[y] : 0;
            EXPECT_EQ(s.at(x, y), expected) << "(" << x << "," << y << ")" << show(s);
        }
    // Walks the 7x7 corner of page 0: i % 7 is the column and i / 7 the row, with rows ScreenWidth
    // apart. For example, i = 8 is offset 1 + ScreenWidth, which is pixel (1,1).
    for (int i = 0; i < 7 * 7; ++i)
        ASSERT_EQ(b.screen.page(0)[i % 7 + (i / 7) * ScreenWidth], 0);
}

// Recipes that do not begin by clearing the cell keep part of the picture before them.
TEST(Sprites16, RecipesThatDrawOverKeepThePreviousPicture) {
    const SpriteSet& sp = built(ColourMode::Colour16).sprites;
    struct Case {
        const char* name;
        const Sprite& before;
        const Sprite& after;
        int x, y; // a pixel the later recipe does not touch
    };
    const Case cases[] = {
        {"fish over the water", sp.wall[4], sp.wallAlt[4], 0, 0},
        {"pillar over the fish", sp.wallAlt[4], sp.wall[5], 10, 5},
        {"planks over the pillar", sp.wall[5], sp.wall[6], 1, 1},
        {"crosses over the second planks", sp.wallAlt[6], sp.wall[7], 1, 0},
    };
    // The pixel must be non-zero before, or a cleared cell would pass too. It must be equal after,
    // so it was kept. The whole pictures must still differ, so the later recipe is not just a
    // copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.before.at(c.x, c.y), 0);
        EXPECT_EQ(c.after.at(c.x, c.y), c.before.at(c.x, c.y)) << show(c.before) << show(c.after);
        EXPECT_NE(c.after.pixels, c.before.pixels);
    }
}

// A block fills its whole frame whatever the cell held, so it does not depend on the recipe
// before it.
TEST(Sprites16, BlocksAreFilledFrames) {
    const SpriteSet& sp = built(ColourMode::Colour16).sprites;
    struct Case {
        const Sprite& block;
        int frame, inside;
    };
    const Case cases[] = {{sp.block1, 12, 4}, {sp.block2, 10, 2}, {sp.block3, 11, 3}};
    for (const Case& c : cases)
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // The one-pixel border of the 12x12 sprite holds the frame colour and everything
                // else holds the inside colour. For block2, (0,5) must be 10 and (5,5) must be 2.
                const bool edge = x == 0 || y == 0 || x == 11 || y == 11;
                ASSERT_EQ(c.block.at(x, y), edge ? c.frame : c.inside) << show(c.block);
            }
}

// The crescent is ORed over the crosses; where that gives white inside x 2-7, y 2-8 it is yellow.
TEST(Sprites16, SecondPictureOfStyle7IsTheYellowCrescentOverTheCrosses) {
    const SpriteSet& sp = built(ColourMode::Colour16).sprites;
    const Sprite& crosses = sp.wall[7];
    const Sprite& alt = sp.wallAlt[7];
    const std::string pictures = show(crosses) + show(alt);
    EXPECT_EQ(crosses.at(3, 3), 11);
    EXPECT_EQ(alt.at(3, 3), 14) << pictures;
    int crescentPixels = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const int w = crosses.at(x, y), a = alt.at(x, y);
            // Inside this box the test requires yellow where the OR would give white.
            const bool region = x >= 2 && x <= 7 && y >= 2 && y <= 8;
            if (region) {
                EXPECT_NE(a, 15) << "(" << x << "," << y << ")" << pictures;
            }
            // Pixels that are unchanged are the crosses showing through; only changed pixels count
            // as crescent.
            if (a == w) continue;
            ++crescentPixels;
            // The crescent may reach x 1 and x 9, one column wider on each side than the region.
            EXPECT_TRUE(x >= 1 && x <= 9 && y >= 2 && y <= 8)
                << "crescent outside its place at (" << x << "," << y << ")" << pictures;
            // The crescent value is ORed into the crosses. At (3,3) the crosses hold 11, and 11 |
            // 14 = 15, which is white inside the region, so 14 is expected there. This matches the
            // checks on 11 and 14 above.
            const bool ored = a == (w | 14);
            const bool whiteTurnedYellow = region && (w | 14) == 15 && a == 14;
            EXPECT_TRUE(ored || whiteTurnedYellow) << "(" << x << "," << y << ")" << pictures;
        }
    // At least 16 changed pixels, so the crescent was really drawn and is not a few stray pixels.
    EXPECT_GT(crescentPixels, 15) << pictures;
}

// The blink redraws only the eyes and the mouth, starting from the corner the capture left.
TEST_P(BothEditions, PlayerBlinkChangesOnlyTheEyesAndTheMouth) {
    const SpriteSet& sp = built(GetParam()).sprites;
    const Sprite& a = sp.playerA;
    const Sprite& b = sp.playerB;
    bool eyes = false, mouth = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            // The eye box (y 1-5) and the mouth box (y 6-9) do not overlap, so each changed pixel
            // counts toward exactly one of them.
            const bool inEyes = x >= 3 && x <= 8 && y >= 1 && y <= 5;
            const bool inMouth = x >= 1 && x <= 10 && y >= 6 && y <= 9;
            EXPECT_TRUE(inEyes || inMouth) << "(" << x << "," << y << ")" << show(a) << show(b);
            eyes |= inEyes;
            mouth |= inMouth;
        }
    // Both areas must change; a blink that touched only one of them fails.
    EXPECT_TRUE(eyes && mouth) << show(a) << show(b);
}

// The arrows keep the font's glyph exactly; left and right are up and down mirrored on the
// main diagonal, and the mirrored capture's last column lies outside the view, never drawn.
TEST_P(BothEditions, ArrowsAreTheGlyphsAndTheirMirrorImages) {
    const Built& b = built(GetParam());
    const SpriteSet& sp = b.sprites;
    // The value each set bit of the glyph becomes in this edition; clear bits stay 0.
    const int attribute = GetParam() == ColourMode::Colour16 ? 5 : 2;
    struct Case {
        int glyph;
        const Sprite& upright;
        const Sprite& mirrored;
    };
    // Glyph 24 is drawn as up and mirrored as left; glyph 25 is drawn as down and mirrored as
    // right.
    const Case cases[] = {{24, sp.arrowUp, sp.arrowLeft}, {25, sp.arrowDown, sp.arrowRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE("glyph " + std::to_string(c.glyph));
        const Glyph& g = b.screen.fontGlyph(c.glyph);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // The 8x8 glyph sits at offset (2,2) in the 12x12 cell.
                const bool inGlyph = x >= 2 && x <= 9 && y >= 2 && y <= 9;
                // Bit 0x80 is the leftmost pixel: x = 2 tests 0x80 and x = 9 tests 0x01. The &&
                // stops before g[y - 2] outside the box, so the row index stays within 0-7.
                const bool set = inGlyph && (g[y - 2] & (0x80 >> (x - 2)));
                ASSERT_EQ(c.upright.at(x, y), set ? attribute : 0) << show(c.upright);
                // Reading the mirrored sprite at (y,x) transposes it, so it must equal the upright
                // sprite at (x,y).
                ASSERT_EQ(c.mirrored.at(y, x), c.upright.at(x, y))
                    << show(c.upright) << show(c.mirrored);
            }
        // Column 11 is the transpose of the upright sprite's row 11, which lies outside the glyph
        // box, so it must be empty.
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(c.mirrored.at(11, y), 0);
    }
}

TEST(Sprites4, OneWallPictureForEveryStyle) {
    const SpriteSet& sp = built(ColourMode::Colour4).sprites;
    // In the four-colour build every style, in both the plain and the alternate picture, has
    // exactly the pixels of wall[1].
    for (int style = 1; style <= 7; ++style) {
        EXPECT_EQ(sp.wallSprite(style).pixels, sp.wall[1].pixels);
        EXPECT_EQ(sp.wallAltSprite(style).pixels, sp.wall[1].pixels);
    }
    // The dotted rows: 0111 repeated on rows 0, 4, 8 and 1101 repeated on rows 2, 6, 10.
    for (int x = 0; x < 12; ++x) {
        // Row 4 follows the 0111 pattern (0 where x % 4 == 0), row 6 follows 1101 (0 where x % 4
        // == 2), and the row between them is empty.
        EXPECT_EQ(sp.wall[1].at(x, 4), x % 4 == 0 ? 0 : 1) << show(sp.wall[1]);
        EXPECT_EQ(sp.wall[1].at(x, 6), x % 4 == 2 ? 0 : 1) << show(sp.wall[1]);
        EXPECT_EQ(sp.wall[1].at(x, 5), 0);
    }
}

// The 16-colour build draws on page 1 while page 0 keeps showing the title.
TEST(Sprites16, BoardSpritesAreDrawnOutOfSight) {
    // Uses a fresh screen rather than the shared build, because this test checks the pages that
    // the board build alone leaves behind.
    Screen screen(font());
    screen.setMode(Mode::Colour16);
    screen.fillBox(100, 100, 130, 130, 9); // over the drawing cell
    // Copies page 0, with the filled box, before the build so any change to it can be seen.
    const Screen::Page title = screen.page(0);
    SpriteSet sp;
    buildBoardSprites(screen, ColourMode::Colour16, sp);
    EXPECT_TRUE(screen.page(0) == title);
    // The build must leave drawing on page 1 and showing page 0.
    EXPECT_EQ(screen.drawPage(), 1);
    EXPECT_EQ(screen.shownPage(), 0);
}

// Afterwards the view is the whole screen again, with absolute coordinates.
TEST_P(BothEditions, BuildLeavesTheViewReset) {
    Screen screen(font());
    screen.setMode(GetParam() == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
    SpriteSet sp;
    buildSprites(screen, GetParam(), sp);
    // The two corners land on the first and last pixel of the draw page only if the view covers
    // the whole screen without an offset. A leftover view origin or clip would move these pixels
    // or drop them.
    screen.setPixel(0, 0, 1);
    screen.setPixel(319, 199, 1);
    EXPECT_EQ(screen.page(screen.drawPage())[0], 1);
    EXPECT_EQ(screen.page(screen.drawPage())[ScreenWidth * ScreenHeight - 1], 1);
}

// What the cell drawing puts for each code, on a cleared cell of a page of its own.
Sprite cellPicture(ColourMode mode, BlockCode code, std::optional<CellLook> look = {}) {
    const Built& b = built(mode);
    Screen screen(font());
    screen.setMode(mode == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
    drawCodePicture(screen, look ? *look : CellLook{b.sprites, mode}, code, 40, 24);
    return screen.captureSprite(40, 24, 51, 35);
}

// Pointers to members, so the table names sprites without an instance; each test applies them to
// its own edition's set with .*.
struct Pair {
    Sprite SpriteSet::*block;
    Sprite SpriteSet::*target;
    bool correct;
};

// Block and target of the codes 4-19, and whether the block stands correctly.
const Pair OnTarget[16] = {
    {&SpriteSet::block1, &SpriteSet::target1, true},     // 4
    {&SpriteSet::block2, &SpriteSet::target2, true},     // 5
    {&SpriteSet::block3, &SpriteSet::target3, true},     // 6
    {&SpriteSet::block1, &SpriteSet::targetAny, true},   // 7
    {&SpriteSet::block2, &SpriteSet::targetAny, true},   // 8
    {&SpriteSet::block3, &SpriteSet::targetAny, true},   // 9
    {&SpriteSet::blockAny, &SpriteSet::targetAny, true}, // 10
    {&SpriteSet::blockAny, &SpriteSet::target1, true},   // 11
    {&SpriteSet::blockAny, &SpriteSet::target2, true},   // 12
    {&SpriteSet::blockAny, &SpriteSet::target3, true},   // 13
    {&SpriteSet::block1, &SpriteSet::target2, false},    // 14
    {&SpriteSet::block1, &SpriteSet::target3, false},    // 15
    {&SpriteSet::block2, &SpriteSet::target1, false},    // 16
    {&SpriteSet::block2, &SpriteSet::target3, false},    // 17
    {&SpriteSet::block3, &SpriteSet::target1, false},    // 18
    {&SpriteSet::block3, &SpriteSet::target2, false},    // 19
};

TEST_P(BothEditions, BlockOnTargetIsBlockCutToTheCrossThenTargetThenMark) {
    const ColourMode mode = GetParam();
    const SpriteSet& sp = built(mode).sprites;
    for (BlockCode code = 4; code <= 19; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Codes 4-19 map to entries 0-15.
        const Pair& p = OnTarget[code - 4];
        const Sprite& block = sp.*p.block;
        const Sprite& target = sp.*p.target;
        const Sprite picture = cellPicture(mode, code);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Only the 16-colour edition cuts the block to the cross.
                const bool outsideCross =
                    (x < 4 || x > 7) && (y < 4 || y > 7) && (x < 2 || x > 9 || y < 2 || y > 9);
                // The parts are layered by XOR: block (cut to the cross in the 16-colour edition),
                // then target, then the correct mark when the block fits the target.
                int expected = (mode == ColourMode::Colour16 && outsideCross) ? 0 : block.at(x, y);
                expected ^= target.at(x, y);
                if (p.correct) expected ^= sp.correctMark.at(x, y);
                ASSERT_EQ(picture.at(x, y), expected)
                    << "(" << x << "," << y << ")" << show(picture);
            }
    }
}

TEST_P(BothEditions, EveryCodeShowsItsOneSpriteOrNothing) {
    const ColourMode mode = GetParam();
    const SpriteSet& sp = built(mode).sprites;
    const struct {
        BlockCode code;
        const Sprite* sprite;
    } cases[] = {{Block1, &sp.block1},         {Block2, &sp.block2},
                 {Block3, &sp.block3},         {BlockAny, &sp.blockAny},
                 {Target1, &sp.target1},       {Target2, &sp.target2},
                 {Target3, &sp.target3},       {TargetAny, &sp.targetAny},
                 {Wall, &sp.wallSprite(1)},    {WallAlt, &sp.wallAltSprite(1)},
                 {Start, &sp.playerA},         {CrumblingFloor, &sp.studs},
                 {PlayerOnlyFloor, &sp.studs}, {ArrowUp, &sp.arrowUp},
                 {ArrowDown, &sp.arrowDown},   {ArrowLeft, &sp.arrowLeft},
                 {ArrowRight, &sp.arrowRight}};
    for (const auto& c : cases)
        EXPECT_EQ(cellPicture(mode, c.code).pixels, c.sprite->pixels) << "code " << c.code;
    // A 12x12 picture that is all zero, meaning the code draws nothing.
    const std::vector<std::uint8_t> empty(144, 0);
    for (BlockCode code : {Floor, BlockCode{26}, BlockCode{30}, HiddenWall, ArrowNowhere,
                           BlockCode{-1}, MissingCell})
        EXPECT_EQ(cellPicture(mode, code).pixels, empty) << "code " << code;
    // The editor's look tells a crumbling floor from a floor for the player alone.
    CellLook editor{sp, mode};
    // With this flag a crumbling floor shows its own mark, while a floor for the player alone
    // still shows the studs.
    editor.crumblingMark = true;
    EXPECT_EQ(cellPicture(mode, CrumblingFloor, editor).pixels, sp.crumblingMark.pixels);
    EXPECT_EQ(cellPicture(mode, PlayerOnlyFloor, editor).pixels, sp.studs.pixels);
}

} // namespace
} // namespace quadrillo
