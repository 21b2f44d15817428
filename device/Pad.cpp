// A game pad's buttons and left stick as key values: the same moves, repeats and letters as keys.
#include "device/Pad.h"

#include <algorithm>
#include <cstdlib>

namespace quadrillo {

namespace {

// The stick counts as held once well over to one side, and as let go only near the middle, so
// that it does not flicker at the edge.
constexpr int StickOn = 16000;
// Leaving the held state takes a return below 10000 along the held direction, while entering takes
// 16000 on either axis, so a stick resting between the two neither starts nor ends a hold.
constexpr int StickOff = 10000;
// Stick codes sit 16 above the button codes, past the 12 buttons (0-11), so the stick and the
// d-pad held the same way are separate keys in the type-ahead: the d-pad's Right is CodeBase + 11,
// the stick's is CodeBase + 27.
constexpr int StickCodeOffset = 16;

int codeOf(PadButton button) {
    return Pad::CodeBase + static_cast<int>(button);
}

// Only the four d-pad buttons count; press uses this to decide which presses start a held repeat.
bool isDirection(PadButton button) {
    return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left ||
           button == PadButton::Right;
}

// Anything that is not Up, Down or Left gives Right, so callers pass only the four directions;
// buttonKey reaches here only for Up to Right, since it names every other button.
KeyValue arrowFor(PadButton direction) {
    switch (direction) {
    case PadButton::Up:
        return keys::Up;
    case PadButton::Down:
        return keys::Down;
    case PadButton::Left:
        return keys::Left;
    default:
        return keys::Right;
    }
}

KeyValue buttonKey(PadButton button) {
    switch (button) {
    case PadButton::A:
        return keys::PadA;
    case PadButton::B:
        return keys::PadB;
    case PadButton::X:
        return keys::PadX;
    case PadButton::Y:
        return keys::PadY;
    case PadButton::Back:
        return keys::PadBack;
    case PadButton::Start:
        return keys::PadStart;
    case PadButton::LeftShoulder:
        return keys::PadLeftShoulder;
    case PadButton::RightShoulder:
        return keys::PadRightShoulder;
    default:
        return arrowFor(button);
    }
}

} // namespace

// Only a change of letters restarts at the first character with no letter standing; the same
// letters set again return before touching choice_ or rolling_.
void Pad::setLetters(const PadLetters& letters) {
    if (letters == letters_) return;
    letters_ = letters;
    choice_ = 0;
    rolling_ = false;
}

void Pad::type(int code, bool repeat, PadButton button, TypeAhead& keys) {
    // With no letters asked for, each button types its own key value and the directions their
    // arrows.
    if (letters_.characters.empty()) {
        keys.press(code, repeat, buttonKey(button));
        return;
    }
    const std::size_t count = letters_.characters.size();
    // The key value typed for a letter holds the single character at the current choice.
    const auto letter = [&] { return KeyValue(1, letters_.characters[choice_]); };
    switch (button) {
    case PadButton::Down:
    case PadButton::Up: {
        // In a line, the first Down or Up types the current choice without stepping, and only
        // later presses step and replace it; for one key every press steps.
        const bool step = !letters_.line || rolling_;
        // Up adds count - 1 rather than subtracting 1, so the unsigned index wraps without going
        // below zero: with "XABCD", Up from 0 gives (0 + 4) % 5 = 4, the D.
        if (step) choice_ = (choice_ + (button == PadButton::Down ? 1 : count - 1)) % count;
        if (!letters_.line) {
            keys.press(code, repeat, keys::None); // unseen: only A types it
            return;
        }
        // The letter the previous step typed is erased before the next one is typed in its place.
        if (rolling_) keys.press(code, repeat, keys::Backspace);
        keys.press(code, repeat, letter());
        rolling_ = true;
        return;
    }
    case PadButton::A:
        // A letter rolled into a line is already typed, so A only fixes it; otherwise A types the
        // current choice.
        if (letters_.line && rolling_) {
            rolling_ = false;
            keys.press(code, repeat, keys::None);
        } else {
            keys.press(code, repeat, letter());
        }
        return;
    // The choice is kept, so the next place starts rolling from the letter just used.
    case PadButton::Right:
        rolling_ = false;
        keys.press(code, repeat, keys::None);
        return;
    case PadButton::Left:
    case PadButton::X:
        rolling_ = false;
        keys.press(code, repeat, keys::Backspace);
        return;
    case PadButton::Start:
        rolling_ = false;
        keys.press(code, repeat, keys::Enter);
        return;
    case PadButton::B:
        keys.press(code, repeat, keys::Esc);
        return;
    // Y, Back and the shoulders give nothing while letters are asked for.
    default:
        keys.press(code, repeat, keys::None);
        return;
    }
}

void Pad::hold(Held& held, PadButton direction, std::int64_t now) {
    held.on = true;
    held.direction = direction;
    held.next = now + RepeatDelayMicros;
}

// A repeat reported by the back end does not restart the hold, so its own timing does not reset
// the half-second delay.
void Pad::press(PadButton button, TypeAhead& keys, std::int64_t now, bool repeat) {
    if (isDirection(button) && !repeat) hold(dpad_, button, now);
    type(codeOf(button), repeat, button, keys);
}

// Releasing a direction other than the one held leaves the hold alone: Up, then Right, then
// letting go of Up keeps Right repeating.
void Pad::release(PadButton button, TypeAhead& keys) {
    if (dpad_.on && dpad_.direction == button) dpad_ = {};
    keys.release(codeOf(button));
}

void Pad::stick(int x, int y, TypeAhead& keys, std::int64_t now) {
    const int ax = std::abs(x), ay = std::abs(y);
    if (stick_.on) {
        const bool horizontal =
            stick_.direction == PadButton::Left || stick_.direction == PadButton::Right;
        const int along = horizontal ? x : y;
        const bool positive =
            stick_.direction == PadButton::Right || stick_.direction == PadButton::Down;
        // While held, only the held axis is read: held Right with x = 12000 stays held, and x =
        // 9000 lets go, after which this same call may start a new direction.
        if ((positive ? along : -along) > StickOff) return; // still held the same way
        keys.release(CodeBase + StickCodeOffset + static_cast<int>(stick_.direction));
        stick_ = {};
    }
    if (std::max(ax, ay) < StickOn) return;
    // The larger axis picks the direction, and a tie goes to the vertical one: x = 20000, y =
    // -20000 gives Up.
    const PadButton direction = ax > ay ? (x > 0 ? PadButton::Right : PadButton::Left)
                                        : (y > 0 ? PadButton::Down : PadButton::Up);
    hold(stick_, direction, now);
    type(CodeBase + StickCodeOffset + static_cast<int>(direction), false, direction, keys);
}

// Every button and stick code is released whether or not it was down.
void Pad::releaseAll(TypeAhead& keys) {
    for (int b = 0; b <= static_cast<int>(PadButton::Right); ++b) {
        keys.release(CodeBase + b);
        keys.release(CodeBase + StickCodeOffset + b);
    }
    dpad_ = {};
    stick_ = {};
}

std::int64_t Pad::repeat(TypeAhead& keys, std::int64_t now) {
    for (Held* held : {&dpad_, &stick_}) {
        const int offset = held == &stick_ ? StickCodeOffset : 0;
        if (!held->on || held->next > now) continue;
        type(CodeBase + offset + static_cast<int>(held->direction), true, held->direction, keys);
        // A game that was busy for a while gets one repeat, not every one it missed.
        held->next += RepeatMicros;
        // Example: next 1000000, now 1200000; adding 40000 gives 1040000, still past, so the next
        // repeat is set to 1240000.
        if (held->next <= now) held->next = now + RepeatMicros;
    }
    return nextRepeat();
}

std::int64_t Pad::nextRepeat() const {
    // With nothing held both sides are Never, and so is the result.
    return std::min(dpad_.on ? dpad_.next : Never, stick_.on ? stick_.next : Never);
}

} // namespace quadrillo
