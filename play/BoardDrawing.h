// Drawing the board in play cell by cell, and the screen after a push or a collapse.
#pragma once

#include "core/Moves.h"
#include "game/Game.h"

namespace quadrillo {

// Draws cell (row, col) of the Board onto a cell area that holds attribute 0.
void drawCell(Game& game, int row, int col);
// Clears every cell of the play area and draws the Board again. With skipWalls, Wall cells keep
// their pictures and are not touched.
void redrawBoard(Game& game, bool skipWalls = false);
// The screen after a push: the cell the block left and the cell where it came to rest.
void redrawAfterPush(Game& game, const MoveResult& move);
// A crumbling floor that the player left becomes a wall on the screen.
void drawCollapse(Game& game, Cell cell);

// The player's picture of the current blink phase.
const Sprite& playerSprite(const Game& game);
// Puts the player's picture with XOR at the player's cell.
void xorPlayer(Game& game);

} // namespace quadrillo
