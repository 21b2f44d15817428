// The pad's presses as key values: arrows and buttons, the repeat of a held direction, the stick,
// letters typed by stepping through them, and a pad that goes away mid-move.
#include "device/Pad.h"

#include "type_ahead_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

constexpr std::int64_t Ms = 1000;

TEST(Pad, ButtonsGiveTheirKeysAndTheDpadTheArrows) {
    Pad pad;
    TypeAhead keys;
    for (PadButton b :
         {PadButton::Up, PadButton::Right, PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
          PadButton::Back, PadButton::Start, PadButton::LeftShoulder, PadButton::RightShoulder}) {
        pad.press(b, keys, 0);
        pad.release(b, keys);
    }
    EXPECT_EQ(takeAll(keys),
              (std::vector<KeyValue>{keys::Up, keys::Right, keys::PadA, keys::PadB, keys::PadX,
                                     keys::PadY, keys::PadBack, keys::PadStart,
                                     keys::PadLeftShoulder, keys::PadRightShoulder}));
}

TEST(Pad, AHeldDirectionRepeatsAsAHeldKeyUntilLetGoOrUnplugged) {
    const struct {
        const char* name;
        bool stick;
        bool unplug; // the pad goes away at 600 ms instead of being let go
    } cases[] = {{"d-pad let go", false, false},
                 {"stick let go", true, false},
                 {"d-pad unplugged mid-move", false, true},
                 {"stick unplugged mid-move", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pad pad;
        TypeAhead keys;
        if (c.stick)
            pad.stick(32767, 0, keys, 0);
        else
            pad.press(PadButton::Right, keys, 0);
        EXPECT_EQ(takeAll(keys).size(), 1u) << "the first step at once";
        EXPECT_EQ(pad.repeat(keys, 499 * Ms), Pad::RepeatDelayMicros);
        EXPECT_TRUE(keys.empty()) << "nothing before half a second";
        pad.repeat(keys, 500 * Ms);
        pad.repeat(keys, 540 * Ms);
        pad.repeat(keys, 579 * Ms);
        EXPECT_EQ(takeAll(keys), (std::vector<KeyValue>{keys::Right, keys::Right}));
        if (c.unplug)
            pad.releaseAll(keys);
        else if (c.stick)
            pad.stick(0, 0, keys, 600 * Ms);
        else
            pad.release(PadButton::Right, keys);
        EXPECT_EQ(pad.repeat(keys, 2000 * Ms), Pad::Never);
        EXPECT_TRUE(keys.empty()) << "no step after the pad let go";
    }
}

// A level's intro stops a held direction, as it stops a held key; pressed again, it moves.
TEST(Pad, RepeatsOfADirectionHeldIntoANewWaitAreDropped) {
    Pad pad;
    TypeAhead keys;
    pad.press(PadButton::Down, keys, 0);
    EXPECT_EQ(keys.take(), keys::Down);
    keys.ignoreHeld();
    pad.repeat(keys, 600 * Ms);
    EXPECT_TRUE(keys.empty());
    pad.release(PadButton::Down, keys);
    pad.press(PadButton::Down, keys, 700 * Ms);
    EXPECT_EQ(keys.take(), keys::Down);
}

TEST(Pad, TheStickHoldsItsWayUntilNearTheMiddleAndTurnsWithTheLargerAxis) {
    Pad pad;
    TypeAhead keys;
    pad.stick(8000, 0, keys, 0); // within the middle: nothing
    pad.stick(20000, -5000, keys, 0);
    pad.stick(12000, -5000, keys, 0); // less far, still held right: no second step
    pad.stick(3000, -30000, keys, 0); // turned up
    pad.stick(0, 0, keys, 0);
    pad.stick(-30000, 20000, keys, 0);
    EXPECT_EQ(takeAll(keys), (std::vector<KeyValue>{keys::Right, keys::Up, keys::Left}));
}

// Letters: a line rolls the letter in place (each step is Backspace and the next letter); one key
// is chosen unseen and typed by A.
TEST(Pad, LettersAreSteppedThroughAndTyped) {
    using B = PadButton;
    const struct {
        const char* name;
        const char* characters;
        bool line;
        std::vector<B> presses;
        std::vector<KeyValue> typed;
    } cases[] = {
        {"a line: roll, keep, roll the next place from the same letter",
         "abc",
         true,
         {B::Down, B::Down, B::A, B::Up, B::Up, B::Right, B::Down},
         {"a", keys::Backspace, "b", "b", keys::Backspace, "a", "a"}},
        {"a line: A without a roll types the choice again, Start ends it",
         "abc",
         true,
         {B::Down, B::Down, B::A, B::A, B::Start},
         {"a", keys::Backspace, "b", "b", keys::Enter}},
        {"a line: Left and X erase, B gives up",
         "abc",
         true,
         {B::Down, B::Left, B::Down, B::X, B::B},
         {"a", keys::Backspace, "a", keys::Backspace, keys::Esc}},
        {"one key: unseen steps, wrapping, then A",
         "XABCD",
         false,
         {B::Up, B::Up, B::Down, B::A},
         {"D"}},
        {"one key: A at once takes the first", "ABC", false, {B::A}, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pad pad;
        TypeAhead keys;
        pad.setLetters({c.characters, c.line});
        std::int64_t t = 0;
        for (B b : c.presses) {
            pad.press(b, keys, t += 10 * Ms);
            pad.release(b, keys);
        }
        EXPECT_EQ(takeAll(keys), c.typed);
        pad.setLetters({});
        pad.press(B::A, keys, t);
        EXPECT_EQ(keys.take(), keys::PadA) << "the buttons are buttons again";
    }
}

TEST(Pad, AskingForTheSameLettersAgainKeepsThePlace) {
    Pad pad;
    TypeAhead keys;
    pad.setLetters({"abc", true});
    pad.press(PadButton::Down, keys, 0);
    pad.setLetters({"abc", true});
    pad.press(PadButton::Down, keys, 0);
    EXPECT_EQ(takeAll(keys), (std::vector<KeyValue>{"a", keys::Backspace, "b"}));
}

} // namespace
} // namespace quadrillo
