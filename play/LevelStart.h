// Starting a level: intro with password, reading and drawing the board; restoring a saved game.
#pragma once

#include "game/Game.h"

#include <string>

namespace quadrillo {

// The level start as the next screen, for level `level` (1-100): Level is set one below it,
// since the level start counts it up as it begins.
ScreenId enterLevel(Game& game, int level);
ScreenId startLevel(Game& game);
ScreenId restoreSavedPosition(Game& game);
// The text screens around the levels (intro, password, quit message) are light green; the
// board and its status line are white.
inline constexpr int IntroTextColour = 10;
inline constexpr int PlayTextColour = 15;
// The box between the side bars, above the status line, where the intro text stood.
inline constexpr int IntroBoxLeft = 10;
inline constexpr int IntroBoxRight = 310;
inline constexpr int IntroBoxBottom = 180;

// The side bars of the level screen, as the edition has them.
void drawLevelScreenBars(Game& game);
// Clears the intro box.
void clearIntroBox(Game& game);
// Prints a line of a text screen in the middle of text row `row`.
void printCentred(Screen& screen, int row, const std::string& text);
// The end of a text screen drawn in the intro's colour (the intro, a missing level, the end of
// the game): it comes up, waits for any key under `name`, goes down and is cleared.
void waitOnTextScreen(Game& game, const char* name);
// Keeps the finished board on page 1 for Retry, in the edition that has a second page.
void keepRetryPicture(Game& game);

} // namespace quadrillo
