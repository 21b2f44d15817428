// The page's keyboard events in the terms of the key map: keypad by place, the rest by name.
#include "device/web/WebKeys.h"

#include <utility>

namespace quadrillo {

namespace {

// Pairs a name the page gives with the key map's code.
struct NamedKey {
    std::string_view name;
    KeyCode code;
};

// Matched against the event's code, before the names are tried. Because of that order, a keypad
// key is taken as the keypad even when its key value is a name that NamedKeys also lists.
constexpr NamedKey KeypadKeys[] = {
    {"Numpad0", KeyCode::Keypad0},
    {"Numpad1", KeyCode::Keypad1},
    {"Numpad2", KeyCode::Keypad2},
    {"Numpad3", KeyCode::Keypad3},
    {"Numpad4", KeyCode::Keypad4},
    {"Numpad5", KeyCode::Keypad5},
    {"Numpad6", KeyCode::Keypad6},
    {"Numpad7", KeyCode::Keypad7},
    {"Numpad8", KeyCode::Keypad8},
    {"Numpad9", KeyCode::Keypad9},
    {"NumpadDecimal", KeyCode::KeypadPeriod},
    {"NumpadEnter", KeyCode::KeypadEnter},
    {"NumpadAdd", KeyCode::KeypadPlus},
    {"NumpadSubtract", KeyCode::KeypadMinus},
    {"NumpadMultiply", KeyCode::KeypadMultiply},
    {"NumpadDivide", KeyCode::KeypadDivide},
};

// Matched against the event's key value, not its place.
constexpr NamedKey NamedKeys[] = {
    {"ArrowUp", KeyCode::Up},
    {"ArrowDown", KeyCode::Down},
    {"ArrowLeft", KeyCode::Left},
    {"ArrowRight", KeyCode::Right},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"Insert", KeyCode::Insert},
    {"Delete", KeyCode::Delete},
    {"Tab", KeyCode::Tab},
    {"Enter", KeyCode::Enter},
    {"Backspace", KeyCode::Backspace},
    {"Escape", KeyCode::Escape},
    {"CapsLock", KeyCode::CapsLock},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
};

// The US layout's keys by place, for characters the page gives outside ASCII.
constexpr struct {
    // Used only as the last resort, when the key value is not a single printable ASCII character.
    std::string_view name;
    char c;
} PlaceKeys[] = {
    {"Minus", '-'},      {"Equal", '='},     {"BracketLeft", '['}, {"BracketRight", ']'},
    {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},      {"Comma", ','},
    {"Period", '.'},     {"Slash", '/'},     {"Backquote", '`'},   {"Space", ' '},
};

// Scans in order and returns the first match, or Unknown when no entry has the name.
KeyCode lookUp(const NamedKey* begin, const NamedKey* end, std::string_view name) {
    for (const NamedKey* k = begin; k != end; ++k)
        if (k->name == name) return k->code;
    return KeyCode::Unknown;
}

// The size checks accept only one letter or digit after the prefix. "KeyQ" gives the character
// 'q', always lower case, and "Digit5" gives '5'. Any other code not in PlaceKeys is Unknown.
KeyCode byPlace(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return characterKey(static_cast<char>(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return characterKey(code[5]);
    for (const auto& k : PlaceKeys)
        if (k.name == code) return characterKey(k.c);
    return KeyCode::Unknown;
}

} // namespace

// Tries four ways in a fixed order: the keypad by place, then named keys by value, then a
// printable ASCII value, then the place. For example, a key value of "é" is two bytes in UTF-8, so
// it fails the single-character test. An event with that value and the code "Digit2" then comes
// out as the character '2'.
KeyPress keyPressFromWeb(const WebKeyEvent& event) {
    KeyPress press;
    press.shift = event.shift;
    press.ctrl = event.ctrl;
    // The system's own combinations count as Alt ones: the game never sees them.
    press.alt = event.alt || event.meta;

    press.code = lookUp(std::begin(KeypadKeys), std::end(KeypadKeys), event.code);
    if (press.code != KeyCode::Unknown) return press;
    press.code = lookUp(std::begin(NamedKeys), std::end(NamedKeys), event.key);
    if (press.code != KeyCode::Unknown) return press;
    // The range 32 to 126 is printable ASCII. A byte of 128 or more fails the test whether char is
    // signed or not.
    if (event.key.size() == 1 && event.key[0] >= 32 && event.key[0] < 127) {
        press.code = characterKey(unshiftedCharacter(event.key[0]));
        return press;
    }
    press.code = byPlace(event.code);
    return press;
}

// Compares the code with each name in turn. On false, button is left as it was.
bool padButtonFromWeb(std::string_view code, PadButton& button) {
    static constexpr std::pair<std::string_view, PadButton> Buttons[] = {
        {"GamepadA", PadButton::A},
        {"GamepadB", PadButton::B},
        {"GamepadX", PadButton::X},
        {"GamepadY", PadButton::Y},
        {"GamepadBack", PadButton::Back},
        {"GamepadStart", PadButton::Start},
        {"GamepadLeftShoulder", PadButton::LeftShoulder},
        {"GamepadRightShoulder", PadButton::RightShoulder},
        {"GamepadUp", PadButton::Up},
        {"GamepadDown", PadButton::Down},
        {"GamepadLeft", PadButton::Left},
        {"GamepadRight", PadButton::Right},
    };
    for (const auto& [name, b] : Buttons)
        if (code == name) {
            button = b;
            return true;
        }
    return false;
}

} // namespace quadrillo
