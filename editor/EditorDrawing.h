// The editor's pictures: board cells at the editor's position and the items of the panel.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// Draws Board cell (row, col) at the editor's position onto a cell that holds attribute 0 and
// adds it to BlockCount/CorrectCount. A Start cell becomes the start cell the editor knows
// (PlayerRow/PlayerCol); placing one takes the start cell known before off the board first.
void drawEditorCell(Game& game, int row, int col);

// Puts the picture of an item (a code of the editor's cycle or a command cell) with XOR at (x,y);
// putting it twice takes it away again.
void drawItemPicture(Game& game, BlockCode item, int x, int y);

// The start cell the editor knows of, kept in the player's position; column 0 means none.
inline bool startKnown(const Game& game) {
    return game.position.player.col != 0;
}
inline void forgetStart(Game& game) {
    game.position.player.row = 0;
    game.position.player.col = 0;
}

} // namespace quadrillo
