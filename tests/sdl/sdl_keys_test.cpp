// SDL key events to key values: the keypad with and without Num Lock, Shift, Caps, Alt+Enter.
#include "device/sdl/SdlKeys.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

// Only the scancode, keycode and modifiers are set; the {} zeroes the other fields.
SDL_Keysym sym(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = keycode;
    k.mod = mod;
    return k;
}

TEST(SdlKeys, KeypadGivesTheCursorKeysWhateverNumLockSays) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode withNumLock;
        SDL_Keycode withoutNumLock;
        KeyValue value;
    };
    // Each keypad key is tried with Num Lock on (its digit keycode plus KMOD_NUM) and off (the
    // navigation keycode), and both must give the same value.
    const std::vector<Case> cases = {
        {SDL_SCANCODE_KP_8, SDLK_KP_8, SDLK_UP, keys::Up},
        {SDL_SCANCODE_KP_2, SDLK_KP_2, SDLK_DOWN, keys::Down},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, SDLK_LEFT, keys::Left},
        {SDL_SCANCODE_KP_6, SDLK_KP_6, SDLK_RIGHT, keys::Right},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, SDLK_PAGEUP, keys::PageUp},
        {SDL_SCANCODE_KP_3, SDLK_KP_3, SDLK_PAGEDOWN, keys::PageDown},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, SDLK_HOME, keys::Home},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, SDLK_END, keys::End},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, SDLK_KP_ENTER, keys::Enter},
    };
    KeyMap map;
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(map.translate(keyPressFromSdl(sym(c.scancode, c.withNumLock, KMOD_NUM))),
                  c.value);
        EXPECT_EQ(map.translate(keyPressFromSdl(sym(c.scancode, c.withoutNumLock))), c.value);
    }
}

TEST(SdlKeys, TheMainKeysWithTheirModifiers) {
    struct Case {
        SDL_Keysym key;
        KeyValue value;
    };
    // Letters take Shift, but Ctrl, Alt or GUI make them give no key. Function keys give two-byte
    // values whose first byte is zero, and a modifier pressed alone gives nothing.
    const std::vector<Case> cases = {
        {sym(SDL_SCANCODE_UP, SDLK_UP), keys::Up},
        {sym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), keys::PageDown},
        {sym(SDL_SCANCODE_TAB, SDLK_TAB), keys::Tab},
        {sym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), keys::ShiftTab},
        {sym(SDL_SCANCODE_RETURN, SDLK_RETURN), keys::Enter},
        {sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), keys::Backspace},
        {sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), keys::Esc},
        {sym(SDL_SCANCODE_SPACE, SDLK_SPACE), keys::Space},
        {sym(SDL_SCANCODE_S, SDLK_s), "s"},
        {sym(SDL_SCANCODE_S, SDLK_s, KMOD_RSHIFT), "S"},
        // The window system's Caps Lock is not the game's: it was cleared at start-up.
        {sym(SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS), "y"},
        {sym(SDL_SCANCODE_7, SDLK_7), "7"},
        {sym(SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT), "?"},
        {sym(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL), keys::None},
        {sym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), keys::None},
        {sym(SDL_SCANCODE_L, SDLK_l, KMOD_LGUI), keys::None},
        {sym(SDL_SCANCODE_F1, SDLK_F1), KeyValue("\0;", 2)},
        {sym(SDL_SCANCODE_F12, SDLK_F12), KeyValue{'\0', '\x86'}},
        {sym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), keys::None},
    };
    KeyMap map;
    // Caps is switched on first so that clearing is seen to turn it off; after that, the Caps flag
    // carried on a key event is ignored.
    map.setCaps(true);
    map.clearToggleKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key.sym));
        EXPECT_EQ(map.translate(keyPressFromSdl(c.key)), c.value);
    }
    // After clearing, the Caps Lock key switches the game's own state.
    EXPECT_EQ(map.translate(keyPressFromSdl(sym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK))),
              keys::None);
    // The Caps Lock press just before gave no key but turned the game's Caps on, so y now comes
    // out upper case.
    EXPECT_EQ(map.translate(keyPressFromSdl(sym(SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS))), "Y");
}

TEST(SdlKeys, AltEnterBelongsToTheWindow) {
    // Either Enter key with either Alt is the toggle; Enter without Alt, or Alt with another key,
    // is not.
    EXPECT_TRUE(isFullscreenToggle(sym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(isFullscreenToggle(sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(isFullscreenToggle(sym(SDL_SCANCODE_RETURN, SDLK_RETURN)));
    EXPECT_FALSE(isFullscreenToggle(sym(SDL_SCANCODE_A, SDLK_a, KMOD_LALT)));
}

} // namespace
} // namespace quadrillo
