// The program's start: font, window, game, and the exit status.
#pragma once

#include "game/Edition.h"

namespace quadrillo {

int runEdition(const Edition& edition);

} // namespace quadrillo
