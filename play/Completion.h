// What follows a solved level: the tune, the flashes, the next level.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId completeLevel(Game& game);

} // namespace quadrillo
