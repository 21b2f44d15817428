// The editor's slot dialog on the status line: save the board to a slot 00-99 or load one.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// Asks save or load and a two-digit slot. After a load the editor screen is rebuilt; after a
// save, Esc or a disk error the board and the screen are as they were.
void slotDialog(Game& game);

} // namespace quadrillo
