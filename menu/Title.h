// The title sequence: sparkles, the name, the sprites built out of sight, the image file.
#pragma once

#include "game/Game.h"
#include "menu/RandomNumbers.h"

#include <vector>

namespace quadrillo {

ScreenId runTitle(Game& game);

// The top-left corners of the title's sparkles, none where "Presents:" goes.
struct SparklePosition {
    int x = 0;
    int y = 0;
};
std::vector<SparklePosition> sparklePositions(RandomNumbers& random, int count);

} // namespace quadrillo
