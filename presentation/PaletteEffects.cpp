// The fade tables, the menu's colour cycle, and every palette effect of both editions.
#include "presentation/PaletteEffects.h"

#include <cstddef>
#include <string_view>

namespace quadrillo {

namespace {

// The fade tables as they are kept: one row of comma-separated colours per step 0-3 (an empty
// value is 0). The title rows start at attribute 1, the play rows at attribute 0. Step 4 is
// all black in both.
constexpr std::string_view TitleFadeRows[4] = {
    ",2,8,,,,7,3,9,10,11,,13,,15",
    ",,1,,,,8,9,1,2,3,,5,,7",
    ",,,,,,1,1,,,9,,1,,8",
    ",,,,,,,,,,1,,,,1",
};

constexpr std::string_view PlayFadeRows[4] = {
    ",1,2,3,4,5,6,7,8,10,10,11,12,13,14,15",
    ",,,9,,1,8,8,1,2,2,3,4,5,6,7",
    ",,,1,,,1,1,,,,9,,1,8,8",
    ",,,,,,,,,,,1,,,1,1",
};

// Reads one row into the attributes from `first` on; missing trailing values stay 0.
void readRow(std::string_view row, int first, std::array<int, 16>& step) {
    std::size_t attribute = static_cast<std::size_t>(first);
    int value = 0;
    for (char c : row) {
        if (c == ',') {
            if (attribute < step.size()) step[attribute] = value;
            ++attribute;
            value = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    if (attribute < step.size()) step[attribute] = value;
}

FadeTable readFadeTable(const std::string_view (&rows)[4], int firstAttribute) {
    FadeTable table{};
    for (std::size_t s = 0; s < 4; ++s)
        readRow(rows[s], firstAttribute, table[s]);
    return table;
}

// Sets every attribute from one step of the table and shows it.
void showFadeStep(Platform& platform, const FadeTable& table, std::size_t step) {
    for (int a = 0; a < 16; ++a)
        platform.screen().setPalette(a, table[step][a]);
    platform.showStep();
}

// The completion flashes hold each colour for this many loop turns (0.2 s): short enough that
// each group of flashes ends before the string it accompanies, so the fanfare's strings follow
// one another without a silence.
constexpr std::int64_t FlashTurns = 10000;
// Each of the wipe's 80 rows of squares is followed by this pause: a wipe takes about 0.3 s,
// and the window shows it once per display frame, however many rows that frame saw.
constexpr std::int64_t WipeRowTurns = 190;

} // namespace

const FadeTable& titleFadeTable() {
    static const FadeTable table = readFadeTable(TitleFadeRows, 1);
    return table;
}

const FadeTable& playFadeTable() {
    static const FadeTable table = readFadeTable(PlayFadeRows, 0);
    return table;
}

std::uint32_t playColour(ColourMode mode, int attribute) {
    // Four-colour: black background, light cyan, light magenta, white.
    static constexpr std::array<int, 4> PlayColours4 = {0, 11, 13, 15};
    int colour = PlayColours4[attribute & 3];
    // 16-colour: the full-brightness step of the play fade table; attribute 0 stays black
    // from the title on.
    if (mode == ColourMode::Colour16)
        colour = attribute == 0 ? 0 : playFadeTable()[0][attribute & 15];
    return StandardColours[colour];
}

const std::vector<std::array<int, 14>>& menuCycleTable() {
    // Row i is ColourStep i + 1: attributes 1-7 rotate through colours 1-7, attribute 9 stays
    // light green, and attributes 8 and 10-14 rotate through 8-14 with one colour left out.
    static const std::vector<std::array<int, 14>> table = {
        {1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14},
        {2, 3, 4, 5, 6, 7, 1, 9, 10, 11, 12, 13, 14, 8},
        {3, 4, 5, 6, 7, 1, 2, 10, 10, 12, 13, 14, 8, 9},
        {4, 5, 6, 7, 1, 2, 3, 11, 10, 13, 14, 8, 9, 10},
        {5, 6, 7, 1, 2, 3, 4, 12, 10, 14, 8, 9, 10, 11},
        {6, 7, 1, 2, 3, 4, 5, 13, 10, 8, 9, 10, 11, 12},
        {7, 1, 2, 3, 4, 5, 6, 14, 10, 9, 10, 11, 12, 13},
    };
    return table;
}

void usePlayFadeTable(PaletteState& state) {
    const FadeTable& play = playFadeTable();
    for (std::size_t s = 0; s < state.table.size(); ++s) {
        for (std::size_t a = 1; a < 16; ++a)
            state.table[s][a] = play[s][a];
    }
}

void fadeIn(Platform& platform, const PaletteState& state) {
    for (std::size_t s = 5; s-- > 0;)
        showFadeStep(platform, state.table, s);
}

void fadeOut(Platform& platform, const PaletteState& state) {
    for (std::size_t s = 0; s < 5; ++s)
        showFadeStep(platform, state.table, s);
}

void greenFadeIn(Platform& platform, std::int64_t pauseTurns) {
    Screen& screen = platform.screen();
    screen.setPalette(10, 2);
    platform.showStep();
    platform.pause(pauseTurns);
    screen.setPalette(2, 2);
    screen.setPalette(10, 10);
    platform.showStep();
}

void greenFadeOut(Platform& platform, std::int64_t pauseTurns) {
    Screen& screen = platform.screen();
    screen.setPalette(2, 0);
    screen.setPalette(10, 2);
    platform.showStep();
    platform.pause(pauseTurns);
    screen.setPalette(10, 0);
    platform.showStep();
}

void flashBackground(Platform& platform, int colour) {
    platform.screen().setPalette(0, colour);
    platform.showStep();
    platform.pause(FlashTurns);
}

void flashGroup(Platform& platform, const PaletteState& state, std::initializer_list<int> colours) {
    for (int colour : colours) {
        // Light colours 9-15 are the bright halves of 1-7.
        const int shown = state.reduceFlashing && colour > 8 ? colour - 8 : colour;
        flashBackground(platform, shown);
    }
}

void cycleMenuColours(Screen& screen, const PaletteState& state, int colourStep) {
    const std::array<int, 14>& colours = menuCycleTable()[colourStep - 1];
    for (int a = state.reduceFlashing ? 8 : 1; a <= 14; ++a)
        screen.setPalette(a, colours[a - 1]);
}

void wipeScreen(Platform& platform) {
    Screen& screen = platform.screen();
    // First sweep, top to bottom: every other 5x5 square, shifted by one square on odd rows.
    for (int y = 0; y <= ScreenHeight - 5; y += 5) {
        for (int x = y % 10; x <= ScreenWidth - 5; x += 10)
            screen.fillBox(x, y, x + 4, y + 4, 0);
        platform.pause(WipeRowTurns);
    }
    // Second sweep, bottom to top and right to left: the squares the first one left.
    for (int y = ScreenHeight - 5; y >= 0; y -= 5) {
        for (int x = ScreenWidth - 5 - y % 10; x >= 0; x -= 10)
            screen.fillBox(x, y, x + 4, y + 4, 0);
        platform.pause(WipeRowTurns);
    }
}

void backgroundRun(Platform& platform) {
    for (int colour = 1; colour <= 15; ++colour) {
        platform.screen().setPalette(0, colour);
        platform.showStep();
    }
}

void backgroundRun(Platform& platform, const PaletteState& state) {
    if (!state.reduceFlashing) {
        backgroundRun(platform);
        return;
    }
    for (int step = 1; step <= 15; ++step) {
        platform.screen().setPalette(0, 1);
        platform.showStep();
    }
}

} // namespace quadrillo
