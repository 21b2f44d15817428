// The trampoline that moves from screen to screen without growing the stack.
#include "editions/Screens.h"

namespace quadrillo {

int runGame(Game& game, ScreenId first) {
    ScreenId next = first;
    while (next != ScreenId::Exit)
        next = enterScreen(game, next);
    return game.exitStatus;
}

} // namespace quadrillo
