// The main menu: its screen, the choices, the credits panel, the colour cycling and the tune.
#include "menu/MainMenu.h"

#include "menu/Dialogs.h"
#include "menu/MenuFrame.h"
#include "presentation/PaletteEffects.h"
#include "presentation/TitleImages.h"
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

// Each background tile of the four-colour menu screen is followed by this pause.
constexpr std::int64_t TileTurns = 100;
// A pass that the music did not hold up rests this long, so a waiting menu uses no CPU.
constexpr std::int64_t RestMicros = 10000;

void putIfThere(Screen& screen, int x, int y, const Sprite& sprite) {
    if (sprite.width > 0) screen.putSprite(x, y, sprite, PutRule::PutCopy);
}

// The backdrop of the 16-colour menu: the tiles at once, the picture, and a fade.
void drawBackdrop16(Game& game) {
    Screen& screen = game.screen;
    for (int x = 0; x <= 300; x += 20)
        for (int y = 0; y <= 180; y += 20)
            putIfThere(screen, x, y, game.sprites.backgroundTile);
    putIfThere(screen, TitlePictureX, TitlePictureY, game.sprites.titlePicture);
    game.edition.transitions.reveal(game);
}

// The four-colour backdrop: after the wipe the tiles go down in a checkerboard sweep, then up
// filling the gaps; the tune starts again from its beginning.
void drawBackdrop4(Game& game) {
    Screen& screen = game.screen;
    Platform& platform = game.platform;
    const Sprite& tile = game.sprites.backgroundTile;
    game.edition.transitions.darken(game);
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
    putIfThere(screen, TitlePictureX, TitlePictureY, game.sprites.titlePicture);
}

// The two frames: the credits panel on the left, the entries and the dialogs on the right.
constexpr int FrameTop = 130, FrameBottom = 180, FrameBorder = 5;
constexpr int LeftFrameX1 = 11, LeftFrameX2 = 148, RightFrameX1 = 170, RightFrameX2 = 308;

void drawFrame(Screen& screen, int x1, int x2, int attribute) {
    screen.fillBox(x1, FrameTop, x2, FrameBottom, attribute);
    screen.fillBox(x1 + FrameBorder, FrameTop + FrameBorder, x2 - FrameBorder,
                   FrameBottom - FrameBorder, 0);
}

void drawMenuScreen(Game& game) {
    Screen& screen = game.screen;
    screen.resetView(); // the menu is laid out on the whole screen, whatever came before
    if (game.edition.fourColour())
        drawBackdrop4(game);
    else
        drawBackdrop16(game);
    const int frame = game.edition.frameAttribute;
    drawFrame(screen, LeftFrameX1, LeftFrameX2, frame);
    drawFrame(screen, RightFrameX1, RightFrameX2, frame);
    game.platform.drainKeys();
}

// Shows the panel and the entries and waits for a choice: 1 begin, 2 construction, 3 save,
// 4 load, 5 quit.
int mainMenu(Game& game) {
    printCreditsPanel(game.screen, game.menu.menuTick > game.edition.panelAOnEntry);
    for (int i = 0; i < 5; ++i)
        printFrameText(game.screen, 18 + i, MenuEntries[i]);
    game.waitingScreen = "menu";
    for (;;) {
        switch (game.action(actions::menu(), menuPass(game))) {
        case Action::Begin:
            return 1;
        case Action::Construct:
            return 2;
        case Action::Save:
            return 3;
        case Action::Load:
            return 4;
        case Action::Quit:
            return 5;
        default:
            break;
        }
    }
}

} // namespace

void printFrameText(Screen& screen, int row, std::string_view text) {
    screen.locateText(row, 23);
    screen.printText(text);
}

void printCreditsPanel(Screen& screen, bool panelA) {
    const PanelText& panel = panelA ? PanelA : PanelB;
    for (int i = 0; i < 5; ++i) {
        screen.locateText(18 + i, 3);
        screen.printText(panel[i]);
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
    const std::string& piece = tune[menu.tuneIndex];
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
    const Edition& e = game.edition;
    if (menu.menuTick == e.panelShowsA) {
        playNextTuneString(game, hurry);
        printCreditsPanel(game.screen, true);
    } else if (menu.menuTick == e.panelShowsB) {
        playNextTuneString(game, hurry);
        printCreditsPanel(game.screen, false);
        menu.menuTick = 0;
    }
    playNextTuneString(game, hurry);
    // Sixteen colours roll the attributes through the cycle; four colours wait instead, and a
    // key typed meanwhile ends the wait (the tick's pause is then cut short).
    if (!e.fourColour()) cycleMenuColours(game.screen, game.palette, menu.colourStep);
    if (e.menuTickTurns > 0 && !hurry) game.platform.pass(e.menuTickTurns * MicrosPerTurn);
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
