// The sprite sheet of an edition: every sprite enlarged and named, and the cell picture of every
// code.
#pragma once

#include "device/Font.h"
#include "device/Sprite.h"

#include <cstdint>
#include <vector>

namespace quadrillo {

struct SheetImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row
};

// Builds the edition's sprites on a fresh screen and draws the sheet.
SheetImage renderSpriteSheet(const Font& font, ColourMode mode);

} // namespace quadrillo
