// The title sequence: the sparkle field, the letters, the pictures of both editions, and the
// start-up work it hands over to the menu.
#include "device/Sprite.h"
#include "menu/Title.h"
#include "menu_support.h"

#include <algorithm>

namespace quadrillo::test {
namespace {

using Title = MenuTest;

TEST_F(Title, SparkleFieldIsTheSameEveryRunAndKeepsClearOfPresents) {
    RandomNumbers first(3), second(3);
    const std::vector<SparklePosition> a = sparklePositions(first, 1000);
    const std::vector<SparklePosition> b = sparklePositions(second, 1000);
    ASSERT_EQ(a.size(), 1000u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_TRUE(a[i].x >= 0 && a[i].x <= 312 && a[i].y >= 0 && a[i].y <= 192) << i;
        EXPECT_FALSE(a[i].x > 116 && a[i].x < 196 && a[i].y > 144 && a[i].y < 158) << i;
    }
    RandomNumbers other(4);
    EXPECT_NE(sparklePositions(other, 1).front().x, a.front().x);
}

TEST_F(Title, SixteenColourTitle) {
    Driver d(edition16());
    Game& game = d.game;
    ASSERT_EQ(d.run(ScreenId::Title), ScreenId::MainMenu);
    EXPECT_EQ(d.platform.toggleClears, 1);
    Driver::expectGolden(d.platform.titlePicture, "title16");

    // The title is still on page 0, behind a black palette; page 1 has been cleared.
    const Screen& screen = game.screen;
    auto at = [&](int x, int y) { return screen.page(0)[y * ScreenWidth + x]; };
    // "Presents:" is a fine checkerboard of 10 and 2 (rows 151-157 no sparkle can reach).
    const std::string presents = "Presents:";
    for (std::size_t k = 0; k < presents.size(); ++k) {
        const Glyph& glyph = screen.fontGlyph(presents[k]);
        for (int row = 1; row < 8; ++row)
            for (int e = 0; e < 8; ++e) {
                if (!(glyph[row] & (0x80 >> e))) continue;
                const int x = 124 + 8 * static_cast<int>(k) + e, y = 150 + row;
                ASSERT_EQ(at(x, y), (x + y) % 2 == 0 ? 10 : 2) << x << ',' << y;
            }
    }
    // Each letter of the name is made of 3x3 blocks in 9 over 8 over 11, at its own place.
    const std::string name = "Tarvelinda";
    const int letterX[] = {40, 66, 92, 118, 138, 160, 186, 212, 232, 254};
    for (std::size_t k = 0; k < name.size(); ++k) {
        const Glyph& glyph = screen.fontGlyph(name[k]);
        for (int row = 0; row < 8; ++row)
            for (int e = 0; e < 8; ++e) {
                if (!(glyph[row] & (0x80 >> e))) continue;
                const int x = letterX[k] + 3 * e, y = 75 + 3 * row;
                ASSERT_EQ(at(x + 1, y), 9) << name[k];
                ASSERT_EQ(at(x + 1, y + 1), 8) << name[k];
                ASSERT_EQ(at(x + 1, y + 2), 11) << name[k];
            }
    }
    EXPECT_EQ(at(80, 50), 13); // a star's centre
    for (std::size_t i = 0; i < screen.page(1).size(); ++i)
        ASSERT_EQ(screen.page(1)[i], 0);

    // Faded out, with the play table in force and the pictures of the menu loaded.
    for (int a = 0; a < 16; ++a)
        EXPECT_EQ(screen.colourOf(a), 0) << a;
    EXPECT_EQ(screen.shownPage(), 0);
    EXPECT_EQ(screen.drawPage(), 0);
    EXPECT_EQ(game.palette.table[0][9], 10);
    EXPECT_EQ(game.sprites.backgroundTile.width, 20);
    EXPECT_EQ(game.sprites.titlePicture.width, 40);
    EXPECT_GT(game.sprites.playerA.width, 0);
}

TEST_F(Title, FourColourTitle) {
    Driver d(edition4());
    Game& game = d.game;
    ASSERT_EQ(d.run(ScreenId::Title), ScreenId::MainMenu);
    EXPECT_EQ(d.platform.toggleClears, 1);
    Driver::expectGolden(d.platform.titlePicture, "title4");
    // The white title on black while the start-up work runs; then the screen is cleared.
    EXPECT_EQ(d.platform.titlePicture[50 * ScreenWidth + 80], 0xFFFFFFu);
    EXPECT_EQ(d.platform.titlePicture[0], 0x000000u);
    for (std::size_t i = 0; i < game.screen.page(0).size(); ++i)
        ASSERT_EQ(game.screen.page(0)[i], 0);
    EXPECT_EQ(game.screen.colourOf(0), 0);
    EXPECT_EQ(game.sprites.backgroundTile.width, 20);
    EXPECT_GT(game.sprites.playerA.width, 0);
}

TEST_F(Title, MenuScreensOfBothEditions) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        d.then([&] {
            Driver::expectGolden(shownPicture(d.game.screen),
                                 std::string("menu-test-art-") +
                                     (edition->fourColour() ? "4" : "16"));
        });
        EXPECT_EQ(d.run(ScreenId::Title), ScreenId::MainMenu);
        d.run(ScreenId::MainMenu);
    }
}

// A four-colour image file whose tile is sound and whose title picture is 242 wide, 0 high.
std::vector<std::uint8_t> emptyPictureFile() {
    Sprite tile;
    tile.width = tile.height = 20;
    tile.pixels.assign(400, 1);
    std::vector<std::uint8_t> data = tile.toStored(ColourMode::Colour4);
    for (int b : {242 * 2 & 0xff, 242 * 2 >> 8, 0, 0})
        data.push_back(static_cast<std::uint8_t>(b));
    std::vector<std::uint8_t> file(7 + data.size(), 0);
    file[0] = 253;
    file[5] = static_cast<std::uint8_t>(data.size() & 0xff);
    file[6] = static_cast<std::uint8_t>(data.size() >> 8);
    std::copy(data.begin(), data.end(), file.begin() + 7);
    return file;
}

TEST_F(Title, ImageFileMissingOrBrokenStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const Edition* edition;
        const char* file;
        std::vector<std::uint8_t> bytes; // empty: no file at all
        const char* message;
    } cases[] = {
        {&edition16(), "EGATITLE.", {}, "File not found"},
        {&edition4(), "CGATITLE.", {}, "File not found"},
        {&edition16(), "EGATITLE.", {253, 0, 0, 0, 0, 4, 0, 20, 0, 20, 0}, "EGATITLE."},
        {&edition4(), "CGATITLE.", emptyPictureFile(), "CGATITLE\\.: the title picture is 242x0"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(c.file);
        if (!c.bytes.empty())
            std::ofstream(c.file, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()),
                       static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EXIT(
            {
                Driver d(*c.edition);
                d.run(ScreenId::Title);
            },
            ::testing::ExitedWithCode(70), c.message);
    }
}

} // namespace
} // namespace quadrillo::test
