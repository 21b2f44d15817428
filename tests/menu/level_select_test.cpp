// The password screen: the line editor's rules, the level chosen, the failure messages in turn.
#include "game/PasswordTable.h"
#include "menu_support.h"

#include <cctype>

namespace quadrillo::test {
namespace {

using LevelSelect = MenuTest;

// Indexed straight by the level number the tests use, 1 to 100, so password(100) needs a table of
// at least 101 entries.
std::string password(int level) {
    return passwordTable()[level];
}
std::string upper(std::string s) {
    // Each char goes through unsigned char first, because std::toupper on a negative char value is
    // undefined.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Wrong entries show these three in turn; the fourth wrong entry shows Fail1 again.
const std::string Fail1 = "That's not a valid password!";
const std::string Fail2 = "Try again, that one's wrong.";
const std::string Fail3 = "Nope... it was wrong again!!";

TEST_F(LevelSelect, KeysTypedChooseTheLevel) {
    struct Case {
        const char* what;
        std::vector<KeyValue> keys; // Enter follows
        int level;
    } cases[] = {
        {"Enter alone", {}, 1},
        {"level 1's password", {password(1)}, 1},
        {"upper case", {upper(password(37))}, 37},
        {"a ninth letter is lost", {password(5), "z"}, 5},
        {"digits, blanks and Esc are dropped",
         {"1", " ", password(9).substr(0, 4), keys::Esc, "7", password(9).substr(4)},
         9},
        {"Backspace on an empty entry", {keys::Backspace, password(12)}, 12},
        {"Backspace after eight letters takes the eighth",
         {password(20).substr(0, 7), "q", keys::Backspace, password(20).substr(7)},
         20},
        {"the last password", {password(100)}, 100},
    };
    for (const Edition* edition : {&edition16(), &edition4()})
        for (const Case& c : cases) {
            Driver d(*edition);
            for (const KeyValue& k : c.keys) {
                // A multi-character value that does not start with a zero is typed letter by
                // letter; anything else, such as an arrow key's zero-led value, goes in as one
                // key.
                if (k.size() > 1 && k[0] != '\0')
                    d.type(k);
                else
                    d.key(k);
            }
            d.key(keys::Enter);
            EXPECT_EQ(d.run(ScreenId::ChooseLevel), ScreenId::LevelStart) << c.what;
            // The game keeps the level zero-based: typing level 37's password leaves
            // position.level at 36.
            EXPECT_EQ(d.game.position.level, c.level - 1) << c.what << ' ' << edition->programName;
        }
}

TEST_F(LevelSelect, TheEntryLineShowsLowerCaseLettersAndDots) {
    Driver d(edition16());
    d.then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "choose-level");
        EXPECT_EQ(d.text(5, 4, 34), "Which level do you want to play ??");
        // "Password: " takes ten cells from column 11, so the eight entry cells run from column
        // 21, where the later checks read.
        EXPECT_EQ(d.text(11, 11, 18), "Password: ........");
    });
    d.type("AbC").then([&] { EXPECT_EQ(d.text(11, 21, 8), "abc....."); });
    // An arrow key comes as a zero, which is dropped, and its letter: Up adds an h.
    d.key(keys::Up).then([&] { EXPECT_EQ(d.text(11, 21, 8), "abch...."); });
    // Four letters are already in, so only "defg" of the seven fit; "hij" are dropped at eight.
    d.type("defghij").then([&] { EXPECT_EQ(d.text(11, 21, 8), "abchdefg"); });
    d.key(keys::Backspace).then([&] { EXPECT_EQ(d.text(11, 21, 8), "abchdef."); });
    d.run(ScreenId::ChooseLevel);
}

TEST_F(LevelSelect, WrongPasswordsGetTheThreeMessagesInTurnAcrossVisits) {
    Driver d(edition16());
    const std::vector<std::string> expected = {Fail1, Fail2, Fail3, Fail1};
    for (const std::string& message : expected) {
        d.type("wrong").key(keys::Enter).then([&, message] {
            EXPECT_EQ(d.text(14, 7, 28), message);
            EXPECT_EQ(d.text(11, 21, 8), "........");
        });
    }
    // The fifth failure in a row shows Fail2. Seven right letters are still a wrong password.
    d.type(password(1).substr(0, 7)).key(keys::Enter).then([&] {
        EXPECT_EQ(d.text(14, 7, 28), Fail2);
    });
    d.key(keys::Enter); // an empty entry starts level 1
    EXPECT_EQ(d.run(ScreenId::ChooseLevel), ScreenId::LevelStart);
    // After five failures failCount reads 2 and is not reset when the level starts, which is why
    // the next visit shows Fail3.
    EXPECT_EQ(d.game.menu.failCount, 2);

    // The turn goes on at the next visit.
    d.type("nope").key(keys::Enter).then([&] { EXPECT_EQ(d.text(14, 7, 28), Fail3); });
    d.run(ScreenId::ChooseLevel);
}

TEST_F(LevelSelect, ScreenIsTakenDownBeforeTheLevelStarts) {
    Driver d(edition16());
    d.then([&] {
        EXPECT_EQ(d.game.screen.colourOf(2), 2); // brought up in green
        EXPECT_EQ(d.game.screen.colourOf(10), 10);
    });
    d.key(keys::Enter);
    d.run(ScreenId::ChooseLevel);
    // Both palette entries are blanked and the middle of the screen is cleared. The side bars at x
    // 2 and 312 keep their pixels.
    EXPECT_EQ(d.game.screen.colourOf(2), 0);
    EXPECT_EQ(d.game.screen.colourOf(10), 0);
    EXPECT_EQ(d.game.screen.readPixel(160, 100), 0);
    EXPECT_EQ(d.game.screen.readPixel(2, 100), 2); // the side bars stay
    EXPECT_EQ(d.game.screen.readPixel(312, 100), 10);
}

} // namespace
} // namespace quadrillo::test
