// Fades, green fades, background flashes, and the four-colour wipe and background runs.
#pragma once

#include "device/Platform.h"
#include "presentation/PaletteState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quadrillo {

const FadeTable& titleFadeTable();
const FadeTable& playFadeTable();
// MenuCycleTable: colours of attributes 1-14 for each column of the menu's colour cycling.
const std::vector<std::array<int, 14>>& menuCycleTable();

// The end of the title: attributes 1-15 of every step come from PlayFadeTable.
void usePlayFadeTable(PaletteState& state);

void fadeIn(Platform& platform, const PaletteState& state);
void fadeOut(Platform& platform, const PaletteState& state);
void greenFadeIn(Platform& platform, std::int64_t pauseTurns);
void greenFadeOut(Platform& platform, std::int64_t pauseTurns);
void flashBackground(Platform& platform, int colour);
// Four-colour edition.
void wipeScreen(Platform& platform);
void backgroundRun(Platform& platform); // background colours 1, 2, ..., 15 without pauses

} // namespace quadrillo
