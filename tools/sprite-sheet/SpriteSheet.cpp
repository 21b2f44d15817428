// Drawing the sprite sheet: the sprites enlarged on a grid with their names, then codes 0-37.
#include "tools/sprite-sheet/SpriteSheet.h"

#include "device/Screen.h"
#include "presentation/CellDrawing.h"
#include "presentation/PaletteEffects.h"
#include "presentation/SpriteSet.h"

#include <array>
#include <string>
#include <utility>

namespace quadrillo {

namespace {

// Each source pixel becomes a Zoom by Zoom block, so a 12-pixel-wide sprite fills CellBox = 48
// pixels.
constexpr int Zoom = 4;
constexpr int Margin = 8;
// Nine columns match the longest row, the arrows and icons, so width = 2 * 8 + 9 * 112 = 1024.
constexpr int Columns = 9;
// A label is 8 pixels per character, so "CrumblingMark" needs 13 * 8 = 104 pixels, which fits in
// 112.
constexpr int ColumnPitch = 112;
constexpr int CellBox = 12 * Zoom;
// The 24 extra pixels hold the name, drawn 6 below the box and 8 high, so it ends at 62 of 72.
constexpr int RowPitch = CellBox + 24;
// 19 codes per row gives two rows for the 38 codes, and the last one ends at x = 8 + 18 * 52 + 49
// = 993, inside the 1024 width.
constexpr int CodesPerRow = 19;
constexpr int CodePitch = CellBox + 4;

// Colours are 0xRRGGBB, as SheetImage stores them.
constexpr std::uint32_t SheetBackground = 0x303030;
constexpr std::uint32_t FrameColour = 0x808080;
constexpr std::uint32_t LabelColour = 0xFFFFFF;
constexpr std::uint32_t HeadingColour = 0xFFFF55;

struct Entry {
    std::string name;
    const Sprite* sprite; // nullptr: an empty place in the grid
};

// Draws into an image that starts filled with SheetBackground; the font is held by reference, so
// it must outlive the canvas.
class Canvas {
  public:
    Canvas(const Font& font, int width, int height) : font_(font) {
        image_.width = width;
        image_.height = height;
        image_.rgb.assign(static_cast<std::size_t>(width * height), SheetBackground);
    }

    void set(int x, int y, std::uint32_t colour) {
        // Out-of-range points are dropped, so frames and text may run past the edges without harm.
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height)
            image_.rgb[y * image_.width + x] = colour;
    }

    void fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                set(x + dx, y + dy, colour);
    }

    // Draws each character as an 8x8 glyph whose bit 0x80 is the leftmost column, only where bits
    // are set, advancing 8 pixels with no wrapping.
    void text(int x, int y, const std::string& s, std::uint32_t colour) {
        for (char c : s) {
            const Glyph& g = font_.glyph(static_cast<unsigned char>(c));
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    if (g[row] & (0x80 >> col)) set(x + col, y + row, colour);
            x += 8;
        }
    }

    // A picture of attributes, enlarged, inside a one-pixel frame.
    void picture(int x, int y, const Sprite& sprite, ColourMode mode) {
        // The frame is a filled rectangle that the enlarged pixels then cover, leaving a one-pixel
        // border: a 12x12 sprite at (x, y) gets a 50x50 fill from (x-1, y-1).
        fill(x - 1, y - 1, sprite.width * Zoom + 2, sprite.height * Zoom + 2, FrameColour);
        for (int py = 0; py < sprite.height; ++py)
            for (int px = 0; px < sprite.width; ++px)
                fill(x + px * Zoom, y + py * Zoom, Zoom, Zoom, playColour(mode, sprite.at(px, py)));
    }

    // Moves the image out, so it is called once, after all drawing.
    SheetImage take() { return std::move(image_); }

  private:
    const Font& font_;
    SheetImage image_;
};

// Sixteen colours give five rows (8, 7, 7, 8, 9 entries), four colours give three (8, 8, 9); the
// row count sets the sheet height, and the entries point into sp.
std::vector<std::vector<Entry>> spriteRows(const SpriteSet& sp, ColourMode mode) {
    std::vector<std::vector<Entry>> rows;
    rows.push_back({{"Block1", &sp.block1},
                    {"Block2", &sp.block2},
                    {"Block3", &sp.block3},
                    {"BlockAny", &sp.blockAny},
                    {"Target1", &sp.target1},
                    {"Target2", &sp.target2},
                    {"Target3", &sp.target3},
                    {"TargetAny", &sp.targetAny}});
    if (mode == ColourMode::Colour16) {
        std::vector<Entry> walls, alts;
        for (int style = 1; style <= 7; ++style) {
            walls.push_back({"Wall " + std::to_string(style), &sp.wallSprite(style)});
            alts.push_back({"WallAlt " + std::to_string(style), &sp.wallAltSprite(style)});
        }
        rows.push_back(walls);
        rows.push_back(alts);
        rows.push_back({{"BlockMask", &sp.blockMask},
                        {"CorrectMark", &sp.correctMark},
                        {"PlayerA", &sp.playerA},
                        {"PlayerB", &sp.playerB},
                        {"Studs", &sp.studs},
                        {"CrumblingMark", &sp.crumblingMark},
                        {"UnderCursor", &sp.underCursor},
                        {"Sparkle", &sp.sparkle}});
    } else {
        rows.push_back({{"Wall", &sp.wallSprite(1)},
                        {"WallAlt", &sp.wallAltSprite(1)},
                        {"CorrectMark", &sp.correctMark},
                        {"PlayerA", &sp.playerA},
                        {"PlayerB", &sp.playerB},
                        {"Studs", &sp.studs},
                        {"CrumblingMark", &sp.crumblingMark},
                        {"UnderCursor", &sp.underCursor}});
    }
    rows.push_back({{"ArrowUp", &sp.arrowUp},
                    {"ArrowDown", &sp.arrowDown},
                    {"ArrowLeft", &sp.arrowLeft},
                    {"ArrowRight", &sp.arrowRight},
                    {"FloorIcon", &sp.floorIcon},
                    {"TestIcon", &sp.testIcon},
                    {"DiskIcon", &sp.diskIcon},
                    {"FillIcon", &sp.fillIcon},
                    {"ExitIcon", &sp.exitIcon}});
    return rows;
}

// The cell picture of a code as the board shows it, through the board's own drawing (wall
// style 1, standing alone).
Sprite codePicture(Screen& screen, const SpriteSet& sp, ColourMode mode, BlockCode code) {
    // The same screen corner is reused for every code, so it is cleared first to keep the previous
    // code's pixels out of the capture.
    screen.fillBox(0, 0, 11, 11, 0);
    drawCodePicture(screen, CellLook{sp, mode}, code, 0, 0);
    return screen.captureSprite(0, 0, 11, 11);
}

} // namespace

SheetImage renderSpriteSheet(const Font& font, ColourMode mode) {
    Screen screen(font);
    screen.setMode(mode == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
    SpriteSet sprites;
    // The screen that built the sprites is reused below by codePicture.
    buildSprites(screen, mode, sprites);

    const auto rows = spriteRows(sprites, mode);
    const int spritesTop = Margin + 16;
    // With sixteen colours: 24 + 5 * 72 + 8 = 392, codes at 408, height 408 + 2 * 72 + 8 = 560;
    // with four: 248, 264 and 416.
    const int codesHeading = spritesTop + static_cast<int>(rows.size()) * RowPitch + 8;
    const int codesTop = codesHeading + 16;
    // Ceiling division: (38 + 18) / 19 = 2 rows.
    const int codeRows = (38 + CodesPerRow - 1) / CodesPerRow;
    const int width = 2 * Margin + Columns * ColumnPitch;
    const int height = codesTop + codeRows * RowPitch + Margin;

    Canvas canvas(font, width, height);
    canvas.text(Margin, Margin,
                mode == ColourMode::Colour16 ? "16-colour sprites, play palette, x4"
                                             : "Four-colour sprites, play palette, x4",
                HeadingColour);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Entry& e = rows[r][c];
            const int x = Margin + static_cast<int>(c) * ColumnPitch;
            const int y = spritesTop + static_cast<int>(r) * RowPitch;
            // The +1 keeps the one-pixel frame inside the slot that starts at x, y.
            canvas.picture(x + 1, y + 1, *e.sprite, mode);
            canvas.text(x, y + CellBox + 6, e.name, LabelColour);
        }
    }

    canvas.text(Margin, codesHeading, "Cell pictures of the codes 0-37 (wall style 1)",
                HeadingColour);
    for (BlockCode code = 0; code <= 37; ++code) {
        // Code 20 lands in column 1 of row 1.
        const int x = Margin + (code % CodesPerRow) * CodePitch;
        const int y = codesTop + (code / CodesPerRow) * RowPitch;
        canvas.picture(x + 1, y + 1, codePicture(screen, sprites, mode, code), mode);
        // Centres the number under the box: one digit is 8 pixels wide, giving (48 - 8) / 2 + 1 =
        // 21; two digits give 17.
        canvas.text(x + (CellBox - (code < 10 ? 8 : 16)) / 2 + 1, y + CellBox + 6,
                    std::to_string(code), LabelColour);
    }
    return canvas.take();
}

} // namespace quadrillo
