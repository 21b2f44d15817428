// The play session's own state: wall style, blink, pending saved game, retry position.
#pragma once

namespace quadrillo {

struct SessionState {
    // (filled in with the play session)
};

} // namespace quadrillo
