// Key presses to key values: every key the game tests, Shift, the Caps state, Ctrl and Alt.
#include "device/KeyMap.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

std::string shown(const KeyValue& v) {
    std::string s;
    for (unsigned char c : v)
        s += (c < 32 || c > 126) ? "\\" + std::to_string(c) + " "
                                 : std::string(1, static_cast<char>(c));
    return s;
}

struct Case {
    KeyPress press;
    KeyValue value;
};

KeyPress key(KeyCode code, bool shift = false) {
    return {code, shift, false, false};
}
KeyPress key(char c, bool shift = false) {
    return {characterKey(c), shift, false, false};
}

TEST(KeyMap, EveryKeyOfTheGame) {
    const std::vector<Case> cases = {
        {key(KeyCode::Up), keys::Up},
        {key(KeyCode::Down), keys::Down},
        {key(KeyCode::Left), keys::Left},
        {key(KeyCode::Right), keys::Right},
        {key(KeyCode::PageUp), KeyValue("\0I", 2)},
        {key(KeyCode::PageDown), KeyValue("\0Q", 2)},
        {key(KeyCode::Home), KeyValue("\0G", 2)},
        {key(KeyCode::End), KeyValue("\0O", 2)},
        {key(KeyCode::Tab, true), KeyValue("\0\x0f", 2)},
        {key(KeyCode::Tab), "\t"},
        {key(KeyCode::Enter), "\r"},
        {key(KeyCode::KeypadEnter), "\r"},
        {key(KeyCode::Backspace), "\b"},
        {key(KeyCode::Escape), "\x1b"},
        {key(' '), " "},
        {key(' ', true), " "},
        {key('b'), "b"},
        {key('b', true), "B"},
        {key('0'), "0"},
        {key('9'), "9"},
        {key('x', true), "X"},
        // Shift keeps the cursor keys what they are.
        {key(KeyCode::Up, true), keys::Up},
        {key(KeyCode::Enter, true), "\r"},
        // Shifted digits and punctuation of the US layout.
        {key('1', true), "!"},
        {key('0', true), ")"},
        {key('-'), "-"},
        {key('-', true), "_"},
        {key(';', true), ":"},
        {key('\'', true), "\""},
        {key('/', true), "?"},
        {key('\\', true), "|"},
        {key('`', true), "~"},
        {key('.'), "."},
        // The keypad's cursor keys, and the rest of the keypad.
        {key(KeyCode::Keypad8), keys::Up},
        {key(KeyCode::Keypad2), keys::Down},
        {key(KeyCode::Keypad4), keys::Left},
        {key(KeyCode::Keypad6), keys::Right},
        {key(KeyCode::Keypad9), keys::PageUp},
        {key(KeyCode::Keypad3), keys::PageDown},
        {key(KeyCode::Keypad7), keys::Home},
        {key(KeyCode::Keypad1), keys::End},
        {key(KeyCode::KeypadPlus), "+"},
        // The function keys act nowhere, but a prompt that waits for any key takes them.
        {key(KeyCode::F1), KeyValue("\0;", 2)},
        {key(KeyCode::F1, true), KeyValue("\0T", 2)},
        {key(KeyCode::F10), KeyValue("\0D", 2)},
        {key(KeyCode::F10, true), KeyValue("\0]", 2)},
        {key(KeyCode::F11), KeyValue{'\0', '\x85'}},
        {key(KeyCode::F12, true), KeyValue{'\0', '\x88'}},
        // Keys the game never sees give nothing, never a lone character 0.
        {key(KeyCode::Keypad5), keys::None},
        {key(KeyCode::Unknown), keys::None},
        {{characterKey('q'), false, true, false}, keys::None},
        {{characterKey('x'), false, false, true}, keys::None},
        {{KeyCode::Up, false, false, true}, keys::None},
        {{KeyCode::Enter, false, false, true}, keys::None},
    };
    KeyMap map;
    for (const Case& c : cases) {
        KeyValue got = map.translate(c.press);
        EXPECT_EQ(shown(got), shown(c.value)) << "key code " << static_cast<int>(c.press.code)
                                              << (c.press.shift ? " with Shift" : "");
        EXPECT_NE(got, KeyValue(1, '\0'));
    }
}

TEST(KeyMap, LettersFollowShiftExclusiveOrTheGamesCapsState) {
    struct CapsCase {
        bool capsBefore; // what the keyboard showed when the program began
        int capsPresses; // Caps Lock presses after clearToggleKeys
        bool shift;
        const char* value; // of the key 'q'
    };
    const std::vector<CapsCase> cases = {
        {false, 0, false, "q"}, {false, 0, true, "Q"},
        {true, 0, false, "q"},  {true, 0, true, "Q"}, // Caps Lock on at start-up is cleared
        {true, 1, false, "Q"},  {true, 1, true, "q"},
        {false, 2, false, "q"}, {false, 3, true, "q"},
    };
    for (const CapsCase& c : cases) {
        KeyMap map;
        map.setCaps(c.capsBefore);
        map.clearToggleKeys();
        for (int i = 0; i < c.capsPresses; ++i)
            EXPECT_EQ(map.translate(key(KeyCode::CapsLock)), keys::None);
        EXPECT_EQ(map.translate(key('q', c.shift)), c.value)
            << "caps before " << c.capsBefore << ", presses " << c.capsPresses << ", shift "
            << c.shift;
        // Caps does not reach digits and punctuation.
        EXPECT_EQ(map.translate(key('1', c.shift)), c.shift ? "!" : "1");
    }
}

} // namespace
} // namespace quadrillo
