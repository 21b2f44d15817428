// The main menu: its screen, the choices, the credits panel, the colour cycling and the tune.
#include "menu/MainMenu.h"

#include "menu/Dialogs.h"
#include "menu/MenuFrame.h"
#include "presentation/PaletteEffects.h"
#include "presentation/Tunes.h"

#include <algorithm>
#include <array>

namespace quadrillo {

namespace {

using PanelText = std::array<const char*, 5>;

// The credits panel, text rows 18-22 at column 3.
constexpr PanelText PanelA = {" Levels by      ", "                ", "   Tibben &     ",
                              "   Morvex       ", "                "};
constexpr PanelText PanelB = {"  Created  by   ", " * TARVELINDA * ", "                ",
                              " Programmed by  ", "     Morvex     "};

// The menu entries, text rows 18-22 at column 23.
constexpr PanelText MenuEntries = {" B)egin game    ", " C)onstruction  ", " S)ave levels   ",
                                   " L)oad levels   ", " Q)uit to dos   "};

// The ticks at which the panel turns: to A, then to B (and the count starts again).
struct PanelTicks {
    int showA;
    int showB;
};
PanelTicks panelTicks(const Game& game) {
    return game.edition.fourColour ? PanelTicks{2000, 4000} : PanelTicks{30, 60};
}

// The four-colour menu waits this many loop turns in every tick, beside the music (a pass
// that a key can end).
constexpr std::int64_t FourColourIdleTurns = 1000;
// And each background tile of its menu screen is followed by this pause.
constexpr std::int64_t TileTurns = 100;
// A pass that the music did not hold up rests this long, so a waiting menu uses no CPU.
constexpr std::int64_t RestMicros = 10000;

void putIfThere(Screen& screen, int x, int y, const Sprite& sprite) {
    if (sprite.width > 0) screen.putSprite(x, y, sprite, PutRule::PutCopy);
}

void drawMenuScreen(Game& game) {
    Screen& screen = game.screen;
    Platform& platform = game.platform;
    const Sprite& tile = game.sprites.backgroundTile;
    screen.resetView(); // the menu is laid out on the whole screen, whatever came before
    if (!game.edition.fourColour) {
        for (int x = 0; x <= 300; x += 20)
            for (int y = 0; y <= 180; y += 20)
                putIfThere(screen, x, y, tile);
        putIfThere(screen, 78, 2, game.sprites.titlePicture);
        fadeIn(platform, game.palette);
    } else {
        // The tiles go down in a checkerboard sweep, then up filling the gaps.
        wipeScreen(platform);
        for (int y = 0; y <= 180; y += 20)
            for (int x = y % 40; x <= 300; x += 40) {
                putIfThere(screen, x, y, tile);
                platform.pause(TileTurns);
            }
        for (int y = 180; y >= 0; y -= 20)
            for (int x = 300 - y % 40; x >= 0; x -= 40) {
                putIfThere(screen, x, y, tile);
                platform.pause(TileTurns);
            }
        game.menu.tuneIndex = 0;
        putIfThere(screen, 78, 2, game.sprites.titlePicture);
    }
    const int frame = game.edition.fourColour ? 3 : 9;
    screen.fillBox(11, 130, 148, 180, frame);
    screen.fillBox(170, 130, 308, 180, frame);
    screen.fillBox(16, 135, 143, 175, 0);
    screen.fillBox(175, 135, 303, 175, 0);
    platform.drainKeys();
}

// Shows the panel and the entries and waits for a choice: 1 begin, 2 construction, 3 save,
// 4 load, 5 quit.
int mainMenu(Game& game) {
    const int panelAAfter = game.edition.fourColour ? 1000 : 30;
    printCreditsPanel(game, game.menu.menuTick > panelAAfter);
    for (int i = 0; i < 5; ++i)
        printFrameText(game, 18 + i, MenuEntries[static_cast<std::size_t>(i)]);
    game.waitingScreen = "menu";
    static constexpr std::string_view Choices = " BbCcSsLlQq";
    for (;;) {
        const KeyValue key = menuPass(game);
        if (key.size() != 1) continue;
        const std::size_t at = Choices.find(key[0]);
        if (at == std::string_view::npos) continue;
        const int choice = static_cast<int>(at + 1) / 2;
        if (choice >= 1) return choice;
    }
}

} // namespace

void printFrameText(Game& game, int row, std::string_view text) {
    game.screen.locateText(row, 23);
    game.screen.printText(text);
}

void printCreditsPanel(Game& game, bool panelA) {
    const PanelText& panel = panelA ? PanelA : PanelB;
    for (int i = 0; i < 5; ++i) {
        game.screen.locateText(18 + i, 3);
        game.screen.printText(panel[static_cast<std::size_t>(i)]);
    }
}

void playNextTuneString(Game& game, bool hurry) {
    const std::vector<std::string>& tune = menuTune();
    // String 0 is empty and the last string is the leftover item that never plays.
    const int lastPiece = static_cast<int>(tune.size()) - 2;
    if (lastPiece < 1) return;
    MenuState& menu = game.menu;
    ++menu.tuneIndex;
    if (menu.tuneIndex > lastPiece) menu.tuneIndex = 1;
    const std::string& piece = tune[static_cast<std::size_t>(menu.tuneIndex)];
    // The piece goes in when the queue has room for all of it, as a push into a full queue
    // would wait; meanwhile the window is shown and the keyboard read. A key cuts the wait
    // short, and the piece then goes in beyond the bound: the next wait catches up, so the
    // tune sounds the same and each tick still comes with its piece.
    const std::size_t entries = std::min(game.music.entriesFor(piece), ToneQueue::Capacity);
    if (!hurry) game.platform.waitForTones(ToneQueue::Capacity - entries);
    game.music.playMusic(piece, QueueRoom::Over);
    if (menu.tuneIndex > lastPiece - 1) menu.tuneIndex = 0;
}

void menuIdle(Game& game, bool hurry) {
    MenuState& menu = game.menu;
    if (++menu.colourStep == 8) menu.colourStep = 1;
    ++menu.menuTick;
    const PanelTicks ticks = panelTicks(game);
    if (menu.menuTick == ticks.showA) {
        playNextTuneString(game, hurry);
        printCreditsPanel(game, true);
    } else if (menu.menuTick == ticks.showB) {
        playNextTuneString(game, hurry);
        printCreditsPanel(game, false);
        menu.menuTick = 0;
    }
    playNextTuneString(game, hurry);
    if (!game.edition.fourColour) {
        cycleMenuColours(game.screen, game.palette, menu.colourStep);
    } else if (!hurry) {
        // A key typed meanwhile ends the wait (the tick's pause is then cut short).
        game.platform.pass(FourColourIdleTurns * MicrosPerTurn);
    }
}

KeyValue menuPass(Game& game) {
    KeyValue key = game.platform.pollKey();
    // A key in hand is answered before anything waits: the tick still happens, and its piece
    // goes into the queue at once.
    const bool hurry = !key.empty() && game.platform.answersAtOnce();
    menuIdle(game, hurry);
    if (hurry) return key;
    // Once the tone queue is full every pass waits for the music; until then (and if the
    // sound ever stalls) the pass rests instead of spinning.
    const bool heldByMusic = game.platform.tones().size() >= ToneQueue::Capacity;
    game.platform.pass(heldByMusic ? 0 : RestMicros);
    return key;
}

ScreenId mainMenuScreen(Game& game) {
    drawMenuScreen(game);
    for (;;) {
        switch (mainMenu(game)) {
        case 1:
            return ScreenId::ChooseLevel;
        case 2:
            return ScreenId::Editor;
        case 3:
            saveLevelFile(game);
            break;
        case 4:
            loadLevelFile(game);
            break;
        default:
            if (quitDialog(game)) return ScreenId::Exit;
            break;
        }
    }
}

} // namespace quadrillo
