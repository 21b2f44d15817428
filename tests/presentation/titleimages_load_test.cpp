// Reading the menu's tile and picture from image data, and the packer's reading of the artwork
// source: good data load, bad data and bad sources are refused with a message that says why.
#include "presentation/TitleImages.h"
#include "tools/artpack/ArtPack.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quadrillo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pixel i gets i * 7 % 4, so the values stay within 0-3 and vary from one pixel to the next; the
// first pixels are 0, 3, 2, 1, 0.
Sprite sprite(int width, int height) {
    Sprite s;
    s.width = width;
    s.height = height;
    for (int i = 0; i < width * height; ++i)
        s.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 4));
    return s;
}

Bytes stored(ColourMode mode, int width, int height) {
    // The bytes that the mode's stored layout gives for that sprite.
    return sprite(width, height).toStored(mode);
}

// Takes a by value, so the caller's bytes are left unchanged.
Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes cut(Bytes a, std::size_t size) {
    // Shortening drops bytes from the end; growing would pad with zeros.
    a.resize(size);
    return a;
}

// A picture header with no body: enough for the size checks.
Bytes header(ColourMode mode, int width, int height) {
    // The first field is the width in 16-colour mode and twice the width in four-colour mode. Each
    // field is written low byte first; for example, 243 in four-colour mode gives 486, which is
    // the bytes 0xE6 and 0x01.
    const int first = mode == ColourMode::Colour16 ? width : width * 2;
    return {static_cast<std::uint8_t>(first & 0xff), static_cast<std::uint8_t>(first >> 8),
            static_cast<std::uint8_t>(height & 0xff), static_cast<std::uint8_t>(height >> 8)};
}

struct BadData {
    std::string name;
    ColourMode mode;
    Bytes data;
    // A piece of text the error message must contain.
    const char* says;
};

void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.name;
}

std::vector<BadData> badData() {
    std::vector<BadData> cases;
    for (ColourMode mode : {ColourMode::Colour16, ColourMode::Colour4}) {
        const Bytes tile = stored(mode, 20, 20);
        const std::string m = mode == ColourMode::Colour16 ? "16" : "4";
        auto add = [&](const std::string& name, Bytes data, const char* says) {
            // The name gets a "16" or "4" suffix so that the two editions' tests have different
            // names.
            cases.push_back({name + m, mode, std::move(data), says});
        };
        add("Empty", {}, "end before the background tile");
        add("TileHeaderOnly", cut(tile, 3), "end before the background tile");
        add("TileCut", cut(tile, tile.size() - 1), "end inside the background tile");
        // A valid 8x8 picture follows the tile, so the tile size is the only fault.
        add("TileTooSmall", join(stored(mode, 12, 12), stored(mode, 8, 8)), "is 12x12, not 20x20");
        add("TileTooWide", join(stored(mode, 21, 20), stored(mode, 8, 8)), "is 21x20, not 20x20");
        add("NoPicture", tile, "end before the title picture");
        add("PictureTooWide", join(tile, header(mode, 243, 10)), "243x10, it does not fit");
        add("PictureTooHigh", join(tile, header(mode, 8, 199)), "8x199, it does not fit");
        // 242 by 0 is wide enough to fit but holds no pixels; it is refused for the empty size
        // alone.
        add("PictureNoHeight", join(tile, header(mode, 242, 0)), "242x0, it holds no pixels");
        add("PictureNoWidth", join(tile, header(mode, 0, 10)), "0x10, it holds no pixels");
        add("PictureCut", join(tile, cut(stored(mode, 30, 10), stored(mode, 30, 10).size() - 1)),
            "end inside the title picture");
        const std::size_t budget = titleImageBudget(mode);
        // Resizing to one byte beyond the budget adds zeros, so only the length is wrong.
        add("OverBudget", cut(join(tile, stored(mode, 8, 8)), budget + 1), "more than the");
    }
    return cases;
}

class TitleImagesBadData : public testing::TestWithParam<BadData> {};

INSTANTIATE_TEST_SUITE_P(TitleImages, TitleImagesBadData, testing::ValuesIn(badData()),
                         [](const auto& info) { return info.param.name; });

TEST_P(TitleImagesBadData, IsRefusedAndLeavesTheSpritesAlone) {
    const BadData& c = GetParam();
    SpriteSet sprites;
    // Known contents before the load, so any partial write by a refused load shows up.
    sprites.backgroundTile = sprite(20, 20);
    sprites.titlePicture = sprite(5, 3);
    const SpriteSet before = sprites;

    std::string error;
    EXPECT_FALSE(loadTitleImages(c.data, c.mode, sprites, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(sprites.backgroundTile.pixels, before.backgroundTile.pixels);
    EXPECT_EQ(sprites.titlePicture.width, 5);
    EXPECT_EQ(sprites.titlePicture.pixels, before.titlePicture.pixels);
}

TEST(TitleImages, TheLargestPictureAndTrailingBytesUpToTheBudgetLoad) {
    for (ColourMode mode : {ColourMode::Colour16, ColourMode::Colour4}) {
        const Bytes tile = stored(mode, 20, 20);
        // 242 wide reaches the right edge from x = 78; the data fill the budget exactly.
        Bytes data = join(tile, stored(mode, 242, 10));
        // Pads with 0xAA up to exactly the budget; these trailing bytes must be accepted and
        // ignored.
        data.resize(titleImageBudget(mode), 0xAA);
        SpriteSet sprites;
        std::string error;
        ASSERT_TRUE(loadTitleImages(data, mode, sprites, error)) << error;
        EXPECT_EQ(sprites.backgroundTile.pixels, sprite(20, 20).pixels);
        EXPECT_EQ(sprites.titlePicture.width, 242);
        EXPECT_EQ(sprites.titlePicture.height, 10);
        const Sprite expected = sprite(242, 10);
        // Checks pixel by pixel so that a failure reports the first index that differs.
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            ASSERT_EQ(sprites.titlePicture.pixels[i],
                      mode == ColourMode::Colour4 ? expected.pixels[i] & 3 : expected.pixels[i])
                << "pixel " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// The artwork source.

std::string tileRows(char c) {
    // Twenty rows of twenty copies of c, each row ending in a newline.
    std::string rows;
    for (int i = 0; i < 20; ++i)
        rows += std::string(20, c) + "\n";
    return rows;
}

struct BadSource {
    const char* name;
    ColourMode mode;
    std::string text;
    const char* says;
};

void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

const std::string Keys = "# a comment\nkey . 0\nkey w 3\n";
const std::string Tile = "sprite BackgroundTile 20 20\n" + tileRows('.');

const BadSource BadSources[] = {
    {"NoPicture", ColourMode::Colour16, Keys + Tile, "TitlePicture is missing"},
    {"NoTile", ColourMode::Colour16, Keys + "sprite TitlePicture 2 1\nww\n",
     "BackgroundTile is missing"},
    {"UnknownCharacter", ColourMode::Colour16, Keys + "sprite TitlePicture 3 1\n.x.\n",
     "line 5: column 2: \"x\" has no key line"},
    {"ShortRow", ColourMode::Colour16, Keys + "sprite TitlePicture 3 2\n...\n..\n",
     "line 6: a row of TitlePicture has 2 pixels, not 3"},
    {"RowsEndEarly", ColourMode::Colour16, Keys + "sprite TitlePicture 2 3\n..\n",
     "TitlePicture ends after 1 of its 3 rows"},
    {"AttributeAboveFourColours", ColourMode::Colour4, "key x 4\n",
     "line 1: attribute \"4\" is not one of 0-3"},
    {"AttributeAboveSixteenColours", ColourMode::Colour16, "key x 16\n", "is not one of 0-15"},
    {"KeyTwice", ColourMode::Colour16, Keys + "key . 1\n", "line 4: the key \".\" is given twice"},
    {"SpriteTwice", ColourMode::Colour16, Keys + Tile + Tile,
     "line 25: BackgroundTile is given twice"},
    {"UnknownSprite", ColourMode::Colour16, Keys + "sprite Logo 2 2\n", "unknown sprite \"Logo\""},
    {"ZeroSize", ColourMode::Colour16, Keys + "sprite TitlePicture 0 4\n",
     "the size 0x4 is not a size on the screen"},
    {"StrayLine", ColourMode::Colour16, Keys + "pixels\n", "line 4: expected a key or sprite line"},
};

class ArtSourceBad : public testing::TestWithParam<BadSource> {};

INSTANTIATE_TEST_SUITE_P(ArtSource, ArtSourceBad, testing::ValuesIn(BadSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ArtSourceBad, IsRefusedWithItsLine) {
    const BadSource& c = GetParam();
    ArtSource art;
    std::string error;
    EXPECT_FALSE(parseArtSource(c.text, c.mode, "menu.art", art, error));
    // rfind from position 0 checks that the message begins with the name given to the parser.
    EXPECT_EQ(error.rfind("menu.art", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

TEST(ArtSource, ReadsKeysRowsAndWindowsLineEnds) {
    // CRLF line ends and an empty line between sprites must be accepted. With 'w' = 3 and '.' = 0,
    // the rows give 3,0,3,0,3,0.
    const std::string text = Keys + "sprite TitlePicture 3 2\r\nw.w\r\n.w.\r\n\n" + Tile;
    ArtSource art;
    std::string error;
    ASSERT_TRUE(parseArtSource(text, ColourMode::Colour4, "menu.art", art, error)) << error;
    EXPECT_EQ(art.picture.width, 3);
    EXPECT_EQ(art.picture.height, 2);
    EXPECT_EQ(art.picture.pixels, (Bytes{3, 0, 3, 0, 3, 0}));
    EXPECT_EQ(art.tile.pixels, Bytes(400, 0));
}

TEST(ArtSource, MissingFileIsNamed) {
    ArtSource art;
    std::string error;
    EXPECT_FALSE(readArtSource("/nonexistent/menu16.art", ColourMode::Colour16, art, error));
    EXPECT_NE(error.find("/nonexistent/menu16.art"), std::string::npos) << error;
}

// The packer refuses what the game would refuse; a 242-pixel-wide picture fits the 16-colour
// budget up to 71 rows.
TEST(ArtPack, PacksOnlyWhatTheGameCanRead) {
    struct Case {
        int tileWidth, pictureWidth, pictureHeight;
        const char* says; // empty when it packs
    };
    const Case cases[] = {
        {20, 242, 71, ""},
        {20, 242, 72, "more than the 9152"},
        {20, 243, 10, "does not fit"},
        {19, 10, 10, "not 20x20"},
    };
    for (const Case& c : cases) {
        ArtSource art{sprite(c.tileWidth, 20), sprite(c.pictureWidth, c.pictureHeight)};
        Bytes file;
        std::string error;
        const bool packed = packTitleImageFile(art, ColourMode::Colour16, file, error);
        SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
        // An empty says means the case must pack.
        if (*c.says == 0) {
            ASSERT_TRUE(packed) << error;
            // 7 header bytes, the 244-byte tile, then 4 + 71 × 4 × 31 bytes for the picture,
            // giving 9052 bytes of data within the 9152 named below. 72 rows would give 9176
            // bytes.
            EXPECT_EQ(file.size(), 7 + 244 + 4 + 71 * 4 * 31u);
        } else {
            EXPECT_FALSE(packed);
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

} // namespace
} // namespace quadrillo
