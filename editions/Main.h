// The program's start: the command line, the data folder, the font, the window, the game.
#pragma once

#include "editions/Editions.h"

namespace quadrillo {

int runEdition(const Edition& edition, int argc, char** argv);

} // namespace quadrillo
