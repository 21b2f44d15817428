// The whole state of one game, made in main and passed by reference to every screen.
#pragma once

#include "core/Position.h"
#include "device/Music.h"
#include "device/Platform.h"
#include "game/Actions.h"
#include "game/Edition.h"
#include "game/EditorState.h"
#include "game/MenuState.h"
#include "game/ScreenId.h"
#include "game/Session.h"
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
    OwnKeys ownKeys;      // the player's keys file

    // The action `key` gives on a screen whose keys are `table`.
    Action action(const ActionTable& table, const KeyValue& key) const {
        return actionFor(table, key, ownKeys);
    }

    // The screen that is waiting for a key now, for the harness ("play", "menu", ...).
    const char* waitingScreen = "title";
    int exitStatus = 0;
};

} // namespace quadrillo
