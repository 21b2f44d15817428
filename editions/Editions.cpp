// The data that makes each edition: its pacing, attributes, texts, side bars and transitions.
#include "editions/Editions.h"

#include "game/Game.h"
#include "presentation/PaletteEffects.h"

#include <initializer_list>

namespace quadrillo {

namespace {

// Each transition slot holds a plain function taking the Game; these wrappers give the palette
// effects that shape. showAsDrawn and noTextFade do nothing, so that the four-colour edition can
// fill the same slots.
void fadeOutScreen(Game& game) {
    fadeOut(game.platform, game.palette);
}
void fadeInScreen(Game& game) {
    fadeIn(game.platform, game.palette);
}
void wipe(Game& game) {
    wipeScreen(game.platform);
}
void showAsDrawn(Game&) {}
void greenIn(Game& game, std::int64_t turns) {
    greenFadeIn(game.platform, turns);
}
void greenOut(Game& game, std::int64_t turns) {
    greenFadeOut(game.platform, turns);
}
void noTextFade(Game&, std::int64_t) {}

// The background flashes in red, green and cyan after the first three strings.
void flashesAfterString(Game& game, int n) {
    // Row n-1 is the group for string n. Any n outside 1..3 gives no flash, which also keeps the
    // index inside the three rows.
    static const std::initializer_list<int> Flashes[] = {{4, 12, 4}, {0, 2, 10, 2}, {0, 3, 11, 3}};
    if (n >= 1 && n <= 3) flashGroup(game.platform, game.palette, Flashes[n - 1]);
}

// The four-colour edition runs through the background colours after all but the fourth.
void backgroundRunAfterString(Game& game, int n) {
    // Every string number but 4 gets the run, including numbers above 4.
    if (n != 4) backgroundRun(game.platform, game.palette);
}

} // namespace

// The table is a function-local static: it is built once, on the first call, and the returned
// reference stays valid for the whole program. Designated initialisers must follow Edition's field
// order. cursorSteps (4) matches the four cursorCycle pairs and sideBarCount (4) the four side
// bars, so a table entry added or removed needs its count changed as well. The first two texts
// share one length, 14 characters.
const Edition& edition16() {
    // clang-format off
    static const Edition e{
        .programName = "quadrillo16",
        .colourMode = ColourMode::Colour16,
        .imageFile = "EGATITLE.",
        .panelShowsA = 30,
        .panelShowsB = 60,
        .panelAOnEntry = 30,
        .menuTickTurns = 0,
        .cursorCycle = {{{14, 15}, {12, 15}, {10, 15}, {11, 15}}},
        .cursorSteps = 4,
        .frameAttribute = 9,
        .starAttribute = 13,
        .sideBars = {{{0, 3, 2}, {315, 318, 2}, {4, 7, 10}, {311, 314, 10}}},
        .sideBarCount = 4,
        .wallJoins = true,
        .keepsRetryPicture = true,
        .undoKeepsWalls = true,
        .retryQuestionAt = {5, 37},
        .retryAllQuestionAt = {4, 37},
        .quitQuestionAt = {5, 37},
        .completionEffect = flashesAfterString,
        .taggedFiles = false,
        .texts = {"Enter = Retry ", "Esc = Abort   ", "want to quit ? "},
        .transitions = {fadeOutScreen, fadeInScreen, false, greenIn, greenOut},
    };
    // clang-format on
    return e;
}

// Here cursorSteps is 3 for three pairs and sideBarCount is 2 for two bars; the first two texts
// share one length, 16 characters.
const Edition& edition4() {
    // clang-format off
    static const Edition e{
        .programName = "quadrillo4",
        .colourMode = ColourMode::Colour4,
        .imageFile = "CGATITLE.",
        .panelShowsA = 2000,
        .panelShowsB = 4000,
        .panelAOnEntry = 1000,
        .menuTickTurns = 1000,
        .cursorCycle = {{{3, 15}, {1, 15}, {2, 15}}},
        .cursorSteps = 3,
        .frameAttribute = 3,
        .starAttribute = 3,
        .sideBars = {{{0, 6, 2}, {312, 318, 2}}},
        .sideBarCount = 2,
        .wallJoins = false,
        .keepsRetryPicture = false,
        .undoKeepsWalls = false,
        .retryQuestionAt = {4, 38},
        .retryAllQuestionAt = {4, 37},
        .quitQuestionAt = {4, 38},
        .completionEffect = backgroundRunAfterString,
        .taggedFiles = true,
        .texts = {"Enter = retry   ", "Esc = abort     ", "want to Quit ? "},
        .transitions = {wipe, showAsDrawn, true, noTextFade, noTextFade},
    };
    // clang-format on
    return e;
}

} // namespace quadrillo
