// The main menu's counters, the credits panel and the password screen's message turn.
#pragma once

namespace quadrillo {

struct MenuState {
    // (filled in with the main menu)
};

} // namespace quadrillo
