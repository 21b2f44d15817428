// The slot dialog: "Save or load (s/l) ?", two digits, and the disk error of the slot file.
#include "editor/SlotDialog.h"

#include "editor/Editor.h"
#include "files/EditorSlots.h"
#include "presentation/StatusLine.h"

#include <string>

namespace quadrillo {

namespace {

// Waits for a digit and prints it at row 25, column `col`; -1 for Esc.
int readDigit(Game& game, int col) {
    PadLettersAsked letters(game.platform, {padletters::Digits, false});
    for (;;) {
        const KeyValue value = game.platform.waitKeyValue();
        // Esc is checked before the digit test, so it returns -1 at once and the dialog leaves
        // with nothing saved or loaded.
        if (actionFor(actions::giveUp(), value, NoOwnKeys) == Action::Cancel) return -1;
        // Only the first byte of the key value counts; keys other than 0-9 are ignored and the
        // wait goes on.
        const int key = static_cast<unsigned char>(value[0]);
        if (key < '0' || key > '9') continue;
        game.screen.locateText(25, col);
        game.screen.printText(std::string(1, static_cast<char>(key)));
        // For example, the key '7' prints "7" and returns 7.
        return key - '0';
    }
}

void diskError(Game& game) {
    printRow25(game.screen, 1, "Disk error in QUADREDT.LEV !", 40);
    game.waitingScreen = "slot-error";
    game.platform.waitAnyKey();
}

} // namespace

void slotDialog(Game& game) {
    printRow25(game.screen, 1, "Save or load (s/l) ?", 40);
    game.waitingScreen = "slot-choice";
    bool save = false;
    // Keys other than save, load or cancel are ignored, and the question stays until one of those
    // comes.
    for (;;) {
        const Action action = game.action(actions::slotChoice(), game.platform.waitKeyValue());
        if (action == Action::Cancel) return;
        if (action == Action::Save || action == Action::Load) {
            save = action == Action::Save;
            break;
        }
    }

    printRow25(game.screen, 1,
               save ? "Select level to save (00-99) ?" : "Select level to load (00-99) ?", 40);
    game.waitingScreen = "slot-number";
    // The tens digit is read first, then the units; Esc at either one leaves the dialog.
    const int tens = readDigit(game, 29);
    if (tens < 0) return;
    const int units = readDigit(game, 30);
    if (units < 0) return;
    // For example, 4 then 2 give slot 42, so the slot is always in 0-99.
    const int slot = 10 * tens + units;

    if (save) {
        if (saveEditorSlot(slot, game.position.board) != SlotResult::Done) diskError(game);
        return;
    }
    if (loadEditorSlot(slot, game.position.board) != SlotResult::Done) {
        diskError(game);
        return;
    }
    // Only a successful load redraws: rebuildEditor recounts the loaded board, finds its start
    // cell and resets the cursor and current item.
    rebuildEditor(game);
}

} // namespace quadrillo
