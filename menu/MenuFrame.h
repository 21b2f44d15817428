// The menu's waiting work and the texts of its two frames, shared by the menu and its dialogs.
#pragma once

#include "game/Game.h"

#include <string_view>

namespace quadrillo {

// Queues the next piece of the menu tune once the tone queue has room for it (reading the
// keyboard meanwhile); with `hurry` (a key waits for its answer) at once, beyond the bound.
void playNextTuneString(Game& game, bool hurry = false);
// One tick of the menu's waiting work: colour step, credits panel, tune piece, colours.
void menuIdle(Game& game, bool hurry = false);
// One pass of a loop that waits in the menu frame: polls the keyboard, then does the waiting
// work, and rests a moment when the music did not hold the pass up. Returns the key polled.
KeyValue menuPass(Game& game);
// Prints a 16-character text of the right-hand frame at the row (column 23).
void printFrameText(Screen& screen, int row, std::string_view text);
// Prints the credits panel A or B in the left-hand frame.
void printCreditsPanel(Screen& screen, bool panelA);

} // namespace quadrillo
