// The editor's cell and item pictures, with the wall joins of styles 2, 5 and 6.
#include "editor/EditorDrawing.h"

#include "core/Counting.h"
#include "editor/EditorState.h"

namespace quadrillo {

namespace {

constexpr int Black = 0;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int White = 15;

// The joins below are the ones the play board shows, drawn at the editor's cell position.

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

// The picture of an item, or null for a code that has none.
const Sprite* itemSprite(const Game& game, BlockCode item) {
    const SpriteSet& sp = game.sprites;
    const int style = game.session.wallStyle;
    switch (item) {
    case Floor:
        return &sp.floorIcon;
    case Block1:
        return &sp.block1;
    case Block2:
        return &sp.block2;
    case Block3:
        return &sp.block3;
    case BlockAny:
        return &sp.blockAny;
    case Target1:
        return &sp.target1;
    case Target2:
        return &sp.target2;
    case Target3:
        return &sp.target3;
    case TargetAny:
        return &sp.targetAny;
    case Wall:
        return &sp.wallSprite(style);
    case WallAlt:
        return &sp.wallAltSprite(style);
    case Start:
        return &sp.playerA;
    case CrumblingFloor:
        return &sp.crumblingMark;
    case PlayerOnlyFloor:
        return &sp.studs;
    case ArrowUp:
        return &sp.arrowUp;
    case ArrowDown:
        return &sp.arrowDown;
    case ArrowLeft:
        return &sp.arrowLeft;
    case ArrowRight:
        return &sp.arrowRight;
    case -1:
        return &sp.testIcon;
    case -2:
        return &sp.diskIcon;
    case -4:
        return &sp.fillIcon;
    case -6:
        return &sp.exitIcon;
    default:
        return nullptr;
    }
}

} // namespace

void drawItemPicture(Game& game, BlockCode item, int x, int y) {
    if (const Sprite* sprite = itemSprite(game, item))
        game.screen.putSprite(x, y, *sprite, PutRule::PutXor);
}

void drawEditorCell(Game& game, int row, int col, bool placing) {
    Screen& s = game.screen;
    Position& p = game.position;
    const SpriteSet& sp = game.sprites;
    const bool four = game.edition.fourColour;
    const int style = game.session.wallStyle;
    const int x = editorCellX(col), y = editorCellY(row);
    const BlockCode code = p.board.at(row, col);

    if (code >= 1 && code <= 24) {
        drawCellPicture(s, sp, game.edition.colourMode, code, x, y);
        countCell(p, code);
        return;
    }
    switch (code) {
    case Wall:
        s.putSprite(x, y, sp.wallSprite(style), PutRule::PutXor);
        if (four) break;
        if (style == 2) drawJoinsStyle2(s, p.board, row, col, x, y);
        if (style == 5) drawJoinsStyle5(s, p.board, row, col, x, y);
        if (style == 6) drawOutlineStyle6(s, p.board, row, col, x, y);
        break;
    case WallAlt:
        s.putSprite(x, y, sp.wallAltSprite(style), PutRule::PutXor);
        if (!four && style == 6) drawOutlineStyle6(s, p.board, row, col, x, y);
        break;
    case Start:
        if (placing && startKnown(game)) {
            const int oldRow = p.player.row, oldCol = p.player.col;
            p.board.set(oldRow, oldCol, Floor);
            s.putSprite(editorCellX(oldCol), editorCellY(oldRow), sp.playerA, PutRule::PutXor);
        }
        p.player.row = static_cast<std::int16_t>(row);
        p.player.col = static_cast<std::int16_t>(col);
        s.putSprite(x, y, sp.playerA, PutRule::PutXor);
        break;
    case CrumblingFloor:
        s.putSprite(x, y, sp.crumblingMark, PutRule::PutXor);
        break;
    case PlayerOnlyFloor:
        s.putSprite(x, y, sp.studs, PutRule::PutXor);
        break;
    case ArrowUp:
    case ArrowDown:
    case ArrowLeft:
    case ArrowRight:
        drawItemPicture(game, code, x, y);
        break;
    default:
        break; // Floor, HiddenWall, codes without a picture and never-written cells
    }
}

} // namespace quadrillo
