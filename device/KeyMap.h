// Turning a key press into the game's key value: the layout, Shift, and the game's Caps state.
#pragma once

#include "device/Keys.h"

namespace quadrillo {

// A key as a back end reports it. Keys that type a character use that character as the
// unshifted US layout gives it ('a', '1', ';', ' '); the others have names of their own.
enum class KeyCode : int {
    Unknown = 0,
    // 1-127: the character of the key without Shift
    Up = 256,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Insert,
    Delete,
    Tab,
    Enter,
    Backspace,
    Escape,
    CapsLock,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
    KeypadMultiply,
    KeypadDivide,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

inline constexpr KeyCode characterKey(char c) {
    return static_cast<KeyCode>(static_cast<unsigned char>(c));
}

// The character of the key that types `c` on the US layout, as typed without Shift ('!' is on
// the '1' key, 'A' on the 'a' key); other characters are their own key.
char unshiftedCharacter(char c);

struct KeyPress {
    KeyCode code = KeyCode::Unknown;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Holds the game's own Caps state, which the window system cannot be made to switch off.
class KeyMap {
  public:
    // The key value of a press, or the empty value for a key the game never sees (Ctrl and Alt
    // combinations, the lock keys). A Caps Lock press toggles the Caps state. The function
    // keys give their two-character values: no screen acts on them, but they answer "any key".
    KeyValue translate(const KeyPress& press);
    // Caps state off, as the game sets it once at start-up.
    void clearToggleKeys() { caps_ = false; }
    bool caps() const { return caps_; }
    // The Caps state before clearToggleKeys (what the keyboard showed when the program began).
    void setCaps(bool on) { caps_ = on; }

  private:
    bool caps_ = false;
};

} // namespace quadrillo
