// The level start: intro screen with the password, the board read and drawn; restoring a saved
// game.
#include "play/LevelStart.h"

#include "core/LevelStart.h"
#include "core/Moves.h"
#include "files/LevelFile.h"
#include "files/TerminalText.h"
#include "game/LevelScreen.h"
#include "game/PasswordTable.h"
#include "play/BoardDrawing.h"
#include "play/WallStyleTable.h"
#include "presentation/StatusLine.h"

#include <string>

namespace quadrillo {

namespace {

constexpr std::int64_t IntroPause = 10000;
constexpr int TextColumns = ScreenWidth / 8;

// A level whose every cell is missing lies beyond the end of the level file (or the file is
// not there at all).
bool wholeLevelMissing(const Board& board) {
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (board.at(r, c) != MissingCell) return false;
    return true;
}

// Said instead of the password, so that a player who typed the password of a level an older
// level file lacks learns why the game goes back to the menu.
void drawMissingLevel(Game& game) {
    Screen& s = game.screen;
    s.locateText(2, 13);
    s.printFormatted("*** Level ## ***", {game.position.level});
    printCentred(s, 14,
                 "Level " + std::to_string(game.position.level) + " is not in " + LevelFileName);
    printCentred(s, 17, "Back to the menu it goes.");
    printCentred(s, 21, "(press any key...)");
}

void drawIntro(Game& game) {
    Screen& s = game.screen;
    const int level = game.position.level;
    s.locateText(2, 13);
    s.printFormatted("*** Level ## ***", {level});
    s.locateText(14, 5);
    s.printText("Your password for this level is:");
    s.locateText(15, 15);
    const char* password = level >= 1 && level <= 100 ? passwordTable()[level] : "";
    s.printText(std::string("- ") + password + " -");
    s.locateText(17, 15);
    s.printText("Good Luck !!");
    s.locateText(21, 12);
    s.printText("(press any key...)");
}

} // namespace

void printCentred(Screen& screen, int row, const std::string& text) {
    screen.locateText(row, (TextColumns - static_cast<int>(text.size())) / 2 + 1);
    screen.printText(text);
}

void waitOnTextScreen(Game& game, const char* name) {
    const Transitions& t = game.edition.transitions;
    t.revealText(game, IntroPause);
    game.waitingScreen = name;
    game.platform.waitAnyKey();
    t.hideText(game, IntroPause);
    clearIntroBox(game.screen);
    game.screen.setTextColour(PlayTextColour);
}

ScreenId startLevel(Game& game) {
    Screen& s = game.screen;
    Position& p = game.position;
    SessionState& session = game.session;

    darkenOnArrival(game);
    p.level = static_cast<std::int16_t>(p.level + 1);
    s.resetView();
    s.clearView();
    drawLevelScreenBars(game.screen, game.edition);
    p.blockCount = 0;
    p.correctCount = 0;

    s.setTextColour(IntroTextColour);
    game.platform.drainKeys();
    session.wallStyle = wallStyleForLevel(p.level);

    // The rules have the game go back to the menu without a word; a player at a terminal at
    // least learns why there, once.
    std::string trouble;
    const ReadResult read = readLevel(p.board, p.level, LevelFileName, &trouble);
    if (!trouble.empty()) tellOnceOnStderr(trouble);
    if (read == ReadResult::IoError) {
        session.pendingSavedGame = {};
        return ScreenId::MainMenu;
    }

    if (wholeLevelMissing(p.board)) {
        drawMissingLevel(game);
        waitOnTextScreen(game, "level-missing");
    } else {
        drawIntro(game);
        waitOnTextScreen(game, "level-intro");
    }

    const bool started = startPosition(p, p.board);
    drawBoardAsRead(game.screen, boardLook(game), p.startBoard);
    session.blinkPhase = 1;
    drawStatusLine(game.screen, game.position);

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
    keepRetryPicture(game.screen, game.edition);
    game.edition.transitions.reveal(game);
    game.platform.drainKeys();
    return ScreenId::Play;
}

ScreenId restoreSavedPosition(Game& game) {
    Position& p = game.position;
    SessionState& session = game.session;
    PendingSavedGame& saved = session.pendingSavedGame;

    p.blockCount = saved.blockCount;
    p.correctCount = saved.correctCount;
    p.player.col = saved.playerCol;
    p.player.row = saved.playerRow;
    // The status line shows the saved counts until the next push rewrites it.
    drawStatusLine(game.screen, game.position);
    const Player savedPlayer = p.player;
    const Board keptStart = p.startBoard;
    startPosition(p, p.staging);
    if (p.level <= 0) p.startBoard = keptStart;
    // A Start cell in the saved board (a damaged slot) must not move the player.
    p.player = savedPlayer;
    game.screen.fillBox(cellX(1), cellY(1), cellX(PlayCols) + 11, cellY(PlayRows) + 11, 0);
    drawBoardAsRead(game.screen, boardLook(game), p.staging);

    session.blinkPhase = 1;
    xorPlayer(game);
    resetHistory(p);
    session.retryRow = p.player.row;
    session.retryCol = p.player.col;

    keepRetryPicture(game.screen, game.edition);
    if (saved.throughLevelStart) game.edition.transitions.reveal(game);
    saved = {};
    game.platform.drainKeys();
    return ScreenId::Play;
}

} // namespace quadrillo
