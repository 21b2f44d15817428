// The transitions that fall where a screen ends or where the next one begins.
#include "game/Edition.h"

#include "game/Game.h"

namespace quadrillo {

void darkenOnLeaving(Game& game) {
    const Transitions& t = game.edition.transitions;
    if (!t.darkenOnArrival) t.darken(game);
}

void darkenOnArrival(Game& game) {
    const Transitions& t = game.edition.transitions;
    if (t.darkenOnArrival) t.darken(game);
}

} // namespace quadrillo
