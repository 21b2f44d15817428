// A game pad's buttons and left stick as key values: the same moves, repeats and letters as keys.
#pragma once

#include "device/Keys.h"
#include "device/TypeAhead.h"

#include <cstdint>
#include <string>

namespace quadrillo {

// The buttons by their place on the pad (A the lower of the four on the right, X the left one,
// Back and Start the two small ones in the middle); Up to Right are the d-pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right,
};

// What a screen that asks for letters takes from the pad: the characters it accepts in the order
// the pad steps through them, and whether it shows a line as it is typed (a password, a file
// name) or takes one key and shows nothing (a slot letter, a drive, a digit).
struct PadLetters {
    std::string characters; // empty: no letters asked for, the buttons give their own keys
    bool line = false;

    bool operator==(const PadLetters&) const = default;
};

// Turns a pad's presses into key values in the type-ahead. Outside letters the d-pad and the
// stick give the arrow keys and the buttons their own key values (`keys::PadA`...). Asking for
// letters, Down and Up step through the characters: in a line the letter in the current place
// is typed at once and replaced at each step (Backspace, then the next letter), A or Right
// keeps it and goes on to the next place; for one key the choice is unseen and A types it. Left
// or X erase (Backspace), Start is Enter and B is Esc. A held direction repeats as a held key
// does: at once, after half a second, then 25 times a second.
class Pad {
  public:
    static constexpr std::int64_t RepeatDelayMicros = 500000;
    static constexpr std::int64_t RepeatMicros = 40000;
    static constexpr std::int64_t Never = INT64_MAX;
    // The type-ahead's code of a button: well away from every keyboard's.
    static constexpr int CodeBase = 0x10000;

    // A button went down (or, for a back end that times its own repeats, repeats) at `now`.
    void press(PadButton button, TypeAhead& keys, std::int64_t now, bool repeat = false);
    void release(PadButton button, TypeAhead& keys);
    // The left stick's position, each axis -32768 to 32767 (down and right positive): pushed
    // well over to one side it is held in that direction, as the d-pad.
    void stick(int x, int y, TypeAhead& keys, std::int64_t now);
    // The pad is gone: its buttons and stick count as let go, nothing repeats.
    void releaseAll(TypeAhead& keys);
    // Queues the repeats due by `now` of the directions held; returns when the next one is due
    // (Never when nothing is held).
    std::int64_t repeat(TypeAhead& keys, std::int64_t now);
    std::int64_t nextRepeat() const;

    // Set by the screen that asks for letters, and cleared (empty characters) when it is done.
    // Setting the same letters again keeps the place and the choice.
    void setLetters(const PadLetters& letters);

  private:
    struct Held {
        bool on = false;
        PadButton direction = PadButton::Up;
        std::int64_t next = Never;
    };
    void type(int code, bool repeat, PadButton button, TypeAhead& keys);
    void hold(Held& held, PadButton direction, std::int64_t now);

    PadLetters letters_;
    std::size_t choice_ = 0;
    bool rolling_ = false; // a letter typed by Down or Up stands in the current place
    Held dpad_;
    Held stick_;
};

// Letters the pad steps through for each kind of question.
namespace padletters {
inline const char* const Password = "abcdefghijklmnopqrstuvwxyz";
inline const char* const SlotLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const char* const Drive = "XABCD";
inline const char* const Digits = "0123456789";
inline const char* const FileName = "abcdefghijklmnopqrstuvwxyz0123456789";
} // namespace padletters

} // namespace quadrillo
