// What the level screens share with the password screen and the editor's test game: the side
// bars, the intro box, the picture kept for Retry, the way into a level, the board's look.
#pragma once

#include "game/Game.h"
#include "presentation/CellDrawing.h"

namespace quadrillo {

// The level start as the next screen, for level `level` (1-100): Level is set one below it,
// since the level start counts it up as it begins.
ScreenId enterLevel(Game& game, int level);
// The text screens around the levels (intro, password, quit message) are light green; the
// board and its status line are white.
inline constexpr int IntroTextColour = 10;
inline constexpr int PlayTextColour = 15;
// The box between the side bars, above the status line, where the intro text stood.
inline constexpr int IntroBoxLeft = 10;
inline constexpr int IntroBoxRight = 310;
inline constexpr int IntroBoxBottom = 180;

// The side bars of the level screen, as the edition has them.
void drawLevelScreenBars(Screen& screen, const Edition& edition);
// Clears the intro box.
void clearIntroBox(Screen& screen);
// Keeps the finished board on page 1 for Retry, in the edition that has a second page.
void keepRetryPicture(Screen& screen, const Edition& edition);

// How the board's cells look in play: the edition's sprites, the level's wall style, the joins.
inline CellLook boardLook(const Game& game) {
    return {game.sprites, game.edition.colourMode, game.session.wallStyle, game.edition.wallJoins};
}

} // namespace quadrillo
