// What the game needs of the machine beyond the software Screen: showing it, time, keys, sound.
#pragma once

#include "device/Keys.h"
#include "device/Screen.h"
#include "device/ToneQueue.h"

#include <cstdint>

namespace quadrillo {

// One loop turn of a counted pause is 20 microseconds (10 000 turns are 0.2 s).
inline constexpr std::int64_t MicrosPerTurn = 20;

class Platform {
public:
    explicit Platform(const Font& font) : screen_(font) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Screen& screen() { return screen_; }
    ToneQueue& tones() { return tones_; }

    // The next key typed ahead, or the empty value at once. Never waits.
    virtual KeyValue pollKey() = 0;
    // One pass of a polling loop: shows what changed, then waits up to `micros` for a key.
    virtual void pass(std::int64_t micros) = 0;
    // A counted pause of `turns` loop turns (shows what changed first).
    virtual void pause(std::int64_t turns) = 0;
    // A step of a palette effect: shown now and kept for at least one display frame.
    virtual void showStep() = 0;
    virtual void beep() = 0;
    // Switches off Caps Lock and Num Lock as far as the game sees them.
    virtual void clearToggleKeys() = 0;

    // Built on the above.
    int waitKey();      // waits for a key and returns its first character
    void drainKeys();   // throws away every key typed ahead
    void waitAnyKey();  // polls until a key comes, and discards it

private:
    Screen screen_;
    ToneQueue tones_;
};

} // namespace quadrillo
