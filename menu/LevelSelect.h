// Choosing the first level by password.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId chooseLevel(Game& game);

} // namespace quadrillo
