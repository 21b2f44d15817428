// The editor's cell and item pictures, with the wall joins of styles 2, 5 and 6.
#include "editor/EditorDrawing.h"

#include "core/Counting.h"
#include "editor/EditorState.h"
#include "play/BoardDrawing.h"

namespace quadrillo {

namespace {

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

void drawEditorCell(Game& game, int row, int col) {
    Screen& s = game.screen;
    Position& p = game.position;
    const SpriteSet& sp = game.sprites;
    const int x = editorCellX(col), y = editorCellY(row);
    const BlockCode code = p.board.at(row, col);

    if (code >= 1 && code <= 24) {
        drawCellPicture(s, sp, game.edition.colourMode, code, x, y);
        countCell(p, code);
        return;
    }
    switch (code) {
    case Wall:
    case WallAlt:
        drawWallAt(game, p.board, code, row, col, x, y);
        break;
    case Start:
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
