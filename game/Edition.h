// What differs between the two editions, chosen once in main and held by the Game (the two
// tables are in editions/Editions.h).
#pragma once

#include "core/Counting.h"
#include "device/Screen.h"

#include <array>
#include <cstdint>

namespace quadrillo {

struct Game;

// One filled box of the side bars that frame the level screens, from x1 to x2, all rows.
struct SideBar {
    int x1, x2, attribute;
};

// One step of the editor cursor frame's colour cycle: the colour, shown for so many passes.
struct BlinkStep {
    int colour;
    int passes;
};

// A question of the play loop on text row 25: its first column and the column its blanks reach.
struct QuestionPlace {
    int col;
    int padTo;
};

// The texts that the editions word differently.
struct EditionTexts {
    const char* diskErrorRetry; // the menu frame's disk error, 16 characters or fewer
    const char* diskErrorAbort;
    const char* menuQuitQuestion; // the second line of the menu's quit question
};

// How a screen goes dark before it is drawn anew and comes up after: the palette fades of the
// 16-colour edition, or the four-colour edition's wipe, after which a screen shows as drawn.
struct Transitions {
    void (*darken)(Game&);
    void (*reveal)(Game&);
    // Fades take the old screen down as it ends; a wipe clears it as the new one begins.
    bool darkenOnArrival;
    // The green fades around the text screens (level intro, password, quit message).
    void (*revealText)(Game&, std::int64_t turns);
    void (*hideText)(Game&, std::int64_t turns);
};

struct Edition {
    const char* programName; // "quadrillo16" or "quadrillo4"
    // The one difference that the mode, the sprites' layout and the rules follow from.
    ColourMode colourMode;
    const char* imageFile; // "EGATITLE." or "CGATITLE."

    // Pacing, in menu ticks, loop turns and passes.
    int panelShowsA;                      // the credits panel turns to A at this tick,
    int panelShowsB;                      // and to B at this one, where the count starts again
    int panelAOnEntry;                    // the menu opens on panel A once the tick is past this
    std::int64_t menuTickTurns;           // a pause in every menu tick beside the music (0: none)
    std::array<BlinkStep, 4> cursorCycle; // the editor's cursor frame, from the first colour
    int cursorSteps;

    // Attributes.
    int frameAttribute; // the menu's two frames, and the editor's cursor frame when it is drawn
    int starAttribute;  // the title's stars

    // The level screens and the play loop.
    std::array<SideBar, 4> sideBars;
    int sideBarCount;
    bool wallJoins;         // walls of styles 2, 5 and 6 join their neighbours
    bool keepsRetryPicture; // the finished board is kept on page 1 for Retry
    bool undoKeepsWalls;    // an undone push draws every cell anew but the walls
    QuestionPlace retryQuestionAt;
    QuestionPlace retryAllQuestionAt;
    QuestionPlace quitQuestionAt;
    // The effect after string `n` (1-5) of the completion tune.
    void (*completionEffect)(Game&, int n);

    bool taggedFiles; // named level files carry the four-colour tag line
    EditionTexts texts;
    Transitions transitions;

    bool fourColour() const { return colourMode == ColourMode::Colour4; }
    Mode mode() const { return fourColour() ? Mode::Colour4 : Mode::Colour16; }
    EditionRules rules() const {
        return fourColour() ? EditionRules::Colour4 : EditionRules::Colour16;
    }
};

// Where a screen ends: the 16-colour edition fades it out now; a wipe waits for the next one.
void darkenOnLeaving(Game& game);
// Where a screen begins: the four-colour edition wipes the old one away now.
void darkenOnArrival(Game& game);

} // namespace quadrillo
