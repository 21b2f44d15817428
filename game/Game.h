// The whole state of one game, made in main and passed by reference to every screen.
#pragma once

#include "core/Position.h"
#include "device/Music.h"
#include "device/Platform.h"
#include "editor/EditorState.h"
#include "game/Edition.h"
#include "game/ScreenId.h"
#include "menu/MenuState.h"
#include "play/Session.h"
#include "presentation/PaletteState.h"
#include "presentation/SpriteSet.h"

#include <string>

namespace quadrillo {

struct Game {
    Game(Platform& platform, const Edition& edition)
        : platform(platform), screen(platform.screen()), edition(edition), music(platform.tones()) {
    }

    Platform& platform;
    Screen& screen;
    const Edition& edition;

    Position position;    // the board grids, player, counts, Level, move history
    SessionState session; // play session
    MenuState menu;       // main menu and level selection
    EditorState editor;   // construction editor
    SpriteSet sprites;    // built at start-up
    PaletteState palette; // fade table in force
    MusicPlayer music;    // the music interpreter state, for the whole run

    // The screen that is waiting for a key now, for the harness ("play", "menu", ...).
    const char* waitingScreen = "title";
    int exitStatus = 0;
};

// Runs the game from the title to the farewell and returns the exit status. The screens are
// entered by a trampoline, so the stack never grows from screen to screen.
int runGame(Game& game, ScreenId first = ScreenId::Title);
// Enters one screen and returns the next one.
ScreenId enterScreen(Game& game, ScreenId screen);

} // namespace quadrillo
