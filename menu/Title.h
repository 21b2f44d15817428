// The title sequence: sparkles, the name, the sprites built out of sight, the image file.
#pragma once

#include "game/Game.h"

namespace quadrillo {

ScreenId runTitle(Game& game);

} // namespace quadrillo
