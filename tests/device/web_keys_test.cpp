// The page's keyboard events through the key map give the same key values as the window's.
#include "device/web/WebKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace quadrillo {
namespace {

struct Case {
    WebKeyEvent event;
    KeyValue value;
};

WebKeyEvent ev(std::string_view code, std::string_view key, bool shift = false) {
    return {code, key, shift, false, false, false};
}

TEST(WebKeys, EventsGiveTheWindowsKeyValues) {
    const std::vector<Case> cases = {
        {ev("ArrowUp", "ArrowUp"), keys::Up},
        {ev("ArrowRight", "ArrowRight"), keys::Right},
        // The keypad gives cursor keys with Num Lock on (the page then reports digits) and off.
        {ev("Numpad8", "8"), keys::Up},
        {ev("Numpad4", "ArrowLeft"), keys::Left},
        {ev("Numpad9", "9"), keys::PageUp},
        {ev("Numpad1", "End"), keys::End},
        {ev("NumpadEnter", "Enter"), keys::Enter},
        {ev("NumpadAdd", "+"), "+"},
        {ev("Tab", "Tab", true), keys::ShiftTab},
        {ev("Tab", "Tab"), keys::Tab},
        {ev("Escape", "Escape"), keys::Esc},
        {ev("Backspace", "Backspace"), keys::Backspace},
        {ev("Space", " "), keys::Space},
        {ev("F1", "F1"), KeyValue("\0;", 2)},
        {ev("F12", "F12", true), KeyValue("\0\x88", 2)},
        // Printable keys: what the page says was typed, Shift applied once.
        {ev("KeyS", "s"), "s"},
        {ev("KeyS", "S", true), "S"},
        {ev("Digit1", "!", true), "!"},
        {ev("Slash", "?", true), "?"},
        {ev("Quote", "\"", true), "\""},
        // The browser's Caps Lock does not count; the game's own Caps state does (off here).
        {ev("KeyY", "Y"), "y"},
        // A character outside ASCII is taken by the key's place.
        {ev("Semicolon", "\xc3\xb6"), ";"},
        {ev("KeyQ", "\xc3\xa6", true), "Q"},
        {ev("IntlBackslash", "\xc2\xa7"), keys::None},
    };
    for (const Case& c : cases) {
        KeyMap map;
        EXPECT_EQ(map.translate(keyPressFromWeb(c.event)), c.value)
            << "code " << c.event.code << ", key " << c.event.key;
    }
}

TEST(WebKeys, ControlAltAndMetaCombinationsGiveNothing) {
    KeyMap map;
    for (int which = 0; which < 3; ++which) {
        WebKeyEvent e = ev("KeyC", "c");
        e.ctrl = which == 0;
        e.alt = which == 1;
        e.meta = which == 2;
        EXPECT_EQ(map.translate(keyPressFromWeb(e)), keys::None) << which;
    }
}

TEST(WebKeys, CapsLockSwitchesTheGamesCapsState) {
    KeyMap map;
    map.clearToggleKeys();
    EXPECT_EQ(map.translate(keyPressFromWeb(ev("CapsLock", "CapsLock"))), keys::None);
    EXPECT_EQ(map.translate(keyPressFromWeb(ev("KeyA", "A"))), "A");
    EXPECT_EQ(map.translate(keyPressFromWeb(ev("KeyA", "a", true))), "a");
    EXPECT_EQ(map.translate(keyPressFromWeb(ev("Digit1", "1"))), "1");
    map.translate(keyPressFromWeb(ev("CapsLock", "CapsLock")));
    EXPECT_EQ(map.translate(keyPressFromWeb(ev("KeyA", "a"))), "a");
}

// The page's pad events are the pad's buttons; a keyboard's code is none of them.
TEST(WebKeys, PadCodesNameThePadsButtons) {
    const struct {
        const char* code;
        bool pad;
        PadButton button;
    } cases[] = {{"GamepadA", true, PadButton::A},
                 {"GamepadStart", true, PadButton::Start},
                 {"GamepadRightShoulder", true, PadButton::RightShoulder},
                 {"GamepadLeft", true, PadButton::Left},
                 {"Gamepad", false, PadButton::A},
                 {"KeyA", false, PadButton::A},
                 {"ArrowLeft", false, PadButton::A}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        PadButton button = PadButton::A;
        EXPECT_EQ(padButtonFromWeb(c.code, button), c.pad);
        EXPECT_EQ(button, c.button);
    }
}

} // namespace
} // namespace quadrillo
