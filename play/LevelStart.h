// Starting a level: intro with password, reading and drawing the board; restoring a saved game.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId startLevel(Game& game);
ScreenId restoreSavedPosition(Game& game);
} // namespace quadrillo
