// The fade table in force and the palette effects' state.
#pragma once

namespace quadrillo {

struct PaletteState {
    // (filled in with the palette effects)
};

} // namespace quadrillo
