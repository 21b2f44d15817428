// Draws the contact sheet through a headless game: the cells come from play's board drawing.
#include "tools/levels/Sheet.h"

#include "core/LevelStart.h"
#include "device/headless/HeadlessPlatform.h"
#include "device/headless/Png.h"
#include "editions/Editions.h"
#include "game/Game.h"
#include "game/LevelScreen.h"
#include "play/WallStyleTable.h"
#include "presentation/PaletteEffects.h"

#include <memory>

namespace quadrillo {

namespace {

// The play area and the text row below it, where the sheet writes the level's number.
constexpr int CropLeft = 16, CropTop = 0, CropWidth = 288, CropHeight = 200;
// Grey margin kept around and between cells: a sheet of 5 boards to a row at full size is 8 + 5 ×
// (288 + 8) = 1488 pixels wide.
constexpr int Gap = 8;

// Rounds the mean of each of the low three bytes of four packed colours, and any top byte is
// dropped. Adding 2 before the divide rounds to nearest: channels 10, 10, 11, 11 sum to 42, and
// (42 + 2) / 4 gives 11. Four 255s give 1022 / 4 = 255, so no channel spills into the next.
std::uint32_t average(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sum = ((a >> shift) & 255) + ((b >> shift) & 255) +
                                  ((c >> shift) & 255) + ((d >> shift) & 255);
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

} // namespace

SheetImage renderContactSheet(const std::vector<SourceLevel>& levels, bool fourColour, int perRow,
                              bool half) {
    const Font font = Font::loadDefault();
    HeadlessPlatform platform(font);
    const Edition& edition = fourColour ? edition4() : edition16();
    Game game(platform, edition);
    Screen& s = game.screen;
    s.setMode(edition.mode());
    buildSprites(s, edition.colourMode, game.sprites);
    s.setPages(0, 0);
    s.resetView();
    game.palette.table = playFadeTable();
    // Only the 16-colour edition is faded in, once before the loop, so every level is drawn with
    // the palette that fade leaves.
    if (!fourColour) fadeIn(platform, game.palette);

    const int scale = half ? 2 : 1;
    const int cellW = CropWidth / scale, cellH = CropHeight / scale;
    const int count = static_cast<int>(levels.size());
    // Rows round up: 23 levels at 5 to a row take 5 rows, the last holding 3 boards and 2 grey
    // cells.
    const int rows = (count + perRow - 1) / perRow;
    SheetImage sheet;
    sheet.width = Gap + perRow * (cellW + Gap);
    sheet.height = Gap + rows * (cellH + Gap);
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height),
                     0x404040);

    for (int i = 0; i < count; ++i) {
        const SourceLevel& level = levels[i];
        s.clearView();
        game.session.wallStyle = wallStyleForLevel(level.number);
        startPosition(game.position, level.board);
        drawBoardAsRead(game.screen, boardLook(game), level.board);
        s.setTextColour(fourColour ? 3 : 15);
        // Row 25, column 3 is the text row the crop keeps below the play area, so each label shows
        // in its own cell under its board.
        s.locateText(25, 3);
        std::string label = "Level " + std::to_string(level.number) + "  " +
                            std::to_string(game.position.blockCount) + " blocks";
        if (!fourColour) label += "  style " + std::to_string(game.session.wallStyle);
        s.printText(label);

        const std::vector<std::uint32_t> shown = shownPicture(s);
        const int left = Gap + (i % perRow) * (cellW + Gap);
        const int top = Gap + (i / perRow) * (cellH + Gap);
        // Reads the screen picture at its full ScreenWidth stride, shifted by the crop's corner.
        // With half, x and y run to 143 and 99, so 2x + 1 and 2y + 1 stay inside the 288 x 200
        // crop.
        auto px = [&](int x, int y) { return shown[(CropTop + y) * ScreenWidth + CropLeft + x]; };
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const std::uint32_t v =
                    half ? average(px(2 * x, 2 * y), px(2 * x + 1, 2 * y), px(2 * x, 2 * y + 1),
                                   px(2 * x + 1, 2 * y + 1))
                         : px(x, y);
                sheet.rgb[(top + y) * sheet.width + left + x] = v;
            }
    }
    return sheet;
}

} // namespace quadrillo
