// The construction editor.
#pragma once

#include "game/Game.h"

namespace quadrillo {

// fromMenu: entered from the main menu (false: back from a test game).
ScreenId editorScreen(Game& game, bool fromMenu);

} // namespace quadrillo
