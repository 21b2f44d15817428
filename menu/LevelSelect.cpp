// Choosing the first level: Enter for level 1, or the password of any level.
#include "menu/LevelSelect.h"

#include "game/LevelScreen.h"
#include "game/PasswordTable.h"
#include "presentation/PaletteEffects.h"

#include <array>
#include <string>

namespace quadrillo {

namespace {

constexpr std::array<const char*, 3> FailMessages = {
    "That's not a valid password!", "Try again, that one's wrong.", "Nope... it was wrong again!!"};

constexpr std::int64_t GreenFadeTurns = 10000;
// How long one pass of the wait for a letter may rest when nothing is typed.
constexpr std::int64_t PassMicros = 10000;

constexpr int Enter = 13;
constexpr int Backspace = 8;

// The keyboard one character at a time: a key that sends two codes (an arrow) gives both, one
// per wait, as the password line has always read them.
class CharacterReader {
  public:
    explicit CharacterReader(Platform& platform) : platform_(platform) {}
    int next() {
        if (pending_.empty()) pending_ = platform_.pollKey();
        while (pending_.empty())
            platform_.idlePasses(UntilKey, PassMicros, pending_);
        const int c = static_cast<unsigned char>(pending_.front());
        pending_.erase(0, 1);
        return c;
    }

  private:
    Platform& platform_;
    KeyValue pending_;
};

void printEntry(Screen& screen, const std::string& entry) {
    std::string shown = entry;
    shown.resize(8, '.');
    screen.locateText(11, 21);
    screen.printText(shown);
}

} // namespace

ScreenId chooseLevel(Game& game) {
    Screen& screen = game.screen;
    Platform& platform = game.platform;
    const Transitions& t = game.edition.transitions;
    t.darken(game);
    // After a fade the screen is cleared here; a wipe has cleared it already.
    if (!t.darkenOnArrival) {
        screen.clearView();
        drawLevelScreenBars(game.screen, game.edition);
        screen.setTextColour(IntroTextColour);
    } else {
        drawLevelScreenBars(game.screen, game.edition);
    }
    screen.locateText(5, 4);
    screen.printText("Which level do you want to play ??");
    screen.locateText(7, 5);
    screen.printText("Press enter to start at level 1,");
    screen.locateText(8, 5);
    screen.printText("enter a password to start at any");
    screen.locateText(9, 5);
    screen.printText("other level.");
    screen.locateText(11, 11);
    screen.printText("Password: ........");
    t.revealText(game, GreenFadeTurns);

    game.waitingScreen = "choose-level";
    CharacterReader keyboard(platform);
    PadLettersAsked letters(platform, {padletters::Password, true});
    int level = 0;
    while (level == 0) {
        std::string entry;
        if (game.menu.failCount == 3) game.menu.failCount = 0;
        for (int c = keyboard.next(); c != Enter; c = keyboard.next()) {
            if (c == Backspace && !entry.empty()) entry.pop_back();
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
            // Every other character, Backspace among them, is dropped; a ninth letter is lost.
            if (c >= 'a' && c <= 'z' && entry.size() < 8) entry += static_cast<char>(c);
            printEntry(screen, entry);
        }
        level = levelForPassword(entry);
        if (level == 0 && entry.empty()) level = 1;
        if (level == 0) {
            const int message = ++game.menu.failCount;
            screen.locateText(14, 7);
            screen.printText(FailMessages[message - 1]);
            printEntry(screen, "");
        }
    }

    if (!t.darkenOnArrival) {
        t.hideText(game, GreenFadeTurns);
        screen.fillBox(IntroBoxLeft, 0, IntroBoxRight, ScreenHeight - 1, 0);
    }
    return enterLevel(game, level);
}

} // namespace quadrillo
