// The play loop: the blinking player, moves, Undo, Retry, Retry All, saved games and Quit.
#include "play/PlayLoop.h"

#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "game/LevelScreen.h"
#include "play/BoardDrawing.h"
#include "play/LevelStart.h"
#include "play/SavedGameDialogs.h"
#include "presentation/StatusLine.h"

namespace quadrillo {

namespace {

constexpr int BlinkPasses = 500;
constexpr std::int64_t PassMicros = 1000; // 500 passes: the player blinks every half second
constexpr std::int64_t QuitPause = 20000;

// Asks a question on row 25; true when it is answered yes, else the status line comes back.
bool ask(Game& game, QuestionPlace at, const char* question) {
    printRow25(game.screen, at.col, question, at.padTo);
    game.waitingScreen = "play-question";
    if (game.action(actions::yesNo(), game.platform.waitKeyValue()) == Action::Yes) return true;
    drawStatusLine(game.screen, game.position);
    return false;
}

void handleMove(Game& game, Direction d) {
    MoveResult move = movePlayer(game.position, d);
    if (move.kind == MoveResult::Kind::Pushed) redrawAfterPush(game, move);
    if (move.crumbled) drawCollapse(game, move.oldCell);
}

// Undo of the last move; false when there was nothing to take back (the pass then goes on).
bool undo(Game& game) {
    Position& p = game.position;
    UndoResult result = undoMove(p);
    if (!result.undone) return false;
    Screen& s = game.screen;
    const Player now = p.player;
    // Take the picture away where the player stood before the undo.
    p.player.row = result.oldCell.row;
    p.player.col = result.oldCell.col;
    xorPlayer(game);
    p.player = now;
    if (result.uncrumbled) {
        const int x = cellX(result.newCell.col), y = cellY(result.newCell.row);
        s.putSprite(x, y, game.sprites.wallSprite(game.session.wallStyle), PutRule::PutXor);
        s.putSprite(x, y, game.sprites.studs, PutRule::PutXor);
    }
    if (result.pushUndone) {
        redrawBoard(game, game.edition.undoKeepsWalls);
        game.session.blinkPhase = 1;
    }
    drawStatusLine(game.screen, game.position);
    xorPlayer(game);
    return true;
}

// Retry of the 16-colour edition: the start position and its picture from page 1; a saved
// position, which has no picture there, is drawn afresh.
void retry16(Game& game) {
    Position& p = game.position;
    // The StartBoard put back and counted without drawing; a restored or saved position has no
    // start cell.
    const bool start = startPosition(p, p.startBoard);
    game.session.blinkPhase = 1;
    if (!start && game.session.retryRow != 0) {
        p.player.row = game.session.retryRow;
        p.player.col = game.session.retryCol;
    }
    drawStatusLine(game.screen, game.position);
    resetHistory(p);
    if (start) {
        game.screen.copyPage(1, 0);
        return;
    }
    redrawBoard(game);
    xorPlayer(game);
}

// A test game from the editor starts again from the edited board, drawn in view.
void restartTest(Game& game) {
    Position& p = game.position;
    startPosition(p, p.startBoard);
    game.screen.fillBox(cellX(1), cellY(1), cellX(PlayCols) + 11, cellY(PlayRows) + 11, 0);
    drawBoardAsRead(game.screen, boardLook(game), p.startBoard);
    game.session.blinkPhase = 1;
    drawStatusLine(game.screen, game.position);
}

ScreenId quit(Game& game) {
    Position& p = game.position;
    Screen& s = game.screen;
    p.board.copyPlayArea(p.startBoard);
    p.level = 0;
    if (game.edition.transitions.darkenOnArrival) {
        game.edition.transitions.darken(game);
        drawLevelScreenBars(game.screen, game.edition);
    } else {
        clearIntroBox(game.screen);
    }
    s.setTextColour(IntroTextColour);
    const char* lines[] = {"Alas, your progress with the", "puzzle has taken an unfortunate",
                           "turn. Come back soon to prove", "you can do better!"};
    for (int i = 0; i < 4; ++i) {
        s.locateText(5 + i, 6);
        s.printText(lines[i]);
    }
    s.locateText(22, 12);
    s.printText("(press any key...)");
    game.platform.drainKeys();
    s.setTextColour(PlayTextColour);
    const Transitions& t = game.edition.transitions;
    t.revealText(game, QuitPause);
    game.waitingScreen = "quit-message";
    game.platform.waitAnyKey();
    t.hideText(game, QuitPause);
    return ScreenId::MainMenu;
}

} // namespace

ScreenId playLoop(Game& game) {
    Position& p = game.position;
    SessionState& session = game.session;
    const Edition& e = game.edition;
    for (;;) {
        game.waitingScreen = "play";
        // The passes before the next blink change nothing on the screen: they are waited out
        // in one piece, and counted, unless a key comes first.
        KeyValue key;
        const std::int64_t quiet = isSolved(p) ? 0 : BlinkPasses - 1 - session.blinkCounter;
        if (quiet > 0)
            game.platform.idlePasses(quiet, PassMicros, key, [&] { ++session.blinkCounter; });
        if (key.empty()) {
            game.platform.pass(PassMicros);
            key = game.platform.pollKey();
        }
        const Player old = p.player;
        switch (game.action(actions::play(), key)) {
        case Action::Up:
            handleMove(game, Direction::Up);
            break;
        case Action::Down:
            handleMove(game, Direction::Down);
            break;
        case Action::Left:
            handleMove(game, Direction::Left);
            break;
        case Action::Right:
            handleMove(game, Direction::Right);
            break;
        case Action::Undo:
            if (undo(game)) continue;
            break;
        case Action::Retry:
            if (ask(game, e.retryQuestionAt, "Do you really want to Retry ?")) {
                // Sixteen colours put back the start and its picture from page 1; four colours
                // start the level again from the file's board.
                if (e.keepsRetryPicture) {
                    retry16(game);
                    continue;
                }
                if (p.level == 0) {
                    restartTest(game);
                    continue;
                }
                p.board.copyPlayArea(p.startBoard);
                return enterLevel(game, p.level);
            }
            break;
        case Action::RetryAll:
            if (p.level != 0 &&
                ask(game, e.retryAllQuestionAt, "Do you really want to Retry All ?")) {
                e.transitions.darken(game);
                session.pendingSavedGame = {};
                return enterLevel(game, p.level);
            }
            break;
        case Action::Quit:
            if (p.level == 0) return ScreenId::EditorReturn;
            if (ask(game, e.quitQuestionAt, "Do you really want to Quit ?")) {
                darkenOnLeaving(game);
                return quit(game);
            }
            break;
        case Action::Save:
            saveGame(game);
            break;
        case Action::Load:
            if (ScreenId next = loadGame(game); next != ScreenId::Play) return next;
            break;
        default:
            break; // keys that have no command are ignored
        }

        if (isSolved(p)) return ScreenId::Complete;
        session.blinkCounter = (session.blinkCounter + 1) % BlinkPasses;
        if (p.player == old && session.blinkCounter != 0) continue;
        game.screen.putSprite(old.x(), old.y(), playerSprite(game), PutRule::PutXor);
        if (session.blinkCounter == 0) session.blinkPhase = -session.blinkPhase;
        if (!(p.player == old)) recordMove(p);
        xorPlayer(game);
    }
}

} // namespace quadrillo
