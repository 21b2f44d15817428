// SDL's key events in the terms of the key map: keypad keys by position, the rest by symbol.
#pragma once

#include "device/KeyMap.h"

#include <SDL.h>

namespace quadrillo {

KeyPress keyPressFromSdl(const SDL_Keysym& key);

// Alt+Enter belongs to the window (full screen on and off), never to the game.
bool isFullscreenToggle(const SDL_Keysym& key);

} // namespace quadrillo
