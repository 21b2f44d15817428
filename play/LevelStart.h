// Starting a level: intro with password, reading and drawing the board; restoring a saved game.
#pragma once

#include "game/Game.h"

#include <string>

namespace quadrillo {

ScreenId startLevel(Game& game);
ScreenId restoreSavedPosition(Game& game);
// Prints a line of a text screen in the middle of text row `row`.
void printCentred(Screen& screen, int row, const std::string& text);
// The end of a text screen drawn in the intro's colour (the intro, a missing level, the end of
// the game): it comes up, waits for any key under `name`, goes down and is cleared.
void waitOnTextScreen(Game& game, const char* name);

} // namespace quadrillo
