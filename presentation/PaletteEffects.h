// Fades, green fades, background flashes, and the four-colour wipe and background runs.
#pragma once

#include "device/Platform.h"
#include "presentation/PaletteState.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quadrillo {

const FadeTable& titleFadeTable();
const FadeTable& playFadeTable();
// The colour (0xRRGGBB) an attribute shows during play: 16-colour, the full-brightness step of
// the play fade table (attribute 9 shows light green); four-colour, black background and the
// three fixed colours. The sprite sheet and the icons are drawn in these.
std::uint32_t playColour(ColourMode mode, int attribute);
// MenuCycleTable: colours of attributes 1-14 for each column of the menu's colour cycling.
const std::vector<std::array<int, 14>>& menuCycleTable();

// The end of the title: attributes 1-15 of every step come from PlayFadeTable.
void usePlayFadeTable(PaletteState& state);

void fadeIn(Platform& platform, const PaletteState& state);
void fadeOut(Platform& platform, const PaletteState& state);
void greenFadeIn(Platform& platform, std::int64_t pauseTurns);
void greenFadeOut(Platform& platform, std::int64_t pauseTurns);
void flashBackground(Platform& platform, int colour);
// A group of background flashes, one pause per colour; with reduced flashing each colour is
// shown as its dark counterpart, so a group is one soft change from black and back.
void flashGroup(Platform& platform, const PaletteState& state, std::initializer_list<int> colours);
// One step of the menu's colour cycling (attributes 1-14 from the column of `colourStep`, 1-7);
// with reduced flashing the floor's attributes 1-7 keep their colours and only the small lights
// (8 and 10-14) run.
void cycleMenuColours(Screen& screen, const PaletteState& state, int colourStep);
// Four-colour edition.
void wipeScreen(Platform& platform);
void backgroundRun(Platform& platform); // background colours 1, 2, ..., 15 without pauses
// The run as the game shows it: with reduced flashing the background goes to dark blue once and
// stays there for the same 15 steps.
void backgroundRun(Platform& platform, const PaletteState& state);

} // namespace quadrillo
