// SDL's key events in the terms of the key map: keypad keys by position, the rest by symbol.
#include "device/sdl/SdlKeys.h"

namespace quadrillo {

namespace {

// The keypad by scan code, because its symbols change with Num Lock and the game wants the
// cursor keys either way.
KeyCode keypadKey(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_KP_0:
        return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_1:
        return KeyCode::Keypad1;
    case SDL_SCANCODE_KP_2:
        return KeyCode::Keypad2;
    case SDL_SCANCODE_KP_3:
        return KeyCode::Keypad3;
    case SDL_SCANCODE_KP_4:
        return KeyCode::Keypad4;
    case SDL_SCANCODE_KP_5:
        return KeyCode::Keypad5;
    case SDL_SCANCODE_KP_6:
        return KeyCode::Keypad6;
    case SDL_SCANCODE_KP_7:
        return KeyCode::Keypad7;
    case SDL_SCANCODE_KP_8:
        return KeyCode::Keypad8;
    case SDL_SCANCODE_KP_9:
        return KeyCode::Keypad9;
    case SDL_SCANCODE_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    default:
        return KeyCode::Unknown;
    }
}

KeyCode symbolKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return KeyCode::Enter;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    default:
        if (sym >= SDLK_F1 && sym <= SDLK_F12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
        // Printable keys: SDL names them by their unshifted character.
        if (sym >= 32 && sym < 127) return static_cast<KeyCode>(sym);
        return KeyCode::Unknown;
    }
}

} // namespace

KeyPress keyPressFromSdl(const SDL_Keysym& key) {
    KeyPress press;
    press.code = keypadKey(key.scancode);
    if (press.code == KeyCode::Unknown) press.code = symbolKey(key.sym);
    press.shift = (key.mod & KMOD_SHIFT) != 0;
    press.ctrl = (key.mod & KMOD_CTRL) != 0;
    // The desktop's own key combinations count as Alt ones: the game never sees them.
    press.alt = (key.mod & (KMOD_ALT | KMOD_GUI)) != 0;
    return press;
}

bool isFullscreenToggle(const SDL_Keysym& key) {
    return (key.mod & KMOD_ALT) != 0 &&
           (key.sym == SDLK_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER);
}

} // namespace quadrillo
