// The title sequence: sparkles, the makers' name, the stars, and the start-up work behind them.
#include "menu/Title.h"

#include "device/Fatal.h"
#include "device/ImageFile.h"
#include "menu/RandomNumbers.h"
#include "presentation/PaletteEffects.h"
#include "presentation/TitleImages.h"
#include "presentation/Tunes.h"

#include <cmath>

namespace quadrillo {

namespace {

constexpr const char* MakersName = "Tarvelinda";
constexpr const char* Presents = "Presents:";
constexpr int MakersNameX = 40, MakersNameY = 75;
constexpr int PresentsX = 124, PresentsY = 150;
constexpr int StarCentres[5][2] = {{80, 50}, {120, 120}, {160, 60}, {200, 120}, {240, 50}};
constexpr int SparkleCount = 1000;
constexpr std::int64_t FourColourStepTurns = 5000;
// The title stays up this long while the start-up work is done behind it; the work itself
// takes no time worth seeing on a machine of today.
constexpr std::int64_t TitleHoldTurns = 100000;

int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

// How the title's letters are coloured: shaded blue and grey, or solid in one attribute.
enum class Letters { Shaded, Solid };

// Each set glyph pixel of the letters a 3x3 block; the letters stand 26 pixels apart, closer
// after the fourth and fifth and the eighth and ninth.
void drawLargeText(Screen& screen, Letters letters, std::string_view text, int x, int y) {
    int k = 0;
    for (char letter : text) {
        ++k;
        const Glyph& glyph = screen.fontGlyph(static_cast<unsigned char>(letter));
        for (int d = 0; d < 8; ++d)
            for (int e = 0; e < 8; ++e) {
                if (!(glyph[d] & (0x80 >> e))) continue;
                const int bx = x + 3 * e, by = y + 3 * d;
                if (letters == Letters::Solid) {
                    screen.fillBox(bx, by, bx + 2, by + 2, 3);
                } else {
                    screen.drawLine(bx, by, bx + 2, by, 9);
                    screen.drawLine(bx, by + 1, bx + 2, by + 1, 8);
                    screen.drawLine(bx, by + 2, bx + 2, by + 2, 11);
                }
            }
        x += (k == 4 || k == 8) ? 20 : (k == 5 || k == 9) ? 22 : 26;
    }
}

// One screen pixel per glyph pixel; shaded, a fine green checkerboard.
void drawSmallText(Screen& screen, Letters letters, std::string_view text, int x, int y) {
    for (char letter : text) {
        const Glyph& glyph = screen.fontGlyph(static_cast<unsigned char>(letter));
        for (int d = 0; d < 8; ++d)
            for (int e = 0; e < 8; ++e) {
                if (!(glyph[d] & (0x80 >> e))) continue;
                const int px = x + e, py = y + d;
                const bool light = (px + py) % 2 == 0;
                screen.setPixel(px, py, letters == Letters::Solid ? 3 : light ? 10 : 2);
            }
        x += 8;
    }
}

// A cross with arms nine pixels long, three pixels thick near its centre.
void drawStar(Screen& screen, int x, int y, int attribute) {
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= a; ++b) {
            screen.drawLine(x - b, y, x + b, y, attribute);
            screen.drawLine(x, y - b, x, y + b, attribute);
            const int h = roundToInt(0.67 * b);
            screen.drawLine(x - h, y - 1, x + h, y - 1, attribute);
            screen.drawLine(x - h, y + 1, x + h, y + 1, attribute);
            screen.drawLine(x - 1, y - h, x - 1, y + h, attribute);
            screen.drawLine(x + 1, y - h, x + 1, y + h, attribute);
        }
}

void drawStars(Screen& screen, int attribute) {
    for (const auto& centre : StarCentres)
        drawStar(screen, centre[0], centre[1], attribute);
}

// The tile and the picture of the menu, from the edition's image file; the game cannot go on
// without them.
void loadTitleImageFile(Game& game) {
    const std::vector<std::uint8_t> data = loadImageFile(game.edition.imageFile);
    std::string error;
    if (!loadTitleImages(data, game.edition.colourMode, game.sprites, error))
        fatalError(std::string(game.edition.imageFile) + ": " + error);
}

// The four-colour background steps: each colour but the last is held for a pause.
void backgroundSteps(Platform& platform, std::initializer_list<int> colours) {
    std::size_t i = 0;
    for (int colour : colours) {
        platform.screen().setPalette(0, colour);
        if (++i < colours.size()) platform.pause(FourColourStepTurns);
    }
}

ScreenId runTitle16(Game& game) {
    Screen& screen = game.screen;
    Platform& platform = game.platform;
    screen.setMode(Mode::Colour16);
    RandomNumbers random(3);
    game.palette.table = titleFadeTable();
    for (int a = 1; a <= 15; ++a)
        screen.setPalette(a, 0);

    buildSparkleSprite(screen, game.sprites);
    for (const SparklePosition& p : sparklePositions(random, SparkleCount))
        screen.putSprite(p.x, p.y, game.sprites.sparkle, PutRule::PutOr);
    drawSmallText(screen, Letters::Shaded, Presents, PresentsX, PresentsY);
    drawLargeText(screen, Letters::Shaded, MakersName, MakersNameX, MakersNameY);
    drawStars(screen, game.edition.starAttribute);
    fadeIn(platform, game.palette);

    screen.setPages(1, 0);
    buildBoardSprites(screen, ColourMode::Colour16, game.sprites);
    (void)menuTune();
    loadTitleImageFile(game);
    platform.clearToggleKeys();
    platform.pause(TitleHoldTurns);
    screen.resetView();
    screen.clearView();
    screen.setPages(0, 0);

    fadeOut(platform, game.palette);
    usePlayFadeTable(game.palette);
    return ScreenId::MainMenu;
}

ScreenId runTitle4(Game& game) {
    Screen& screen = game.screen;
    Platform& platform = game.platform;
    screen.setMode(Mode::Colour4);
    screen.clearView();
    buildBoardSprites(screen, ColourMode::Colour4, game.sprites);

    screen.resetView();
    screen.clearView();
    backgroundSteps(platform, {8, 7, 15});
    // White on white, unseen until the background darkens; "Presents:" last.
    drawLargeText(screen, Letters::Solid, MakersName, MakersNameX, MakersNameY);
    drawStars(screen, game.edition.starAttribute);
    drawSmallText(screen, Letters::Solid, Presents, PresentsX, PresentsY);
    backgroundSteps(platform, {7, 8, 0});

    loadTitleImageFile(game);
    platform.clearToggleKeys();
    (void)menuTune();
    platform.pause(TitleHoldTurns);

    backgroundSteps(platform, {8, 7, 15});
    screen.clearView();
    platform.pause(FourColourStepTurns);
    backgroundSteps(platform, {7, 8, 0});
    // The menu screen begins with the wipe that ends the title.
    return ScreenId::MainMenu;
}

} // namespace

std::vector<SparklePosition> sparklePositions(RandomNumbers& random, int count) {
    std::vector<SparklePosition> positions;
    positions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SparklePosition p;
        do {
            p.x = roundToInt(random.next() * 312);
            p.y = roundToInt(random.next() * 192);
        } while (p.x > 116 && p.x < 196 && p.y > 144 && p.y < 158); // where "Presents:" goes
        positions.push_back(p);
    }
    return positions;
}

ScreenId runTitle(Game& game) {
    game.waitingScreen = "title";
    return game.edition.fourColour() ? runTitle4(game) : runTitle16(game);
}

} // namespace quadrillo
