// The two editions' tables: what each one's program passes to the game.
#pragma once

#include "game/Edition.h"

namespace quadrillo {

const Edition& edition16();
const Edition& edition4();

} // namespace quadrillo
