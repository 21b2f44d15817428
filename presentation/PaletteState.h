// The fade table in force: TitleFadeTable during the title, PlayFadeTable afterwards.
#pragma once

#include <array>

namespace quadrillo {

// Five palette steps (0 full brightness .. 4 all black), a colour for each attribute 0-15.
using FadeTable = std::array<std::array<int, 16>, 5>;

struct PaletteState {
    FadeTable table{}; // the table in force; set to the title table at start-up
    // Calmer flashing, for players who need it: the menu cycles only its frame lights, and
    // the flashes of a solved level become one soft change each. Pauses and steps keep their
    // number, so the game's timing stays the same.
    bool reduceFlashing = false;
};

} // namespace quadrillo
