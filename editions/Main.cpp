// The program's start: the font, the window, the game, and the exit status.
#include "editions/Main.h"

#include "device/sdl/SdlPlatform.h"
#include "game/Game.h"

namespace quadrillo {

int runEdition(const Edition& edition) {
    Font font = Font::loadDefault();
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(font, "QUADRILLO");
    if (!platform) return 1;
    Game game(*platform, edition);
    int status = runGame(game);
    platform->showFarewell();
    return status;
}

} // namespace quadrillo
