// The picture of a cell's code: the one mapping from a code to what the board shows for it.
#pragma once

#include "core/Board.h"
#include "device/Screen.h"
#include "presentation/SpriteSet.h"

namespace quadrillo {

// How the cells of a board look: the edition's sprites and mode, the level's wall style, and
// the two ways the screens differ.
struct CellLook {
    const SpriteSet& sprites;
    ColourMode mode;
    int wallStyle = 1;
    bool wallJoins = false;     // walls of styles 2, 5 and 6 join their neighbours
    bool crumblingMark = false; // a crumbling floor shows its own mark (the editor), not studs
};

// Puts the picture of `code` at pixel corner (x, y) of a cell that holds attribute 0. A wall
// reads its joins from the neighbours of (row, col) in `around`; without `around` it stands
// alone. Codes without a picture (floor, a hidden wall, a missing cell) put nothing.
void drawCodePicture(Screen& screen, const CellLook& look, BlockCode code, int x, int y,
                     const Board* around = nullptr, int row = 0, int col = 0);

// Draws every cell of a level's board as read onto a play area that holds attribute 0: a Start
// shows the player's picture, a WallAlt the second wall picture.
void drawBoardAsRead(Screen& screen, const CellLook& look, const Board& asRead);

} // namespace quadrillo
