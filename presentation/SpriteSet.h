// Every sprite of the board, the player, the editor's icons and the menu's images.
#pragma once

#include "device/Sprite.h"

#include <array>

namespace quadrillo {

struct SpriteSet {
    // (filled in by buildSprites; the sprite names are those of the game)
};

} // namespace quadrillo
