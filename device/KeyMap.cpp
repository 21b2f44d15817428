// Turning a key press into the game's key value: the layout, Shift, and the game's Caps state.
#include "device/KeyMap.h"

#include <cstring>

namespace quadrillo {

namespace {

// The characters of the US layout without and with Shift, key by key.
const char UnshiftedKeys[] = "1234567890-=[]\\;',./`";
const char ShiftedKeys[] = "!@#$%^&*()_+{}|:\"<>?~";

// strchr also finds the terminator for character 0, so the c != 0 test keeps 0 unchanged; '5' sits
// at index 4 and becomes '%'.
char shifted(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (const char* p = std::strchr(UnshiftedKeys, c); p && c != 0)
        return ShiftedKeys[p - UnshiftedKeys];
    return c;
}

// The count-and-character constructor makes a one-character value; braces would instead make two
// characters.
KeyValue one(char c) {
    return KeyValue(1, c);
}

// The brace list keeps the leading character 0, where a plain C string would end.
KeyValue extended(int scan) {
    return KeyValue{'\0', static_cast<char>(scan)};
}

// Scan characters of F1-F10 (59-68, with Shift 84-93) and F11-F12 (133-134, with Shift
// 135-136).
KeyValue functionKey(int n, bool shift) {
    // n counts from 1, so each offset is one below its first code: F1 gives 59, Shift+F11 gives
    // 135.
    if (n <= 10) return extended((shift ? 83 : 58) + n);
    return extended((shift ? 124 : 122) + n);
}

} // namespace

char unshiftedCharacter(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (const char* p = std::strchr(ShiftedKeys, c); p && c != 0)
        return UnshiftedKeys[p - ShiftedKeys];
    return c;
}

KeyValue KeyMap::translate(const KeyPress& press) {
    // Caps Lock is caught before the Ctrl and Alt test, so it toggles the state whatever modifiers
    // are held.
    if (press.code == KeyCode::CapsLock) {
        caps_ = !caps_;
        return keys::None;
    }
    if (press.ctrl || press.alt) return keys::None;

    int code = static_cast<int>(press.code);
    if (press.code >= KeyCode::F1 && press.code <= KeyCode::F12)
        return functionKey(code - static_cast<int>(KeyCode::F1) + 1, press.shift);
    if (code >= 32 && code < 127) {
        char c = static_cast<char>(code);
        // Letters shift when exactly one of Shift and Caps is on: 'a' with Shift and Caps both on
        // stays 'a'; other characters follow Shift alone.
        if (c >= 'a' && c <= 'z') return one(press.shift != caps_ ? shifted(c) : c);
        return one(press.shift ? shifted(c) : c);
    }

    switch (press.code) {
    // The keypad gives the cursor keys whatever Num Lock says, as with Num Lock off.
    case KeyCode::Up:
    case KeyCode::Keypad8:
        return keys::Up;
    case KeyCode::Down:
    case KeyCode::Keypad2:
        return keys::Down;
    case KeyCode::Left:
    case KeyCode::Keypad4:
        return keys::Left;
    case KeyCode::Right:
    case KeyCode::Keypad6:
        return keys::Right;
    case KeyCode::PageUp:
    case KeyCode::Keypad9:
        return keys::PageUp;
    case KeyCode::PageDown:
    case KeyCode::Keypad3:
        return keys::PageDown;
    case KeyCode::Home:
    case KeyCode::Keypad7:
        return keys::Home;
    case KeyCode::End:
    case KeyCode::Keypad1:
        return keys::End;
    case KeyCode::Insert:
    case KeyCode::Keypad0:
        // The length 2 is needed because the literal starts with character 0.
        return KeyValue("\0R", 2);
    case KeyCode::Delete:
    case KeyCode::KeypadPeriod:
        return KeyValue("\0S", 2);
    case KeyCode::Tab:
        return press.shift ? keys::ShiftTab : keys::Tab;
    case KeyCode::Enter:
    case KeyCode::KeypadEnter:
        return keys::Enter;
    case KeyCode::Backspace:
        return keys::Backspace;
    case KeyCode::Escape:
        return keys::Esc;
    case KeyCode::KeypadPlus:
        return one('+');
    case KeyCode::KeypadMinus:
        return one('-');
    case KeyCode::KeypadMultiply:
        return one('*');
    case KeyCode::KeypadDivide:
        return one('/');
    // Keypad 5, Unknown and the codes 1-31 and 127 land here and give nothing.
    default:
        return keys::None;
    }
}

} // namespace quadrillo
