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

// The colour an attribute shows during play: 16-colour, the full-brightness step of the play
// fade table (attribute 9 shows light green); four-colour, black background and the three fixed
// colours.
std::uint32_t playColour(ColourMode mode, int attribute);

// Builds the edition's sprites on a fresh screen and draws the sheet.
SheetImage renderSpriteSheet(const Font& font, ColourMode mode);

} // namespace quadrillo
