// The main menu's counters, the credits panel and the password screen's message turn.
#pragma once

#include <cstdint>
#include <string>

namespace quadrillo {

struct MenuState {
    // MenuTick: menuIdle calls, driving the credits panel; back to 0 when panel B comes up.
    std::int16_t menuTick = 0;
    // ColourStep: 1-7, the column of MenuCycleTable in use (the title leaves it at 2).
    int colourStep = 2;
    // TuneIndex: the piece of the menu tune played last; 0 before the first.
    int tuneIndex = 0;
    // FailCount: the failure message shown last on the password screen, 0-3, for the whole run.
    int failCount = 0;
    // FileTag: the tag of the last four-colour named file loaded; eight spaces at start.
    std::string fileTag = std::string(8, ' ');
};

} // namespace quadrillo
