// The menu artwork of both editions: packed from its sources, within budget, read back exactly,
// and drawn as the reviewed menu backdrop.
#include "device/ImageFile.h"
#include "device/headless/Png.h"
#include "presentation/TitleImages.h"
#include "tests/support/Golden.h"
#include "tools/artpack/ArtPack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace quadrillo {
namespace {

struct Edition {
    ColourMode mode;
    const char* name;      // the packer's --edition value
    const char* source;    // under data/art
    const char* imageFile; // what the game reads
    const char* fixture;   // under tests/golden/art
    std::size_t tileBytes; // the 20x20 tile in the mode's stored layout
    std::size_t dataBytes; // tile and picture
};

void PrintTo(const Edition& e, std::ostream* os) {
    *os << e.imageFile;
}

// 16-colour: 4 + 20 x 4 x 3 and 4 + 104 x 4 x 21 for the 164x104 picture; four-colour:
// 4 + 20 x 5 and 4 + 104 x 41.
const Edition Editions[] = {
    {ColourMode::Colour16, "16", "menu16.art", "EGATITLE.", "menu-art-16.png", 244, 244 + 8740},
    {ColourMode::Colour4, "4", "menu4.art", "CGATITLE.", "menu-art-4.png", 104, 104 + 4268},
};

class MenuArt : public testing::TestWithParam<Edition> {
  protected:
    void SetUp() override {
        const Edition& e = GetParam();
        std::string error;
        ASSERT_TRUE(readArtSource(std::string(QUADRILLO_SOURCE_DIR) + "/data/art/" + e.source,
                                  e.mode, art, error))
            << error;
        ASSERT_TRUE(packTitleImageFile(art, e.mode, file, error)) << error;
    }

    std::vector<std::uint8_t> data() const {
        return std::vector<std::uint8_t>(file.begin() + ImageFileHeaderSize, file.end());
    }

    ArtSource art;
    std::vector<std::uint8_t> file;
};

INSTANTIATE_TEST_SUITE_P(Editions, MenuArt, testing::ValuesIn(Editions),
                         [](const auto& info) { return std::string("Edition") + info.param.name; });

TEST_P(MenuArt, FileHasTheHeaderAndExactSizeWithinBudget) {
    const Edition& e = GetParam();
    ASSERT_EQ(file.size(), ImageFileHeaderSize + e.dataBytes);
    EXPECT_LE(e.dataBytes, titleImageBudget(e.mode));
    EXPECT_EQ(file[0], 253);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(file[i], 0) << "byte " << i;
    EXPECT_EQ(file[5] | (file[6] << 8), static_cast<int>(e.dataBytes));
    // The tile comes first, as the stored layout of a 20x20 sprite.
    EXPECT_EQ(Sprite::storedSize(20, 20, e.mode), e.tileBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 7,
                                        file.begin() + 7 + static_cast<long>(e.tileBytes)),
              art.tile.toStored(e.mode));
}

TEST_P(MenuArt, WrittenFileReadsBackAsTheSourcePixels) {
    const Edition& e = GetParam();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string("quadrillo-art-") + e.imageFile);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    std::string error;
    const std::optional<std::vector<std::uint8_t>> read = tryLoadImageFile(path.string(), error);
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error;
    SpriteSet sprites;
    ASSERT_TRUE(loadTitleImages(*read, e.mode, sprites, error)) << error;

    EXPECT_EQ(sprites.backgroundTile.width, 20);
    EXPECT_EQ(sprites.backgroundTile.height, 20);
    EXPECT_EQ(sprites.backgroundTile.pixels, art.tile.pixels);
    EXPECT_EQ(sprites.titlePicture.width, art.picture.width);
    EXPECT_EQ(sprites.titlePicture.height, art.picture.height);
    EXPECT_EQ(sprites.titlePicture.pixels, art.picture.pixels);
    // The picture stays clear of the menu's frames, which begin at y = 130.
    EXPECT_LT(TitlePictureY + sprites.titlePicture.height, 130);
}

TEST_P(MenuArt, BackdropMatchesTheReviewedPicture) {
    const Edition& e = GetParam();
    // Drawn from what the game reads, not from the source, so the packing is in the picture.
    SpriteSet sprites;
    std::string error;
    ASSERT_TRUE(loadTitleImages(data(), e.mode, sprites, error)) << error;
    const MenuArtPicture actual =
        renderMenuArt(sprites.backgroundTile, sprites.titlePicture, e.mode);
    test::expectGoldenPicture(actual.rgb, actual.width, actual.height,
                              std::string("art/") + e.fixture);
}

} // namespace
} // namespace quadrillo
