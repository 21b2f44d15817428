// What differs between the two editions, chosen once in main and held by the Game.
#pragma once

#include "core/Counting.h"
#include "device/Screen.h"

namespace quadrillo {

struct Edition {
    const char* programName;  // "quadrillo16" or "quadrillo4"
    bool fourColour;          // the four-colour edition's rules where the game differs
    Mode mode;                // Colour16 or Colour4
    ColourMode colourMode;
    const char* imageFile;    // "EGATITLE." or "CGATITLE."
    EditionRules rules;
};

const Edition& edition16();
const Edition& edition4();

} // namespace quadrillo
