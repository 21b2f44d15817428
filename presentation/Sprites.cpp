// Drawing every sprite once at start-up in the drawing cell, and composing the block pictures.
#include "presentation/SpriteSet.h"

#include <algorithm>
#include <string>

namespace quadrillo {

namespace {

// The drawing cell: every sprite is drawn here and captured from (0,0)-(11,11).
constexpr int CellX = 102;
constexpr int CellY = 102;
constexpr int CellLast = 11;

// Dotted lines of the brick walls: 0111 and 1101 repeated.
constexpr int BrickStyleA = 30583;
constexpr int BrickStyleB = 56797;

// An attribute that is not given: the pixel takes the foreground attribute.
constexpr int Foreground = -1;

struct Point {
    int x, y;
};

Sprite captureCell(Screen& s) {
    return s.captureSprite(0, 0, CellLast, CellLast);
}

void setCellView(Screen& s) {
    s.setView(CellX, CellY, CellX + CellLast, CellY + CellLast);
}

// The four corner studs (3x3 each), in the given attribute.
void fillStuds(Screen& s, int attribute) {
    s.fillBox(0, 0, 2, 2, attribute);
    s.fillBox(11, 0, 9, 2, attribute);
    s.fillBox(0, 11, 2, 9, attribute);
    s.fillBox(11, 11, 9, 9, attribute);
}

// The green (four-colour: magenta) square in the middle of a block that stands correctly.
Sprite drawCorrectMark(Screen& s) {
    s.clearView();
    s.drawBox(4, 4, 7, 7, 2);
    s.setPixel(4, 4, 0);
    s.setPixel(4, 7, 0);
    s.setPixel(7, 7, 0);
    s.setPixel(7, 4, 0);
    s.floodFill(5, 5, 2);
    return captureCell(s);
}

// The floppy disk; the two editions differ only in the attributes.
Sprite drawDiskIcon(Screen& s, int body, int label, int shutter) {
    s.clearView();
    s.fillBox(1, 1, 10, 10, body);
    s.setPixel(10, 3, 0);
    s.drawBox(5, 9, 6, 7, label);
    s.drawBox(5, 5, 6, 4, 0);
    s.drawLine(2, 2, 5, 2, shutter);
    return captureCell(s);
}

// The slanted door outline and the arrow pointing out of it.
Sprite drawExitIcon(Screen& s, int door, int arrow) {
    s.clearView();
    s.drawLine(2, 11, 6, 7, door);
    s.drawLineTo(6, 0, door);
    s.drawLineTo(2, 4, door);
    s.drawLineTo(2, 11, door);
    s.drawLine(3, 6, 11, 6, arrow);
    s.drawLineTo(9, 4, arrow);
    s.drawLineTo(9, 8, arrow);
    s.drawLineTo(11, 6, arrow);
    return captureCell(s);
}

// The grid of dots with the small box outlined in the foreground.
Sprite drawFillIcon(Screen& s, int dots) {
    s.clearView();
    for (int y = 0; y <= 10; y += 2)
        for (int x = 0; x <= 10; x += 2)
            s.setPixel(x, y, dots);
    s.fillBox(8, 6, 10, 10, 0);
    s.drawLine(10, 6, 10, 9, Foreground);
    s.drawLine(8, 6, 8, 9, Foreground);
    s.setPixel(9, 10, Foreground);
    return captureCell(s);
}

// The four arrows from the font's arrow glyphs: each glyph is printed into the cell, recoloured,
// and mirrored on its diagonal into the 12 columns to the right of it, so that up gives left
// and down gives right. The mirrored capture is 12 wide while the view is 23 wide: its last
// column is taken from the page as it stands (never drawn, so attribute 0).
void drawArrows(Screen& s, SpriteSet& sprites, int attribute) {
    s.setView(CellX, CellY, CellX + 22, CellY + CellLast);
    struct Pair {
        char glyph;
        Sprite* upright;
        Sprite* mirrored;
    };
    const Pair pairs[] = {{24, &sprites.arrowUp, &sprites.arrowLeft},
                          {25, &sprites.arrowDown, &sprites.arrowRight}};
    for (const Pair& pair : pairs) {
        s.clearView();
        s.locateText(14, 14);
        s.printText(std::string(1, pair.glyph), true);
        for (int y = 0; y <= CellLast; ++y) {
            for (int x = 0; x <= CellLast; ++x) {
                if (s.readPixel(x, y) != 0) {
                    s.setPixel(x, y, attribute);
                    s.setPixel(y + 12, x, attribute);
                }
            }
        }
        *pair.upright = s.captureSprite(0, 0, CellLast, CellLast);
        *pair.mirrored = s.captureSprite(12, 0, 12 + CellLast, CellLast);
    }
}

// The 16-colour recipes 1-25, on page 1 while page 0 is shown. Several recipes draw over the
// picture that the one before left in the cell, and two macro strings start from the pen that
// a capture left at the cell's corner (11,11): the order below is part of the pictures.
void buildSprites16(Screen& s, SpriteSet& sp) {
    s.setPages(1, 0);
    setCellView(s);

    // Wall style 1: dotted brick rows on brown, with a white and a grey brick end.
    s.floodFill(1, 1, 6);
    for (int r = 0; r <= 8; r += 4) {
        s.drawLine(0, r, 11, r, 7, BrickStyleA);
        s.drawLine(0, r + 2, 11, r + 2, 7, BrickStyleB);
    }
    s.drawLine(7, 2, 9, 2, 15);
    s.drawLine(5, 8, 7, 8, 8);
    sp.wall[1] = captureCell(s);
    s.drawLine(7, 2, 9, 2, 7);
    s.drawLine(5, 8, 7, 8, 7);
    s.drawLine(1, 0, 3, 0, 8);
    s.drawLine(3, 6, 5, 6, 15);
    sp.wallAlt[1] = captureCell(s);

    // Wall style 2: a raised grey slab.
    s.clearView();
    s.drawBox(11, 11, 0, 0, 8);
    s.drawMacro("BF1P7,8UC15R9FD9GL9HU9");
    s.setPixel(2, 2, 15);
    s.setPixel(2, 9, 15);
    s.setPixel(9, 9, 15);
    s.setPixel(9, 2, 15);
    sp.wall[2] = captureCell(s);
    sp.wallAlt[2] = sp.wall[2];

    // Wall style 3: yellow sand with brown grains; the second picture is split into two slabs.
    s.fillBox(0, 0, 11, 11, 6);
    s.fillBox(1, 1, 11, 11, 14);
    const Point grains[] = {{3, 3}, {7, 2}, {9, 4}, {11, 6}, {5, 5}, {7, 6},
                            {8, 8}, {4, 7}, {2, 9}, {6, 10}, {9, 11}};
    for (const Point& p : grains)
        s.setPixel(p.x, p.y, 6);
    sp.wall[3] = captureCell(s);
    s.fillBox(0, 1, 11, 11, 14);
    s.drawLine(0, 0, 11, 0, 6);
    s.drawLine(6, 0, 6, 11, 6);
    const Point slabGrains[] = {{9, 3}, {1, 2},  {3, 4}, {5, 6},  {11, 5}, {1, 6},
                                {2, 8}, {10, 7}, {8, 9}, {0, 10}, {3, 11}};
    for (const Point& p : slabGrains)
        s.setPixel(p.x, p.y, 6);
    sp.wallAlt[3] = captureCell(s);

    // Wall style 4: speckled blue water; the second picture adds a red fish over it.
    s.fillBox(0, 0, 11, 11, 9);
    struct Speck {
        int x, y, attribute;
    };
    const Speck specks[] = {{1, 3, 1},  {1, 8, 3},  {2, 5, 11},  {2, 9, 1},  {3, 1, 3}, {4, 6, 11},
                            {4, 3, 1},  {5, 8, 3},  {5, 11, 11}, {6, 2, 1},  {6, 9, 3}, {7, 0, 11},
                            {7, 5, 1},  {8, 9, 3},  {8, 2, 11},  {9, 10, 1}, {9, 6, 3}, {10, 1, 11},
                            {10, 7, 1}, {11, 5, 3}, {11, 10, 11}};
    for (const Speck& speck : specks)
        s.setPixel(speck.x, speck.y, speck.attribute);
    sp.wall[4] = captureCell(s);
    s.drawMacro("BM104,106C4D4E4R3FD2GL3H3DRF2BU1P4,4E2RC14R0");
    sp.wallAlt[4] = captureCell(s);

    // Wall style 5: a white-edged pillar, drawn over the fish picture and filled over it.
    s.drawMacro("BM103,102C15R9FDGL8EU2L2GD9FR9EUHL8FND2UR6U4BU2P7,15BD2BL");
    s.drawMacro("P8,15BD6");
    s.drawMacro("P7,15");
    sp.wall[5] = captureCell(s);
    sp.wallAlt[5] = sp.wall[5];

    // Wall style 6: brown planks over the pillar picture; the second picture on a clear cell,
    // its dots in the attribute 6 that the string before it left.
    s.drawMacro("BM102,102C6R7NR4D4NR4L4NL3D4NL3R2NR6D4BE2L0BL4L0BU4BR2L0BL4L0BE4R0BR4R0");
    sp.wall[6] = captureCell(s);
    s.clearView();
    s.drawMacro("BM102,102C6R5NR6D4NL5R2NR4D4NR4L5NL2D4BH2");
    s.drawMacro("R0BR4R0BU4BRR0BR4R0BU4BL2R0BL4R0");
    sp.wallAlt[6] = captureCell(s);

    // Wall style 7: three blue crosses over the planks; the second picture is a yellow crescent
    // laid over the crosses.
    const Point centres[] = {{3, 3}, {8, 6}, {4, 8}};
    for (const Point& centre : centres) {
        const int cx = centre.x, cy = centre.y;
        s.drawLine(cx - 3, cy, cx + 3, cy, 1);
        s.drawLine(cx - 2, cy, cx + 2, cy, 9);
        s.drawLine(cx - 1, cy, cx + 1, cy, 3);
        s.drawLine(cx, cy - 3, cx, cy + 3, 1);
        s.drawLine(cx, cy - 2, cx, cy + 2, 9);
        s.drawLine(cx, cy - 1, cx, cy + 1, 3);
        s.setPixel(cx, cy, 11);
    }
    sp.wall[7] = captureCell(s);
    s.clearView();
    s.drawCircle(5, 5, 4, 14);
    s.floodFill(5, 5, 14);
    s.drawCircle(8, 5, 3, 0);
    s.floodFill(8, 5, 0);
    sp.wallAlt[7] = captureCell(s);
    s.putSprite(0, 0, sp.wall[7], PutRule::PutCopy);
    s.putSprite(0, 0, sp.wallAlt[7], PutRule::PutOr);
    // Where the crescent lies over a cross the OR gives white; the crescent stays yellow there.
    for (int x = 2; x <= 7; ++x)
        for (int y = 2; y <= 8; ++y)
            if (s.readPixel(x, y) == 15) s.setPixel(x, y, 14);
    sp.wallAlt[7] = captureCell(s);

    // The three coloured blocks: a bright frame filled with the darker colour.
    s.drawBox(11, 11, 0, 0, 12);
    s.drawMacro("BF1P4,12");
    sp.block1 = captureCell(s);
    s.clearView();
    s.drawBox(11, 11, 0, 0, 10);
    s.drawMacro("BF1P2,10");
    sp.block2 = captureCell(s);
    s.clearView();
    s.drawBox(11, 11, 0, 0, 11);
    s.drawMacro("BF1P3,11");
    sp.block3 = captureCell(s);

    // The targets: corner brackets, bright ends and darker middles.
    s.clearView();
    s.drawMacro("BM103,103C12NR2ND2H1C4NR3D3BD5D3NR3E1C12");
    s.drawMacro("NU2R2BR5R2NU2F1C4NL3U3BU5U3NL3G1C12ND2L2");
    sp.target1 = captureCell(s);
    s.clearView();
    s.drawMacro("BM103,103C10NR2ND2H1C2NR3D3BD5D3NR3E1C10NU2R2BR5R2NU2F1C2NL3U3BU5U3NL3");
    s.drawMacro("G1C10ND2L2");
    sp.target2 = captureCell(s);
    s.clearView();
    s.drawMacro("BM103,103C11NR2ND2H1");
    s.drawMacro("C3NR3D3BD5D3NR3E1C11NU2R2BR5R2NU2F1C3NL3U3BU5U3NL3G1C11ND2L2");
    sp.target3 = captureCell(s);

    // The yellow block with the black question mark.
    s.clearView();
    s.drawBox(11, 11, 0, 0, 15);
    s.drawMacro("BF3P14,15C0ER3FDG2DBD2D0");
    sp.blockAny = captureCell(s);

    s.clearView();
    s.drawMacro("BM103,103C14NR2ND2H1C15NR3D3BD5D3NR3E1C14NU2");
    s.drawMacro("R2BR5R2NU2F1C15NL3U3BU5U3NL3G1C14ND2L2");
    sp.targetAny = captureCell(s);

    // The player; the blink redraws eyes and mouth starting from the corner the capture left.
    s.clearView();
    s.drawMacro("BM106,102C1R3F4D3G4L3H4U3E4BD2P1,1C7D2C4R0BR3U1C7U1BD6C14NL4R1E1L6NL1");
    sp.playerA = captureCell(s);
    s.drawMacro("C1BH4BR1L5BU3BR1C7U2C4U0BR3D1C7D1");
    sp.playerB = captureCell(s);

    s.clearView();
    s.fillBox(0, 0, 11, 11, 15);
    sp.underCursor = captureCell(s);

    s.clearView();
    fillStuds(s, 6);
    sp.studs = captureCell(s);
    s.drawMacro("BM104,105C15D4BR3E4G2H2F4");
    sp.crumblingMark = captureCell(s);

    sp.correctMark = drawCorrectMark(s);
    sp.diskIcon = drawDiskIcon(s, 7, 8, 13);

    // Test play: a blue and a red square and a green arrow.
    s.clearView();
    s.drawBox(7, 6, 11, 10, 12);
    s.drawMacro("BM110,110P4,12");
    s.drawBox(0, 6, 4, 10, 9);
    s.setPixel(0, 6, 0);
    s.setPixel(4, 6, 0);
    s.setPixel(4, 10, 0);
    s.setPixel(0, 10, 0);
    s.setPixel(1, 7, Foreground);
    s.setPixel(3, 7, Foreground);
    s.drawLine(1, 9, 3, 9, Foreground);
    s.drawLine(2, 2, 9, 2, 2);
    s.drawLineTo(7, 0, 2);
    s.drawLineTo(7, 4, 2);
    s.drawLineTo(9, 2, 2);
    sp.testIcon = captureCell(s);

    sp.exitIcon = drawExitIcon(s, 2, 4);
    sp.fillIcon = drawFillIcon(s, 13);

    // The mask that keeps a block only inside the cross when a target lies under it.
    s.clearView();
    s.fillBox(2, 2, 9, 9, 15);
    s.fillBox(4, 0, 7, 11, 15);
    s.fillBox(0, 4, 11, 7, 15);
    sp.blockMask = captureCell(s);

    s.clearView();
    s.drawMacro("C7BM108,106F1D1G4H2E4BD1P7,7BU1C8E3F2G3H2");
    s.floodFill(6, 4, 8);
    sp.floorIcon = captureCell(s);

    drawArrows(s, sp, 5);
    s.resetView();
}

// The four-colour recipes, on the only page, where each picture shows for a moment.
void buildSprites4(Screen& s, SpriteSet& sp) {
    setCellView(s);

    // The wall: dotted cyan brick rows on the empty cell; one picture for every level.
    for (int r = 0; r <= 8; r += 4) {
        s.drawLine(0, r, 11, r, 1, BrickStyleA);
        s.drawLine(0, r + 2, 11, r + 2, 1, BrickStyleB);
    }
    const Sprite wall = captureCell(s);
    sp.wall.fill(wall);
    sp.wallAlt.fill(wall);

    // White blocks with black marks 1, 2, 3.
    const char* blockMarks[] = {"BFP3,3FRC0D4", "BFP3,3FDC0EFDG2R2", "BFP3,3FC0RFGFGL"};
    Sprite* blocks[] = {&sp.block1, &sp.block2, &sp.block3};
    for (int i = 0; i < 3; ++i) {
        s.clearView();
        s.drawBox(11, 11, 0, 0, 3);
        s.drawMacro(blockMarks[i]);
        *blocks[i] = captureCell(s);
    }

    // Magenta frames with a white 1, 2, 3 in the lower right corner.
    const char* targetMarks[] = {"BH2BLC3U4", "BH2C3L2E2UHG", "BH2BLC3LREHEHL"};
    Sprite* targets[] = {&sp.target1, &sp.target2, &sp.target3};
    for (int i = 0; i < 3; ++i) {
        s.clearView();
        s.drawBox(0, 0, 11, 11, 2);
        s.drawMacro(targetMarks[i]);
        *targets[i] = captureCell(s);
    }

    s.clearView();
    s.drawBox(11, 11, 0, 0, 3);
    s.drawMacro("BF1P3,3FR2C0D3GH");
    sp.blockAny = captureCell(s);
    s.clearView();
    s.drawBox(0, 0, 11, 11, 2);
    s.drawMacro("BH2BLC3HFEU3");
    sp.targetAny = captureCell(s);

    // The player; the blink continues from the corner the capture left.
    s.clearView();
    s.drawMacro("BM106,102C2R3F4D3G4L3H4U3E4BD2P2,2C1D2C3R0BR3U1C1U1BD6C3NL4R1E1L6NL1");
    sp.playerA = captureCell(s);
    s.drawMacro("C1BH4BR1L5BU3");
    s.drawMacro("BR1C1U2C3U0BR3D1C1D1");
    sp.playerB = captureCell(s);

    // The editor's crumbling floor: the wall in black rings inside a dotted white frame.
    s.clearView();
    s.putSprite(0, 0, wall, PutRule::PutXor);
    for (int a = -1; a <= 1; ++a)
        s.drawBox(a, a, 10 - a, 10 - a, 0);
    for (int b = 1; b <= 9; b += 2) {
        s.setPixel(b, 0, Foreground);
        s.setPixel(0, b, Foreground);
        s.setPixel(b, 10, Foreground);
        s.setPixel(10, b, Foreground);
    }
    sp.crumblingMark = captureCell(s);

    s.clearView();
    s.fillBox(0, 0, 11, 11, 3);
    sp.underCursor = captureCell(s);

    s.clearView();
    fillStuds(s, 2);
    sp.studs = captureCell(s);

    sp.correctMark = drawCorrectMark(s);
    sp.diskIcon = drawDiskIcon(s, 1, 3, 2);

    s.clearView();
    s.drawBox(7, 6, 11, 10, 2);
    s.drawMacro("BM110,110P1,2");
    s.drawBox(0, 6, 4, 10, 3);
    s.setPixel(0, 6, 0);
    s.setPixel(4, 6, 0);
    s.setPixel(4, 10, 0);
    s.setPixel(0, 10, 0);
    s.setPixel(1, 7, 1);
    s.setPixel(3, 7, 1);
    s.drawLine(1, 9, 3, 9, 1);
    s.drawLine(2, 2, 9, 2, 2);
    s.drawLineTo(7, 0, 2);
    s.drawLineTo(7, 4, 2);
    s.drawLineTo(9, 2, 2);
    sp.testIcon = captureCell(s);

    sp.exitIcon = drawExitIcon(s, 2, 1);
    sp.fillIcon = drawFillIcon(s, 2);

    s.clearView();
    s.drawMacro("C3BM108,106F1D1G4H2E4BD1P3,3BU1C1E3F2G3H2");
    s.floodFill(6, 4, 1);
    sp.floorIcon = captureCell(s);

    drawArrows(s, sp, 2);
    s.resetView();
}

} // namespace

// A level's wall style is always 1-7; anything else shows the nearest style instead of
// reading past the set.
const Sprite& SpriteSet::wallSprite(int style) const {
    return wall[std::clamp(style, 1, 7)];
}

const Sprite& SpriteSet::wallAltSprite(int style) const {
    return wallAlt[std::clamp(style, 1, 7)];
}

void buildSparkleSprite(Screen& s, SpriteSet& sprites) {
    s.drawLine(0, 3, 6, 3, 3);
    s.drawLine(3, 0, 3, 6, 3);
    s.drawLine(1, 3, 5, 3, 7);
    s.drawLine(3, 1, 3, 5, 7);
    s.drawLine(2, 3, 4, 3, 15);
    s.drawLine(3, 2, 3, 4, 15);
    sprites.sparkle = s.captureSprite(0, 0, 6, 6);
    s.clearView();
}

void buildBoardSprites(Screen& screen, ColourMode mode, SpriteSet& sprites) {
    if (mode == ColourMode::Colour16)
        buildSprites16(screen, sprites);
    else
        buildSprites4(screen, sprites);
}

void buildSprites(Screen& screen, ColourMode mode, SpriteSet& sprites) {
    if (mode == ColourMode::Colour16) buildSparkleSprite(screen, sprites);
    buildBoardSprites(screen, mode, sprites);
}

} // namespace quadrillo
