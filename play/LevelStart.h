// Starting a level: intro with password, reading and drawing the board; restoring a saved game.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId startLevel(Game& game);
ScreenId restoreSavedPosition(Game& game);
// The side bars of the level screen (two pairs in the 16-colour edition, one in four colours).
void drawLevelScreenBars(Game& game);

} // namespace quadrillo
