// The data that makes each edition: mode, image file, rules where the game differs.
#include "game/Edition.h"

namespace quadrillo {

const Edition& edition16() {
    static const Edition e{"quadrillo16", false, Mode::Colour16, ColourMode::Colour16, "EGATITLE.",
                           EditionRules::Colour16};
    return e;
}

const Edition& edition4() {
    static const Edition e{"quadrillo4", true, Mode::Colour4, ColourMode::Colour4, "CGATITLE.",
                           EditionRules::Colour4};
    return e;
}

} // namespace quadrillo
