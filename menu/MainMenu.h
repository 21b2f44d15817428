// The main menu screen with its credits panel, colour cycling and tune.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId mainMenuScreen(Game& game);

} // namespace quadrillo
