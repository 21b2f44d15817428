// Cell pictures: blocks and targets composed from their sprites, walls with their joins.
#include "presentation/CellDrawing.h"

#include "core/LevelStart.h"

namespace quadrillo {

namespace {

constexpr int Black = 0;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int White = 15;

// The block and the target of every code that shows both, and whether it stands correctly.
struct Composition {
    Sprite SpriteSet::*block;
    Sprite SpriteSet::*target;
    bool correct;
};

bool compositionOf(BlockCode code, Composition& out) {
    using S = SpriteSet;
    struct Entry {
        Sprite S::*block;
        Sprite S::*target;
        bool correct;
    };
    // Codes 4-19.
    static const Entry onTarget[] = {
        {&S::block1, &S::target1, true},     {&S::block2, &S::target2, true},
        {&S::block3, &S::target3, true},     {&S::block1, &S::targetAny, true},
        {&S::block2, &S::targetAny, true},   {&S::block3, &S::targetAny, true},
        {&S::blockAny, &S::targetAny, true}, {&S::blockAny, &S::target1, true},
        {&S::blockAny, &S::target2, true},   {&S::blockAny, &S::target3, true},
        {&S::block1, &S::target2, false},    {&S::block1, &S::target3, false},
        {&S::block2, &S::target1, false},    {&S::block2, &S::target3, false},
        {&S::block3, &S::target1, false},    {&S::block3, &S::target2, false}};
    switch (code) {
    case Block1:
        out = {&S::block1, nullptr, false};
        return true;
    case Block2:
        out = {&S::block2, nullptr, false};
        return true;
    case Block3:
        out = {&S::block3, nullptr, false};
        return true;
    case BlockAny:
        out = {&S::blockAny, nullptr, false};
        return true;
    case Target1:
        out = {nullptr, &S::target1, false};
        return true;
    case Target2:
        out = {nullptr, &S::target2, false};
        return true;
    case Target3:
        out = {nullptr, &S::target3, false};
        return true;
    case TargetAny:
        out = {nullptr, &S::targetAny, false};
        return true;
    default:
        break;
    }
    if (code < 4 || code > 19) return false;
    const Entry& e = onTarget[code - 4];
    out = {e.block, e.target, e.correct};
    return true;
}

// Puts the picture of a block or target code (1-24) at (x,y) on a cell already cleared to 0.
void drawBlockOrTarget(Screen& screen, const SpriteSet& sprites, ColourMode mode, BlockCode code,
                       int x, int y) {
    Composition c{};
    if (!compositionOf(code, c)) return;
    if (c.block) screen.putSprite(x, y, sprites.*c.block, PutRule::PutXor);
    // The mask keeps the block only inside the cross, so the target's corners show around it.
    if (c.block && c.target && mode == ColourMode::Colour16)
        screen.putSprite(x, y, sprites.blockMask, PutRule::PutAnd);
    if (c.target) screen.putSprite(x, y, sprites.*c.target, PutRule::PutXor);
    if (c.correct) screen.putSprite(x, y, sprites.correctMark, PutRule::PutXor);
}

// Style 2: a lighter edge where two walls meet.
void drawJoinsStyle2(Screen& s, const Board& b, int r, int c, int x, int y) {
    if (b.at(r, c + 1) == Wall) {
        s.drawLine(x + 11, y, x + 11, y + 11, White);
        s.drawLine(x + 11, y + 1, x + 11, y + 10, LightGrey);
    }
    if (b.at(r, c - 1) == Wall) {
        s.drawLine(x, y, x, y + 11, White);
        s.drawLine(x, y + 1, x, y + 10, LightGrey);
    }
    if (b.at(r + 1, c) == Wall) {
        s.drawLine(x, y + 11, x + 11, y + 11, White);
        s.drawLine(x + 1, y + 11, x + 10, y + 11, LightGrey);
    }
    if (b.at(r - 1, c) == Wall) {
        s.drawLine(x, y, x + 11, y, White);
        s.drawLine(x + 1, y, x + 10, y, LightGrey);
    }
}

// Style 5: the pipe continues into the neighbouring walls.
void drawJoinsStyle5(Screen& s, const Board& b, int r, int c, int x, int y) {
    if (b.at(r + 1, c) == Wall) {
        s.fillBox(x, y + 8, x + 11, y + 11, Black);
        s.drawLine(x, y + 8, x, y + 11, White);
        s.drawLine(x + 9, y + 8, x + 9, y + 11, White);
        s.fillBox(x + 1, y + 8, x + 8, y + 11, DarkGrey);
    }
    if (b.at(r - 1, c) == Wall) {
        s.fillBox(x, y, x + 11, y + 3, Black);
        s.drawLine(x, y, x, y + 3, White);
        s.drawLine(x + 9, y, x + 9, y + 3, White);
        s.fillBox(x + 1, y, x + 8, y + 3, DarkGrey);
    }
    if (b.at(r, c + 1) == Wall) {
        Sprite strip = s.captureSprite(x + 8, y, x + 8, y + 11);
        for (int dx = 9; dx <= 11; ++dx)
            s.putSprite(x + dx, y, strip, PutRule::PutCopy);
    }
    if (b.at(r, c - 1) == Wall) {
        Sprite strip = s.captureSprite(x + 4, y, x + 4, y + 11);
        for (int dx = 0; dx <= 3; ++dx)
            s.putSprite(x + dx, y, strip, PutRule::PutCopy);
    }
}

// Style 6: a brown outline on every side that does not meet another wall.
void drawOutlineStyle6(Screen& s, const Board& b, int r, int c, int x, int y) {
    auto open = [&](int rr, int cc) {
        BlockCode n = b.at(rr, cc);
        return n != Wall && n != WallAlt;
    };
    if (open(r, c + 1)) s.drawLine(x + 11, y, x + 11, y + 11, Brown);
    if (open(r, c - 1)) s.drawLine(x, y, x, y + 11, Brown);
    if (open(r + 1, c)) s.drawLine(x, y + 11, x + 11, y + 11, Brown);
    if (open(r - 1, c)) s.drawLine(x, y, x + 11, y, Brown);
}

// A Wall or WallAlt; the joins of styles 2, 5 and 6 are read from `around` as it is now.
void drawWall(Screen& s, const CellLook& look, BlockCode code, int x, int y, const Board* around,
              int row, int col) {
    const SpriteSet& sp = look.sprites;
    const int style = look.wallStyle;
    const bool joins = look.wallJoins && around;
    if (code == WallAlt) {
        s.putSprite(x, y, sp.wallAltSprite(style), PutRule::PutXor);
        if (joins && style == 6) drawOutlineStyle6(s, *around, row, col, x, y);
        return;
    }
    s.putSprite(x, y, sp.wallSprite(style), PutRule::PutXor);
    if (!joins) return;
    if (style == 2) drawJoinsStyle2(s, *around, row, col, x, y);
    if (style == 5) drawJoinsStyle5(s, *around, row, col, x, y);
    if (style == 6) drawOutlineStyle6(s, *around, row, col, x, y);
}

} // namespace

void drawCodePicture(Screen& screen, const CellLook& look, BlockCode code, int x, int y,
                     const Board* around, int row, int col) {
    const SpriteSet& sp = look.sprites;
    if (code >= 1 && code <= 24) { // blocks, targets and blocks on targets
        drawBlockOrTarget(screen, sp, look.mode, code, x, y);
        return;
    }
    const Sprite* single = nullptr;
    switch (code) {
    case Wall:
    case WallAlt:
        drawWall(screen, look, code, x, y, around, row, col);
        return;
    case Start:
        single = &sp.playerA;
        break;
    case CrumblingFloor:
        single = look.crumblingMark ? &sp.crumblingMark : &sp.studs;
        break;
    case PlayerOnlyFloor:
        single = &sp.studs;
        break;
    case ArrowUp:
        single = &sp.arrowUp;
        break;
    case ArrowDown:
        single = &sp.arrowDown;
        break;
    case ArrowLeft:
        single = &sp.arrowLeft;
        break;
    case ArrowRight:
        single = &sp.arrowRight;
        break;
    default:
        return; // every other code has no picture
    }
    screen.putSprite(x, y, *single, PutRule::PutXor);
}

void drawBoardAsRead(Screen& screen, const CellLook& look, const Board& asRead) {
    // The board has always been drawn while each cell was being resolved in reading order, so
    // a wall sees the cells before it as played and the cells after it as read.
    Board around = asRead;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            drawCodePicture(screen, look, asRead.at(r, c), cellX(c), cellY(r), &around, r, c);
            around.set(r, c, playedCode(asRead.at(r, c)));
        }
}

} // namespace quadrillo
