// The save and load dialogs of the play loop, on the status line.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// Asks for a slot letter and saves the game there; play goes on in the same pass.
void saveGame(Game& game);
// Asks for a slot letter and loads it. Returns ScreenId::Play to go on in the same pass,
// ScreenId::RestoreSaved for a game of the level on the screen, or ScreenId::LevelStart for a
// game of another level (PendingSavedGame is set for both).
ScreenId loadGame(Game& game);

} // namespace quadrillo
