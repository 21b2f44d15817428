// The editor's cell and item pictures: the board's own cell pictures at the editor's position.
#include "editor/EditorDrawing.h"

#include "core/Counting.h"
#include "game/EditorState.h"
#include "game/LevelScreen.h"

namespace quadrillo {

namespace {

// The board as the editor shows it: a crumbling floor with its own mark.
CellLook editorLook(const Game& game) {
    CellLook look = boardLook(game);
    look.crumblingMark = true;
    return look;
}

} // namespace

void drawItemPicture(Game& game, BlockCode item, int x, int y) {
    const SpriteSet& sp = game.sprites;
    const Sprite* icon = nullptr;
    switch (item) {
    case Floor:
        icon = &sp.floorIcon;
        break;
    case -1:
        icon = &sp.testIcon;
        break;
    case -2:
        icon = &sp.diskIcon;
        break;
    case -4:
        icon = &sp.fillIcon;
        break;
    case -6:
        icon = &sp.exitIcon;
        break;
    default:
        // Every other item shows its cell picture, standing alone (a wall without joins).
        drawCodePicture(game.screen, editorLook(game), item, x, y);
        return;
    }
    game.screen.putSprite(x, y, *icon, PutRule::PutXor);
}

void drawEditorCell(Game& game, int row, int col) {
    Position& p = game.position;
    const BlockCode code = p.board.at(row, col);
    drawCodePicture(game.screen, editorLook(game), code, editorCellX(col), editorCellY(row),
                    &p.board, row, col);
    if (code >= 1 && code <= 24) countCell(p, code);
    if (code == Start) {
        p.player.row = static_cast<std::int16_t>(row);
        p.player.col = static_cast<std::int16_t>(col);
    }
}

} // namespace quadrillo
