// A message for the player in a box of its own, for failures before or outside the window.
#include "device/sdl/SdlMessageBox.h"

#include "device/sdl/QuietStderr.h"

#include <SDL.h>

namespace quadrillo {

bool showMessageBox(const char* title, const std::string& message) {
    // With no display SDL's attempts complain on stderr; the player has the message there already.
    QuietStderr quiet;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), nullptr) == 0;
}

} // namespace quadrillo
