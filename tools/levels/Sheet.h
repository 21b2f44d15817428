// The contact sheet: every level of a source drawn small with the game's own board drawing.
#pragma once

#include "files/LevelSource.h"
#include "tools/sprite-sheet/SpriteSheet.h"

#include <vector>

namespace quadrillo {

// Draws each level as the edition shows it at its start (the wall style of its number, the
// player on the start cell) with its number below, `perRow` boards to a row, at full size or
// halved.
SheetImage renderContactSheet(const std::vector<SourceLevel>& levels, bool fourColour, int perRow,
                              bool half);

} // namespace quadrillo
