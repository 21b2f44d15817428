// The construction editor: its screen, the blinking cursor, the editing commands and the test game.
#pragma once

#include "core/Moves.h"
#include "game/Game.h"

#include <optional>

namespace quadrillo {

// fromMenu: entered from the main menu (false: back from a test game, whose StartBoard holds
// the board as it was when the test began).
ScreenId editorScreen(Game& game, bool fromMenu);

// Draws the whole editor screen from the Board, finds the start cell, counts, and puts the
// cursor on the top-left cell with Wall as the current item.
void rebuildEditor(Game& game);
// One pass of the editor loop: the status line, the blink, and the key typed, if any. Returns
// the next screen when the editor is left (a test game, or the main menu).
std::optional<ScreenId> editorPass(Game& game);

void moveCursor(Game& game, Direction direction);
// Space on a board cell: the current item goes there.
void placeItem(Game& game);
// The test game: the play loop with Level 0 on the edited board, drawn in view; its StartBoard
// keeps the board as it is now, for Retry and for the way back. Without a start cell on the
// board it only beeps (nothing returned).
std::optional<ScreenId> startTestGame(Game& game);
// The current-item box shows `item` from now on.
void showItemChange(Game& game, BlockCode item);

} // namespace quadrillo
