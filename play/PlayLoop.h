// The play loop: moves, Undo, Retry, Retry All, saved games and Quit.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId playLoop(Game& game);

} // namespace quadrillo
