// The stored sprite layouts: bit planes for 16 colours, packed pairs of bits for 4 colours.
#include "device/Sprite.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

TEST(SpriteStored, SizesOfTheGamesSprites) {
    // The header takes four bytes, then each row has four planes of ceil(12/8) = 2 bytes: 4 + 12 x
    // 4 x 2 = 100. At 20 pixels wide each plane needs 3 bytes: 4 + 20 x 4 x 3 = 244.
    EXPECT_EQ(Sprite::storedSize(12, 12, ColourMode::Colour16), 100u);
    EXPECT_EQ(Sprite::storedSize(20, 20, ColourMode::Colour16), 244u);
    // Four-colour rows use 2 bits per pixel. 12 pixels make 24 bits, or 3 bytes: 4 + 12 x 3 = 40.
    // 20 pixels make 40 bits, or 5 bytes: 4 + 20 x 5 = 104.
    EXPECT_EQ(Sprite::storedSize(12, 12, ColourMode::Colour4), 40u);
    EXPECT_EQ(Sprite::storedSize(20, 20, ColourMode::Colour4), 104u);
    EXPECT_EQ(Sprite::storedSize(9, 2, ColourMode::Colour16), 4u + 2 * 4 * 2);
    EXPECT_EQ(Sprite::storedSize(5, 3, ColourMode::Colour4), 4u + 3 * 2);
}

TEST(SpriteStored, SixteenColourRowsAreFourPlanesMostSignificantBitLeftmost) {
    Sprite s{2, 1, {5, 10}}; // 0101 and 1010
    // The header holds width 2 and height 1, as two bytes each with the low byte first. Planes run
    // from bit 0 upward: 5 has bits 0 and 2, so planes 0 and 2 are 0x80 (the left pixel); 10 has
    // bits 1 and 3, so planes 1 and 3 are 0x40.
    EXPECT_EQ(s.toStored(ColourMode::Colour16),
              (std::vector<std::uint8_t>{2, 0, 1, 0, 0x80, 0x40, 0x80, 0x40}));
    Sprite wide{9, 1, {1, 0, 0, 0, 0, 0, 0, 0, 8}};
    // Pixel 8 falls in the second byte of each plane; the value 8 sets only plane 3, so that
    // plane's second byte is 0x80.
    EXPECT_EQ(wide.toStored(ColourMode::Colour16),
              (std::vector<std::uint8_t>{9, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x80}));
}

TEST(SpriteStored, PixelsMissingFromAShortSpriteAreStoredAsZero) {
    Sprite cut{3, 1, {7}};
    // Only pixel 0 is given. Its value 7 sets planes 0-2, and pixels 1 and 2 count as 0.
    EXPECT_EQ(cut.toStored(ColourMode::Colour16),
              (std::vector<std::uint8_t>{3, 0, 1, 0, 0x80, 0x80, 0x80, 0}));
}

TEST(SpriteStored, FourColourRowsPackFourPixelsAByteAfterAWidthInBits) {
    Sprite s{5, 1, {1, 2, 3, 0, 2}};
    // The header holds the width in bits: 5 x 2 = 10. Pixels 1, 2, 3 and 0 pack as 01 10 11 00 =
    // 0x6C, and pixel 2 alone gives 10 000000 = 0x80.
    EXPECT_EQ(s.toStored(ColourMode::Colour4),
              (std::vector<std::uint8_t>{10, 0, 1, 0, 0x6C, 0x80}));
}

TEST(SpriteStored, BothLayoutsRoundTrip) {
    for (ColourMode mode : {ColourMode::Colour16, ColourMode::Colour4}) {
        int highest = mode == ColourMode::Colour16 ? 15 : 3;
        for (auto [w, h] : {std::pair{12, 12}, std::pair{20, 20}, std::pair{7, 7},
                            std::pair{242, 3}, std::pair{1, 1}}) {
            Sprite s{w, h, {}};
            for (int i = 0; i < w * h; ++i)
                s.pixels.push_back(static_cast<std::uint8_t>((i * 5 + i / w) % (highest + 1)));
            std::vector<std::uint8_t> bytes = s.toStored(mode);
            ASSERT_EQ(bytes.size(), Sprite::storedSize(w, h, mode));
            Sprite back;
            std::size_t used = 0;
            ASSERT_TRUE(Sprite::fromStored(bytes, mode, back, &used));
            // used reports the bytes consumed, which here is the whole stored size.
            EXPECT_EQ(used, bytes.size());
            EXPECT_EQ(back.width, w);
            EXPECT_EQ(back.height, h);
            EXPECT_EQ(back.pixels, s.pixels) << w << "x" << h;
        }
    }
}

TEST(SpriteStored, TwoSpritesOneAfterTheOtherAreReadInTurn) {
    Sprite tile{20, 20, std::vector<std::uint8_t>(400, 9)};
    Sprite picture{30, 2, std::vector<std::uint8_t>(60, 4)};
    std::vector<std::uint8_t> data = tile.toStored(ColourMode::Colour16);
    std::vector<std::uint8_t> second = picture.toStored(ColourMode::Colour16);
    data.insert(data.end(), second.begin(), second.end());
    Sprite a, b;
    std::size_t used = 0;
    ASSERT_TRUE(Sprite::fromStored(data, ColourMode::Colour16, a, &used));
    // 244 is the stored size of the 20x20 tile, so the second read starts right after it.
    ASSERT_EQ(used, 244u);
    ASSERT_TRUE(Sprite::fromStored(std::span(data).subspan(used), ColourMode::Colour16, b));
    EXPECT_EQ(a.pixels, tile.pixels);
    EXPECT_EQ(b.pixels, picture.pixels);
}

TEST(SpriteStored, TooFewBytesForTheHeaderOrItsSizeAreRefused) {
    Sprite s{12, 12, std::vector<std::uint8_t>(144, 3)};
    std::vector<std::uint8_t> bytes = s.toStored(ColourMode::Colour16);
    Sprite out{1, 1, {7}};
    // 99 bytes are one short of the 100 the header asks for, and 3 bytes cannot hold the 4-byte
    // header.
    EXPECT_FALSE(Sprite::fromStored(std::span(bytes).first(99), ColourMode::Colour16, out));
    EXPECT_FALSE(Sprite::fromStored(std::span(bytes).first(3), ColourMode::Colour16, out));
    EXPECT_EQ(out.pixels, std::vector<std::uint8_t>{7}) << "a refused read leaves the sprite alone";
    std::vector<std::uint8_t> huge = {0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    // A header asking for 0xffff by 0xffff pixels with no data behind it is refused.
    EXPECT_FALSE(Sprite::fromStored(huge, ColourMode::Colour4, out));
}

} // namespace
} // namespace quadrillo
