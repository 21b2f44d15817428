// The level start: intro screen with the password, the board read and drawn; restoring a saved
// game.
#include "play/LevelStart.h"

#include "core/LevelStart.h"
#include "core/Moves.h"
#include "files/LevelFile.h"
#include "play/BoardDrawing.h"
#include "play/PasswordTable.h"
#include "play/WallStyleTable.h"
#include "presentation/PaletteEffects.h"

#include <string>

namespace quadrillo {

namespace {

constexpr std::int64_t IntroPause = 10000;

void drawIntro(Game& game) {
    Screen& s = game.screen;
    const int level = game.position.level;
    s.locateText(2, 13);
    s.printFormatted("*** Level ## ***", {level});
    s.locateText(14, 5);
    s.printText("Your password for this level is:");
    s.locateText(15, 15);
    const char* password =
        level >= 1 && level <= 100 ? passwordTable()[static_cast<std::size_t>(level)] : "";
    s.printText(std::string("- ") + password + " -");
    s.locateText(17, 15);
    s.printText("Good Luck !!");
    s.locateText(21, 12);
    s.printText("(press any key...)");
}

} // namespace

void drawLevelScreenBars(Game& game) {
    Screen& s = game.screen;
    if (game.edition.fourColour) {
        s.fillBox(0, 0, 6, 199, 2);
        s.fillBox(312, 0, 318, 199, 2);
        return;
    }
    s.fillBox(0, 0, 3, 199, 2);
    s.fillBox(315, 0, 318, 199, 2);
    s.fillBox(4, 0, 7, 199, 10);
    s.fillBox(311, 0, 314, 199, 10);
}

ScreenId startLevel(Game& game) {
    Screen& s = game.screen;
    Position& p = game.position;
    SessionState& session = game.session;
    const bool four = game.edition.fourColour;

    if (four) wipeScreen(game.platform);
    p.level = static_cast<std::int16_t>(p.level + 1);
    s.resetView();
    s.clearView();
    drawLevelScreenBars(game);
    p.blockCount = 0;
    p.correctCount = 0;

    s.setTextColour(10);
    game.platform.drainKeys();
    session.wallStyle = wallStyleForLevel(p.level);

    if (readLevel(p.board, p.level) == ReadResult::IoError) {
        session.pendingSavedGame = {};
        return ScreenId::MainMenu;
    }

    drawIntro(game);
    if (!four) greenFadeIn(game.platform, IntroPause);
    game.waitingScreen = "level-intro";
    game.platform.waitAnyKey();
    if (!four) greenFadeOut(game.platform, IntroPause);
    s.fillBox(10, 0, 310, 180, 0);
    s.setTextColour(15);

    const bool started = startPosition(p, p.board);
    drawBoardAsRead(game, p.startBoard);
    session.blinkPhase = 1;
    drawStatusLine(game);

    if (!started) {
        // A loaded game waiting for this level is dropped, or it would be put over the next
        // level that starts.
        session.pendingSavedGame = {};
        return ScreenId::MainMenu;
    }
    if (session.pendingSavedGame.pending) {
        session.pendingSavedGame.throughLevelStart = true;
        return ScreenId::RestoreSaved;
    }
    if (!four) {
        s.copyPage(0, 1);
        fadeIn(game.platform, game.palette);
    }
    game.platform.drainKeys();
    return ScreenId::Play;
}

ScreenId restoreSavedPosition(Game& game) {
    Screen& s = game.screen;
    Position& p = game.position;
    SessionState& session = game.session;
    PendingSavedGame& saved = session.pendingSavedGame;

    p.blockCount = saved.blockCount;
    p.correctCount = saved.correctCount;
    p.player.col = saved.playerCol;
    p.player.row = saved.playerRow;
    // The status line shows the saved counts until the next push rewrites it.
    drawStatusLine(game);
    const Player savedPlayer = p.player;
    const Board keptStart = p.startBoard;
    startPosition(p, p.staging);
    if (p.level <= 0) p.startBoard = keptStart;
    // A Start cell in the saved board (a damaged slot) must not move the player.
    p.player = savedPlayer;
    s.fillBox(cellX(1), cellY(1), cellX(PlayCols) + 11, cellY(PlayRows) + 11, 0);
    drawBoardAsRead(game, p.staging);

    session.blinkPhase = 1;
    xorPlayer(game);
    resetHistory(p);
    session.retryRow = p.player.row;
    session.retryCol = p.player.col;

    if (!game.edition.fourColour) {
        s.copyPage(0, 1);
        if (saved.throughLevelStart) fadeIn(game.platform, game.palette);
    }
    saved = {};
    game.platform.drainKeys();
    return ScreenId::Play;
}

} // namespace quadrillo
