// The fade table in force: TitleFadeTable during the title, PlayFadeTable afterwards.
#pragma once

#include <array>

namespace quadrillo {

// Five palette steps (0 full brightness .. 4 all black), a colour for each attribute 0-15.
using FadeTable = std::array<std::array<int, 16>, 5>;

struct PaletteState {
    FadeTable table{};   // the table in force; set to the title table at start-up
};

} // namespace quadrillo
