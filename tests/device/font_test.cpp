// Reading the console font: both PSF versions, plain or gzip, and fonts the game cannot use.
#include "device/Font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quadrillo {
namespace {

// Builds PSF font bytes in memory and writes them, plain or gzip-compressed, into a folder that
// SetUp creates and TearDown removes with all its files.
class FontFile : public ::testing::Test {
  protected:
    // One folder per test and process: ctest may run the tests side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("quadrillo-font-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Glyph c has rows c, c+1, ..., so every glyph differs.
    static std::vector<std::uint8_t> glyphs(int count, int bytesEach) {
        std::vector<std::uint8_t> out;
        for (int c = 0; c < count; ++c)
            for (int r = 0; r < bytesEach; ++r)
                out.push_back(static_cast<std::uint8_t>(c + r));
        return out;
    }
    // A four-byte header: two magic bytes, a mode byte set only for 512 glyphs, and the height.
    // For these one-byte-wide fonts the height is also each glyph's byte count.
    static std::vector<std::uint8_t> psf1(int height, int count) {
        std::vector<std::uint8_t> out = {0x36, 0x04,
                                         static_cast<std::uint8_t>(count == 512 ? 1 : 0),
                                         static_cast<std::uint8_t>(height)};
        std::vector<std::uint8_t> g = glyphs(count, height);
        out.insert(out.end(), g.begin(), g.end());
        return out;
    }
    // Eight little-endian 32-bit words: magic, version 0, header size, flags 0, glyph count, bytes
    // per glyph, height and width. A width of 9 needs two bytes per row, so 16 bytes per glyph at
    // height 8.
    static std::vector<std::uint8_t> psf2(int width, int height, int count, int headerSize = 32) {
        std::vector<std::uint8_t> out;
        int bytesEach = (width + 7) / 8 * height;
        for (std::uint32_t w :
             {0x864ab572u, 0u, std::uint32_t(headerSize), 0u, std::uint32_t(count),
              std::uint32_t(bytesEach), std::uint32_t(height), std::uint32_t(width)})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
        // Pads a header size above 32 with zeros (40 leaves 8 filler bytes), so the glyphs start
        // where the header says.
        out.resize(static_cast<std::size_t>(headerSize), 0);
        std::vector<std::uint8_t> g = glyphs(count, bytesEach);
        out.insert(out.end(), g.begin(), g.end());
        return out;
    }
    // Returns the path so that tests can check error messages name the file.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes, bool gzip) {
        std::string path = (dir / name).string();
        if (gzip) {
            gzFile f = gzopen(path.c_str(), "wb");
            gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
            gzclose(f);
        } else {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        return path;
    }
};

// Covers version 1 with 256 and 512 glyphs, and version 2 with 128 glyphs or a 40-byte header,
// each read both plain and compressed. Glyph 127 is the last glyph the 128-glyph font holds.
TEST_F(FontFile, ReadsEightByEightFontsOfBothVersionsPlainOrCompressed) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c :
         {Case{"v1.psf", psf1(8, 256)}, Case{"v1-512.psf", psf1(8, 512)},
          Case{"v2.psf", psf2(8, 8, 128)}, Case{"v2-header.psf", psf2(8, 8, 256, 40)}}) {
        for (bool gzip : {false, true}) {
            std::string error;
            std::optional<Font> font = Font::load(write(c.name, c.bytes, gzip), error);
            ASSERT_TRUE(font) << c.name << ": " << error;
            for (int code : {0, 65, 127}) {
                Glyph expected;
                for (int r = 0; r < 8; ++r)
                    expected[r] = static_cast<std::uint8_t>(code + r);
                EXPECT_EQ(font->glyph(code), expected)
                    << c.name << " gzip " << gzip << " code " << code;
            }
        }
    }
}

TEST_F(FontFile, RefusesFilesThatAreNotUsableFontsAndSaysWhich) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    std::vector<std::uint8_t> cut = psf1(8, 256);
    // Four header bytes plus 127 glyphs of 8 bytes: one glyph fewer than 128, the smallest count
    // read successfully above.
    cut.resize(4 + 127 * 8);
    for (const Case& c :
         {Case{"tall.psf", psf1(16, 256), "not an 8x8 font"},
          Case{"wide.psf", psf2(9, 8, 256), "not an 8x8 font"},
          Case{"few.psf", psf2(8, 8, 100), "too short"}, Case{"cut.psf", cut, "too short"},
          Case{"text.psf", {'h', 'e', 'l', 'l', 'o'}, "not a PSF"},
          Case{"empty.psf", {}, "not a PSF"}}) {
        std::string error;
        std::string path = write(c.name, c.bytes, false);
        EXPECT_FALSE(Font::load(path, error)) << c.name;
        // The error must give both the reason and the path of the refused file.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    // A missing file is refused too, and its name must appear in the error.
    EXPECT_FALSE(Font::load((dir / "missing.psf.gz").string(), error));
    EXPECT_NE(error.find("missing.psf.gz"), std::string::npos) << error;
}

// loadDefault takes no path. Glyphs 24 and 25 mirror each other over rows 0 to 6, so row r of one
// equals row 6 - r of the other, and the space glyph is blank.
TEST(ConsoleFont, HasThePcArrowsAndLetters) {
    Font font = Font::loadDefault();
    // The up and down arrows are one shape mirrored top to bottom (the last row is empty).
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(font.glyph(24)[r], font.glyph(25)[6 - r]);
    EXPECT_EQ(font.glyph(32), Glyph{});
    EXPECT_NE(font.glyph('A'), Glyph{});
    EXPECT_NE(font.glyph('A'), font.glyph('B'));
}

} // namespace
} // namespace quadrillo
