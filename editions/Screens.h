// The screens of the game and the trampoline that enters them one after another.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// Runs the game from the title to the farewell and returns the exit status. The screens are
// entered by a trampoline, so the stack never grows from screen to screen.
int runGame(Game& game, ScreenId first = ScreenId::Title);
// Enters one screen and returns the next one.
ScreenId enterScreen(Game& game, ScreenId screen);

} // namespace quadrillo
