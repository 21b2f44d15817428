// The dialogs of the menu's right-hand frame: named level files, the disk error, and quitting.
#include "menu/Dialogs.h"

#include "files/NamedFiles.h"
#include "menu/MenuFrame.h"

#include <iostream>
#include <string>

namespace quadrillo {

namespace {

constexpr const char* Blank16 = "                ";

std::string padded16(const std::string& text) {
    std::string line = text.substr(0, 16);
    line.resize(16, ' ');
    return line;
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Shows the disk error and waits: true for Retry (Enter), false for Abort (Esc). The reason
// goes to standard error, for a player who started the game from a terminal.
bool diskErrorDialog(Game& game, const std::string& reason) {
    std::cerr << "quadrillo: " << reason << '\n';
    const EditionTexts& texts = game.edition.texts;
    printFrameText(game.screen, 18, "Disk error !    ");
    printFrameText(game.screen, 19, texts.diskErrorRetry);
    printFrameText(game.screen, 20, texts.diskErrorAbort);
    game.waitingScreen = "disk-error";
    for (;;) {
        const Action action = game.action(actions::diskError(), menuPass(game));
        if (action == Action::Confirm) return true;
        if (action == Action::Cancel) return false;
    }
}

void namedFileDialog(Game& game, bool saving) {
    printFrameText(game.screen, 18, "Enter drive     ");
    printFrameText(game.screen, 19, "X=default ?     ");
    for (int row = 20; row <= 22; ++row)
        printFrameText(game.screen, row, Blank16);
    game.waitingScreen = "named-file";

    // FileSpec: an optional drive prefix and the name as typed.
    std::string fileSpec;
    PadLettersAsked letters(game.platform, {padletters::Drive, false});
    for (;;) {
        const KeyValue key = menuPass(game);
        if (actionFor(actions::giveUp(), key, NoOwnKeys) == Action::Cancel) return;
        if (key.size() != 1) continue;
        const char c = key[0];
        if (c == 'X' || c == 'x') break;
        if ((c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd')) {
            fileSpec = std::string(1, c) + ":";
            break;
        }
    }

    printFrameText(game.screen, 18, saving ? "Enter name ?    " : "Enter naam ?    ");
    int places = 8;
    for (;;) {
        printFrameText(game.screen, 19, padded16(fileSpec));
        // The last place takes its letter from the pad as one key: a letter rolled there would
        // end the name at once.
        game.platform.setPadLetters({padletters::FileName, places > 1});
        const KeyValue key = menuPass(game);
        if (key.size() != 1) continue;
        const char c = key[0];
        if (isNameCharacter(c)) {
            fileSpec += c;
            if (--places == 0) break;
        } else if (key == keys::Enter) {
            break;
        } else if (key == keys::Esc) {
            return;
        } else if (key == keys::Backspace && !fileSpec.empty()) {
            // The drive prefix goes too, and each character taken back frees a place.
            fileSpec.pop_back();
            ++places;
        }
    }

    game.platform.setPadLetters({}); // the disk error's Retry and Abort are buttons again
    printFrameText(game.screen, 18, "Please wait...  ");
    printFrameText(game.screen, 19, padded16(fileSpec));
    const NamedFilePlace place = namedFilePlace(fileSpec);
    const bool tagged = game.edition.taggedFiles;
    std::string error;
    if (saving) {
        while (!saveNamedFile(place, game.position.board, tagged ? &game.menu.fileTag : nullptr,
                              error))
            if (!diskErrorDialog(game, error)) return;
    } else {
        NamedFileLoader loader(place, tagged);
        while (!loader.load(game.position.board, game.menu.fileTag, error))
            if (!diskErrorDialog(game, error)) return;
    }
}

} // namespace

void saveLevelFile(Game& game) {
    namedFileDialog(game, true);
}
void loadLevelFile(Game& game) {
    namedFileDialog(game, false);
}

bool quitDialog(Game& game) {
    // The question answers a key: its piece of the tune goes in without waiting for room.
    playNextTuneString(game, game.platform.answersAtOnce());
    printFrameText(game.screen, 18, "Do you really   ");
    printFrameText(game.screen, 19, game.edition.texts.menuQuitQuestion);
    printFrameText(game.screen, 20, "Press Y or N... ");
    printFrameText(game.screen, 21, Blank16);
    printFrameText(game.screen, 22, Blank16);
    game.waitingScreen = "quit-dialog";
    for (;;) {
        const Action action = game.action(actions::menuQuestion(), menuPass(game));
        if (action == Action::No) return false;
        if (action == Action::Yes) break;
    }
    game.edition.transitions.darken(game);

    static constexpr const char* Farewell = "Thanks for playing QUADRILLO !!";
    game.screen.setMode(Mode::Text80);
    game.screen.printText(Farewell, true);
    game.screen.printText("", true);
    std::cout << Farewell << "\n\n" << std::flush;
    game.exitStatus = 0;
    return true;
}

} // namespace quadrillo
