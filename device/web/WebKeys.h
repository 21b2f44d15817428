// The page's keyboard events in the terms of the key map.
#pragma once

#include "device/KeyMap.h"
#include "device/Pad.h"

#include <string_view>

namespace quadrillo {

// A keyboard event as the page reports it: `code` names the key's place ("Numpad8", "KeyA"),
// `key` what it types or its name ("a", "!", "ArrowUp", "F1").
struct WebKeyEvent {
    std::string_view code;
    std::string_view key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The keypad by place, whatever Num Lock says; named keys by name; a printable character as
// the US key that types it (Shift kept as pressed, so the key map shifts it back); a
// character outside ASCII by the key's place.
KeyPress keyPressFromWeb(const WebKeyEvent& event);

// The page's game pad events (gamepad.js) have codes of their own, "GamepadA" to
// "GamepadRight"; false for every other code.
bool padButtonFromWeb(std::string_view code, PadButton& button);

} // namespace quadrillo
