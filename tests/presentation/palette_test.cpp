// Tests of the fade tables, the menu's colour cycle and the palette effects of both editions.
#include "presentation/PaletteEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace quadrillo {
namespace {

// A default Font is kept alive for the whole run and shared by every RecordingPlatform, whose base
// is built with it.
const Font& blankFont() {
    static const Font font;
    return font;
}

// A machine that keeps what each shown step looked like and every pause.
class RecordingPlatform : public Platform {
  public:
    // Events are kept in the order they happen. isPause tells whether turns or colours holds the
    // data.
    struct Event {
        bool isPause;
        std::int64_t turns;            // for a pause
        std::array<int, 16> colours{}; // for a shown step: the colour of each attribute
    };

    explicit RecordingPlatform(Mode mode = Mode::Colour16) : Platform(blankFont()) {
        screen().setMode(mode);
    }

    // With no keys and an empty pass, the effects run straight through without waiting.
    KeyValue pollKey() override { return {}; }
    void pass(std::int64_t) override {}
    // The event is recorded before the hook runs, so onPause sees the screen as it stood at that
    // pause.
    void pause(std::int64_t turns) override {
        events.push_back({true, turns, {}});
        if (onPause) onPause();
    }
    // The colours are copied at the moment each step is shown, so later palette changes don't
    // alter recorded steps.
    void showStep() override {
        events.push_back({false, 0, colours()});
        if (onStep) onStep();
    }
    void beep() override {}
    void clearToggleKeys() override {}

    // Reads the current colour of each of the 16 attributes.
    std::array<int, 16> colours() {
        std::array<int, 16> c{};
        for (int a = 0; a < 16; ++a)
            c[a] = screen().colourOf(a);
        return c;
    }
    std::vector<std::array<int, 16>> steps() const {
        std::vector<std::array<int, 16>> out;
        for (const Event& e : events)
            if (!e.isPause) out.push_back(e.colours);
        return out;
    }
    std::vector<std::int64_t> pauses() const {
        std::vector<std::int64_t> out;
        for (const Event& e : events)
            if (e.isPause) out.push_back(e.turns);
        return out;
    }

    std::vector<Event> events;
    std::function<void()> onStep;  // runs after each shown step is recorded
    std::function<void()> onPause; // runs after each pause is recorded
};

// A palette state that starts on the title fade table.
PaletteState titleState() {
    return PaletteState{titleFadeTable()};
}

// Starts from the title state and then switches to the play table, as the game does.
PaletteState playState() {
    PaletteState s = titleState();
    usePlayFadeTable(s);
    return s;
}

// Step 0 holds the full colours and step 4 is all black. In play step 0, attribute 9 already shows
// colour 10. Attribute 0 is black in every step of both tables.
TEST(FadeTables, StepZeroAndTheBlackEnds) {
    const FadeTable& title = titleFadeTable();
    const FadeTable& play = playFadeTable();
    EXPECT_EQ(title[0], (std::array<int, 16>{0, 0, 2, 8, 0, 0, 0, 7, 3, 9, 10, 11, 0, 13, 0, 15}));
    EXPECT_EQ(play[0],
              (std::array<int, 16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(title[3], (std::array<int, 16>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(play[1], (std::array<int, 16>{0, 0, 0, 9, 0, 1, 8, 8, 1, 2, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(play[3], (std::array<int, 16>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1}));
    for (const FadeTable* t : {&title, &play}) {
        for (const auto& step : *t)
            EXPECT_EQ(step[0], 0);
        for (int c : (*t)[4])
            EXPECT_EQ(c, 0);
    }
}

// Switching copies the play table's attributes 1-15 in every step but leaves attribute 0. A 5
// planted in step 2, attribute 0 survives, while step 2, attribute 11 becomes the play table's 9.
TEST(FadeTables, SwitchingToThePlayTableTakesEveryStep) {
    EXPECT_EQ(playState().table, playFadeTable());
    // Attribute 0 is left as it was.
    PaletteState s{};
    s.table[2][0] = 5;
    usePlayFadeTable(s);
    EXPECT_EQ(s.table[2][0], 5);
    EXPECT_EQ(s.table[2][11], 9);
}

// fadeIn shows five steps, from table[4] up to table[0]. fadeOut shows table[0] down to table[4],
// ending all black. Neither one pauses.
TEST(Fades, InComesUpFromBlackAndOutGoesDownToBlack) {
    const std::array<int, 16> black{};
    for (const PaletteState& state : {titleState(), playState()}) {
        RecordingPlatform p;
        fadeIn(p, state);
        const auto in = p.steps();
        ASSERT_EQ(in.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(in[i], state.table[4 - i]);
        fadeOut(p, state);
        const auto all = p.steps();
        ASSERT_EQ(all.size(), 10u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(all[5 + i], state.table[i]);
        EXPECT_EQ(p.colours(), black);
        EXPECT_TRUE(p.pauses().empty());
    }
}

// After a fade-in, attribute 9 shows step 0's value: 10 on the play table and 9 on the title
// table.
TEST(Fades, AttributeNineAfterFadeIn) {
    struct Case {
        PaletteState state;
        int colour;
    };
    for (const Case& c : {Case{playState(), 10}, Case{titleState(), 9}}) {
        RecordingPlatform p;
        fadeIn(p, c.state);
        EXPECT_EQ(p.screen().colourOf(9), c.colour);
    }
}

// Starting from black, the green fade-in first shows attribute 10 in colour 2 with attribute 2
// still black. It then shows 2 and 10 in their own colours, with one pause of the given turns
// between. The fade-out runs the other way, back to all black. Every other attribute stays black
// throughout.
TEST(GreenFades, TouchOnlyAttributes2And10) {
    RecordingPlatform p;
    fadeOut(p, playState());
    p.events.clear();
    greenFadeIn(p, 10000);
    auto steps = p.steps();
    ASSERT_EQ(steps.size(), 2u);
    // First the text in dark green, then frame and text in their own colours.
    EXPECT_EQ(steps[0][10], 2);
    EXPECT_EQ(steps[0][2], 0);
    EXPECT_EQ(steps[1][2], 2);
    EXPECT_EQ(steps[1][10], 10);
    EXPECT_EQ(p.pauses(), (std::vector<std::int64_t>{10000}));
    for (const auto& s : steps) {
        for (int a = 0; a < 16; ++a) {
            if (a != 2 && a != 10) {
                EXPECT_EQ(s[a], 0) << a;
            }
        }
    }

    p.events.clear();
    greenFadeOut(p, 20000);
    steps = p.steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0][2], 0);
    EXPECT_EQ(steps[0][10], 2);
    EXPECT_EQ(steps[1], (std::array<int, 16>{}));
    EXPECT_EQ(p.pauses(), (std::vector<std::int64_t>{20000}));
}

// Each flash shows its colour on attribute 0 and then pauses 10000 turns. Attributes 1-15 keep
// their faded-in colours.
TEST(Flashes, ChangeOnlyTheBackgroundAndHoldEachColour) {
    RecordingPlatform p;
    fadeIn(p, playState());
    const auto before = p.colours();
    p.events.clear();
    for (int c : {4, 12, 4})
        flashBackground(p, c);
    const auto steps = p.steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0][0], 4);
    EXPECT_EQ(steps[1][0], 12);
    EXPECT_EQ(steps[2][0], 4);
    for (const auto& s : steps) {
        for (int a = 1; a < 16; ++a)
            EXPECT_EQ(s[a], before[a]);
    }
    // 0.2 s each: a group of flashes ends before the string of the fanfare it goes with.
    EXPECT_EQ(p.pauses(), (std::vector<std::int64_t>{10000, 10000, 10000}));
    // Each colour is shown before its pause starts.
    EXPECT_FALSE(p.events.front().isPause);
}

// In the 4-colour mode, attribute 0 runs through colours 1 to 15, one shown step each. Attribute 3
// stays at colour 15.
TEST(FourColour, BackgroundRunShowsColours1To15WithoutPauses) {
    RecordingPlatform p(Mode::Colour4);
    backgroundRun(p);
    const auto steps = p.steps();
    ASSERT_EQ(steps.size(), 15u);
    for (int c = 1; c <= 15; ++c) {
        EXPECT_EQ(steps[c - 1][0], c);
        EXPECT_EQ(steps[c - 1][3], 15); // the fixed colours stay
    }
    EXPECT_TRUE(p.pauses().empty());
}

// With reduced flashing, a group shows its first colour and then holds the second for the rest.
// For example, {4, 12, 4} shows 4, 4, 4, and {0, 2, 10, 2} shows 0, 2, 2, 2. There is still one
// 10000-turn pause per colour of the group.
TEST(ReducedFlashing, EachFlashGroupIsOneSoftChangeWithThePausesKept) {
    struct Case {
        std::initializer_list<int> group;
        std::vector<int> calm; // the background at each pause with reduced flashing
    };
    const Case cases[] = {
        {{4, 12, 4}, {4, 4, 4}},
        {{0, 2, 10, 2}, {0, 2, 2, 2}},
        {{0, 3, 11, 3}, {0, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        for (bool reduce : {false, true}) {
            RecordingPlatform p;
            PaletteState state = playState();
            state.reduceFlashing = reduce;
            fadeIn(p, state);
            const auto before = p.colours();
            p.events.clear();
            flashGroup(p, state, c.group);
            std::vector<int> shown;
            for (const auto& step : p.steps()) {
                shown.push_back(step[0]);
                for (std::size_t a = 1; a < 16; ++a)
                    EXPECT_EQ(step[a], before[a]);
            }
            EXPECT_EQ(shown, reduce ? c.calm : std::vector<int>(c.group)) << reduce;
            EXPECT_EQ(p.pauses(), std::vector<std::int64_t>(c.group.size(), 10000));
        }
    }
}

// With reduced flashing, the run still shows 15 steps, but every one holds colour 1 on attribute
// 0, again without pauses.
TEST(ReducedFlashing, TheFourColourRunHoldsOneDarkColourForAsManySteps) {
    RecordingPlatform plain(Mode::Colour4), calm(Mode::Colour4);
    PaletteState state;
    backgroundRun(plain, state);
    state.reduceFlashing = true;
    backgroundRun(calm, state);
    const auto plainSteps = plain.steps(), calmSteps = calm.steps();
    ASSERT_EQ(plainSteps.size(), 15u);
    ASSERT_EQ(calmSteps.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(plainSteps[i][0], static_cast<int>(i) + 1);
        EXPECT_EQ(calmSteps[i][0], 1);
    }
    EXPECT_TRUE(calm.pauses().empty());
}

// Step n copies column n-1 of the menu table into attributes 1-14. With reduced flashing,
// attributes 1-7 keep their faded-in colours instead. Attributes 0 and 15 stay 0 and 15 either
// way.
TEST(ReducedFlashing, TheMenuCyclesOnlyTheLightsAndKeepsTheFloor) {
    for (bool reduce : {false, true}) {
        RecordingPlatform p;
        PaletteState state = playState();
        state.reduceFlashing = reduce;
        fadeIn(p, state);
        const auto faded = p.colours();
        for (int step = 1; step <= 7; ++step) {
            cycleMenuColours(p.screen(), state, step);
            const auto& column = menuCycleTable()[step - 1];
            for (std::size_t a = 1; a <= 14; ++a) {
                const bool floor = a <= 7;
                EXPECT_EQ(p.screen().colourOf(static_cast<int>(a)),
                          reduce && floor ? faded[a] : column[a - 1])
                    << "step " << step << " attribute " << a << " reduced " << reduce;
            }
            EXPECT_EQ(p.screen().colourOf(0), 0);
            EXPECT_EQ(p.screen().colourOf(15), 15);
        }
    }
}

// Wipes a screen whose every pixel is attribute 3 and notes after which row (each row ends in
// a pause) each 5x5 square went black; the whole wipe takes about 0.3 s.
TEST(FourColour, WipeCoversEverySquareOnceInTwoSweepsInAboutAThirdOfASecond) {
    // The screen is cut into 5x5 squares. At each pause, every square must be either untouched or
    // fully black. For each square, stepOf keeps the number of the pause at which it first turned
    // black.
    constexpr int Cols = ScreenWidth / 5, Rows = ScreenHeight / 5;
    RecordingPlatform p(Mode::Colour4);
    p.screen().fillBox(0, 0, ScreenWidth - 1, ScreenHeight - 1, 3);
    std::vector<int> stepOf(Cols * Rows, 0);
    int shown = 0;
    p.onPause = [&] {
        ++shown;
        const Screen::Page& page = p.screen().page(0);
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Cols; ++c) {
                int blackPixels = 0;
                for (int y = 0; y < 5; ++y) {
                    for (int x = 0; x < 5; ++x)
                        blackPixels += page[(r * 5 + y) * ScreenWidth + c * 5 + x] == 0;
                }
                ASSERT_TRUE(blackPixels == 0 || blackPixels == 25) << "square " << c << "," << r;
                int& step = stepOf[r * Cols + c];
                if (blackPixels == 25 && step == 0) step = shown;
            }
        }
    };
    wipeScreen(p);

    // Each sweep pauses once per row of squares, so the two sweeps give 2 * Rows pauses. The wipe
    // never calls showStep.
    ASSERT_EQ(shown, 2 * Rows);
    EXPECT_TRUE(p.steps().empty()) << "the rows are shown as the display allows, not one a frame";
    std::int64_t turns = 0;
    for (std::int64_t t : p.pauses())
        turns += t;
    // Summed pause turns times MicrosPerTurn must come to 0.3 s, within 0.03 s.
    EXPECT_NEAR(static_cast<double>(turns * MicrosPerTurn) / 1e6, 0.3, 0.03);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            const int step = stepOf[r * Cols + c];
            // Squares with r + c even go black in the first sweep, at pause r + 1. The others wait
            // for the bottom-up sweep: the bottom row of squares goes at pause Rows + 1, and the
            // top row at 2 * Rows.
            if ((r + c) % 2 == 0) {
                EXPECT_EQ(step, r + 1) << c << "," << r; // the first sweep, from the top
            } else {
                EXPECT_EQ(step, 2 * Rows - r) << c << "," << r; // the second, from the bottom
            }
        }
    }
}

// The 7 columns rotate attributes 1-7: row[a] is (a + step) % 7 + 1, so in column 1 attribute 1
// shows 2 and attribute 7 shows 1. Attribute 9 always shows 10. Attributes 10-14 each move one
// colour on per column, 14 wrapping to 8; attribute 10 goes from 10 to 11 between columns 0 and 1.
// Attributes 8 and 10-14 always show six different colours from 8 to 14.
TEST(MenuCycle, RotatesAndKeepsAttribute9LightGreen) {
    const auto& table = menuCycleTable();
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[0], (std::array<int, 14>{1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14}));
    for (std::size_t step = 0; step < 7; ++step) {
        const auto& row = table[step];
        EXPECT_EQ(row[8], 10); // attribute 9
        for (std::size_t a = 0; a < 7; ++a)
            EXPECT_EQ(row[a], static_cast<int>((a + step) % 7 + 1)) << step << "/" << a;
        // Attributes 8 and 10-14 show six different colours of 8-14.
        std::set<int> bright = {row[7], row[9], row[10], row[11], row[12], row[13]};
        EXPECT_EQ(bright.size(), 6u) << step;
        EXPECT_GE(*bright.begin(), 8);
        EXPECT_LE(*bright.rbegin(), 14);
        // Each column moves attributes 10-14 one colour on, from 14 back to 8.
        if (step > 0) {
            for (std::size_t a = 9; a < 14; ++a) {
                const int prev = table[step - 1][a];
                EXPECT_EQ(row[a], prev == 14 ? 8 : prev + 1) << step << "/" << a;
            }
        }
    }
}

} // namespace
} // namespace quadrillo
