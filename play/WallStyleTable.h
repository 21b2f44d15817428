// WallStyleTable: the look of each level's walls (16-colour edition), one entry per level.
#pragma once

namespace quadrillo {

// The wall style 1-7 of a level 1-100; any other number gets style 1.
int wallStyleForLevel(int level);

} // namespace quadrillo
