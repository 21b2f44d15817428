// Drawing the board cell by cell, the screen after a push or a collapse, and the status line.
#pragma once

#include "core/Moves.h"
#include "game/Game.h"

namespace quadrillo {

// Draws cell (row, col) of the Board onto a cell area that holds attribute 0.
void drawCell(Game& game, int row, int col);
// Draws every cell of a level's board as read onto a play area that holds attribute 0: a Start
// shows the player's picture, a WallAlt the second wall picture.
void drawBoardAsRead(Game& game, const Board& asRead);
// The picture of a Wall or WallAlt cell of `board` at pixel corner (x, y), with the joins of
// wall styles 2, 5 and 6 read from the neighbours as they are now (the editor draws its board
// at another position with the same joins).
void drawWallAt(Game& game, const Board& board, BlockCode code, int row, int col, int x, int y);
// Clears every cell of the play area and draws the Board again. With skipWalls, Wall cells keep
// their pictures and are not touched.
void redrawBoard(Game& game, bool skipWalls = false);
// The screen after a push: the cell the block left and the cell where it came to rest.
void redrawAfterPush(Game& game, const MoveResult& move);
// A crumbling floor that the player left becomes a wall on the screen.
void drawCollapse(Game& game, Cell cell);
// " Level nn,### blocks,###% correct" at row 25, column 4.
void drawStatusLine(Game& game);
// Prints a question or message at row 25 and pads it with blanks up to padTo.
void printRow25(Game& game, int col, const char* text, int padTo);

// The player's picture of the current blink phase.
const Sprite& playerSprite(const Game& game);
// Puts the player's picture with XOR at the player's cell.
void xorPlayer(Game& game);

} // namespace quadrillo
