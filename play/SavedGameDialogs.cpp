// The save and load dialogs: slot letters, the saved-game file, the messages on row 25.
#include "play/SavedGameDialogs.h"

#include "files/SavedGames.h"
#include "game/LevelScreen.h"
#include "play/BoardDrawing.h"
#include "play/LevelStart.h"
#include "presentation/StatusLine.h"

namespace quadrillo {

namespace {

constexpr int PromptCol = 4;
constexpr int PadTo = 37;
constexpr std::int64_t PassMicros = 1000;

// Slot 1-26, or 0 when the player gave up with Esc. The letter is not echoed.
int chooseSlot(Game& game, const char* prompt, const char* screenName) {
    printRow25(game.screen, PromptCol, prompt, PadTo);
    game.platform.ignoreHeldKeys();
    PadLettersAsked letters(game.platform, {padletters::SlotLetter, false});
    for (;;) {
        game.waitingScreen = screenName;
        KeyValue key;
        game.platform.idlePasses(UntilKey, PassMicros, key);
        if (actionFor(actions::giveUp(), key, NoOwnKeys) == Action::Cancel) return 0;
        if (key.size() != 1) continue;
        int slot = savedGameSlotForKey(static_cast<unsigned char>(key[0]));
        if (slot != 0) return slot;
    }
}

// A message on row 25 that waits for any key, then the status line again.
void showMessage(Game& game, const char* text, const char* screenName) {
    printRow25(game.screen, PromptCol, text, PadTo);
    game.waitingScreen = screenName;
    game.platform.waitKey();
}

} // namespace

void saveGame(Game& game) {
    Position& p = game.position;
    const int slot = chooseSlot(game, "Select game to save (A-Z) ?", "save-game");
    if (slot != 0) {
        const SavedGameInfo info{p.level, p.blockCount, p.correctCount, p.player.col, p.player.row};
        if (saveGameSlot(slot, p.board, info) == SaveResult::Saved) {
            // From now on Retry goes back to the saved position (a test game keeps its board).
            if (p.level > 0) {
                p.startBoard.copyPlayArea(p.board);
                game.session.retryRow = p.player.row;
                game.session.retryCol = p.player.col;
            }
        } else {
            showMessage(game, "Disk error in QUADRSAV.LEV !", "disk-error");
        }
    }
    drawStatusLine(game.screen, game.position);
}

ScreenId loadGame(Game& game) {
    Position& p = game.position;
    const int slot = chooseSlot(game, "Select game to load (A-Z) ?", "load-game");
    if (slot == 0) {
        drawStatusLine(game.screen, game.position);
        return ScreenId::Play;
    }
    SavedGameInfo info;
    switch (loadGameSlot(slot, p.staging, info)) {
    case LoadResult::NotSaved:
        showMessage(game, "That game isn't saved yet !", "not-saved");
        drawStatusLine(game.screen, game.position);
        return ScreenId::Play;
    case LoadResult::DiskError:
        showMessage(game, "Disk error in QUADRSAV.LEV !", "disk-error");
        drawStatusLine(game.screen, game.position);
        return ScreenId::Play;
    case LoadResult::Loaded:
        break;
    }
    PendingSavedGame& pending = game.session.pendingSavedGame;
    pending = {true,           false,         info.level, info.blockCount, info.correctCount,
               info.playerCol, info.playerRow};
    if (info.level == p.level) return ScreenId::RestoreSaved;
    game.edition.transitions.darken(game);
    return enterLevel(game, info.level);
}

} // namespace quadrillo
