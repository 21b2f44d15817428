// What the game needs of the machine beyond the software Screen: showing it, time, keys, sound.
#pragma once

#include "device/Keys.h"
#include "device/Pad.h"
#include "device/Screen.h"
#include "device/ToneQueue.h"

#include <cstdint>
#include <functional>

namespace quadrillo {

// One loop turn of a counted pause is 20 microseconds (10 000 turns are 0.2 s).
inline constexpr std::int64_t MicrosPerTurn = 20;
// A count of passes that never runs out: a wait that only a key ends.
inline constexpr std::int64_t UntilKey = std::int64_t{1} << 40;

class Platform {
  public:
    explicit Platform(const Font& font) : screen_(font) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Screen& screen() { return screen_; }
    ToneQueue& tones() { return tones_; }
    // The game pads' translation into keys, fed by the back ends that have pads.
    Pad& pad() { return pad_; }
    // A screen asks for letters from the pad (or, with empty characters, no longer does).
    void setPadLetters(const PadLetters& letters) { pad_.setLetters(letters); }

    // The next key typed ahead, or the empty value at once. Never waits.
    virtual KeyValue pollKey() = 0;
    // One pass of a polling loop: shows what changed, then waits up to `micros` for a key.
    virtual void pass(std::int64_t micros) = 0;
    // Up to `maxPasses` quiet passes of a polling loop (pass, then pollKey), ending at the first
    // key: returns how many passes found no key, and puts the key found by the pass after them
    // in `key` (left empty when all `maxPasses` were quiet). `eachQuiet` is called once for
    // every pass that found no key (the loop's pass counter). A loop whose passes change nothing
    // until a count runs out waits here in one piece; the SDL back end sleeps until the key or
    // the last pass's end instead of waking for every pass, and counts the passes afterwards.
    virtual std::int64_t idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                                    const std::function<void()>& eachQuiet = {});
    // Waits, showing what changed, until the tone queue holds at most `entries` entries: the
    // room that the next piece of music needs. Where keys are answered at once, a key typed
    // meanwhile ends the wait early; returns whether the room is there. A machine without a
    // tone player (a test's) does not wait.
    virtual bool waitForTones(std::size_t entries) { return tones().size() <= entries; }
    // True where time is real and a key that a loop holds should be answered before it waits
    // for anything else. The headless clock keeps every wait, so its scripts replay exactly.
    virtual bool answersAtOnce() const { return false; }
    // The keys held down now give no more repeats until they are let go, and the repeats typed
    // ahead are dropped: a held key never answers a wait that began after it went down.
    virtual void ignoreHeldKeys() {}
    // A counted pause of `turns` loop turns (shows what changed first).
    virtual void pause(std::int64_t turns) = 0;
    // A step of a palette effect: shown now and kept for at least one display frame.
    virtual void showStep() = 0;
    virtual void beep() = 0;
    // Switches off Caps Lock and Num Lock as far as the game sees them.
    virtual void clearToggleKeys() = 0;

    // Built on the above.
    int waitKey();           // waits for a fresh key and returns its first character
    KeyValue waitKeyValue(); // waits for a fresh key and returns it whole
    void drainKeys();        // throws away every key typed ahead, and the repeats of held keys
    void waitAnyKey();       // polls until a key comes, and discards it

  private:
    Screen screen_;
    ToneQueue tones_;
    Pad pad_;
};

// Letters from the pad for as long as a question lasts.
class PadLettersAsked {
  public:
    PadLettersAsked(Platform& platform, const PadLetters& letters) : platform_(platform) {
        platform_.setPadLetters(letters);
    }
    ~PadLettersAsked() { platform_.setPadLetters({}); }
    PadLettersAsked(const PadLettersAsked&) = delete;
    PadLettersAsked& operator=(const PadLettersAsked&) = delete;

  private:
    Platform& platform_;
};

} // namespace quadrillo
