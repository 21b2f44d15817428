// The main menu: its choices, the waiting work (panel, tune, colours) and the quit dialog.
#include "menu/Dialogs.h"
#include "menu/MenuFrame.h"
#include "menu_support.h"
#include "presentation/PaletteEffects.h"
#include "presentation/Tunes.h"

namespace quadrillo::test {
namespace {

using MainMenu = MenuTest;

const std::string EntryB = " B)egin game    ";
const std::string PanelATop = " Levels by      ";
const std::string PanelBTop = "  Created  by   ";

TEST_F(MainMenu, LettersOfEitherCaseChooseTheirEntry) {
    struct Case {
        const char* key;
        ScreenId next;
    } cases[] = {{"b", ScreenId::ChooseLevel},
                 {"B", ScreenId::ChooseLevel},
                 {"c", ScreenId::Editor},
                 {"C", ScreenId::Editor}};
    for (const Edition* edition : {&edition16(), &edition4()})
        for (const Case& c : cases) {
            Driver d(*edition);
            d.key(c.key);
            EXPECT_EQ(d.run(ScreenId::MainMenu), c.next) << c.key << ' ' << edition->programName;
        }
}

TEST_F(MainMenu, OtherKeysDoNothingWhileTheTuneGoesOn) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        int tuneBefore = 0;
        d.then([&] {
            EXPECT_EQ(d.text(18, 23, 16), EntryB);
            tuneBefore = d.game.menu.tuneIndex;
            (void)d.platform.takeFinishedTones();
        });
        for (const KeyValue& k : {keys::Up, keys::Enter, keys::Space, keys::Esc, KeyValue("x"),
                                  KeyValue("1"), keys::ShiftTab, KeyValue("y"), KeyValue("n")})
            d.key(k);
        d.then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            EXPECT_EQ(d.text(18, 23, 16), EntryB);
            EXPECT_GT(d.game.menu.tuneIndex, tuneBefore);
            EXPECT_FALSE(d.platform.takeFinishedTones().empty()); // the music played meanwhile
        });
        EXPECT_EQ(d.run(ScreenId::MainMenu), std::nullopt) << edition->programName;
    }
}

TEST_F(MainMenu, PanelShownOnEntryFollowsTheTick) {
    struct Case {
        const Edition* edition;
        int tick;
        const std::string& top;
    } cases[] = {{&edition16(), 0, PanelBTop},   {&edition16(), 30, PanelBTop},
                 {&edition16(), 31, PanelATop},  {&edition16(), 59, PanelATop},
                 {&edition4(), 1000, PanelBTop}, {&edition4(), 1001, PanelATop}};
    for (const Case& c : cases) {
        Driver d(*c.edition);
        d.game.menu.menuTick = static_cast<std::int16_t>(c.tick);
        // The first check runs before the first menuIdle has had a chance to turn the panel.
        std::string shown;
        d.then([&] { shown = d.text(18, 3, 16); });
        d.run(ScreenId::MainMenu);
        EXPECT_EQ(shown, c.top) << c.edition->programName << " tick " << c.tick;
    }
}

TEST_F(MainMenu, IdleTurnsThePanelPlaysTheTuneInALoopAndCyclesTheColours) {
    Driver d(edition16());
    Game& game = d.game;
    const int pieces = static_cast<int>(menuTune().size()) - 2; // 145: the last one never plays
    std::vector<int> tunePerCall;
    for (int call = 1; call <= 200; ++call) {
        const int stepBefore = game.menu.colourStep;
        menuIdle(game);
        tunePerCall.push_back(game.menu.tuneIndex);
        EXPECT_EQ(game.menu.colourStep, stepBefore == 7 ? 1 : stepBefore + 1);
        const auto& colours = menuCycleTable()[game.menu.colourStep - 1];
        for (int a = 1; a <= 14; ++a)
            ASSERT_EQ(game.screen.colourOf(a), colours[a - 1]);
        if (call == 30) {
            EXPECT_EQ(d.text(18, 3, 16), PanelATop);
        }
        if (call == 60) {
            EXPECT_EQ(d.text(18, 3, 16), PanelBTop);
            EXPECT_EQ(game.menu.menuTick, 0);
        }
    }
    // One piece per call, two at the calls that turn the panel (30, 60, 90, ...), wrapping
    // after the last piece to 0 so that the next call plays piece 1.
    int expected = 0;
    for (int call = 1; call <= 200; ++call) {
        for (int n = 0; n < (call % 30 == 0 ? 2 : 1); ++n) {
            ++expected;
            if (expected > pieces) expected = 1;
            if (expected == pieces) expected = 0;
        }
        ASSERT_EQ(tunePerCall[call - 1], expected) << "call " << call;
    }
    EXPECT_EQ(game.screen.colourOf(0), 0);
    EXPECT_EQ(game.screen.colourOf(15), 15);
}

TEST_F(MainMenu, FourColourMenuRestartsTheTuneAndLeavesThePaletteAlone) {
    Driver d(edition4());
    d.game.menu.tuneIndex = 77;
    d.then([&] {
        EXPECT_LE(d.game.menu.tuneIndex, 3); // the screen was built with TuneIndex 0
        EXPECT_EQ(d.game.screen.colourOf(1), 11);
    });
    d.run(ScreenId::MainMenu);
}

TEST_F(MainMenu, KeysTypedBeforeTheMenuIsBuiltAreThrownAway) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        d.platform.typeKey("b");
        d.platform.typeKey("q");
        d.then([&] { EXPECT_STREQ(d.game.waitingScreen, "menu"); });
        EXPECT_EQ(d.run(ScreenId::MainMenu), std::nullopt) << edition->programName;
        EXPECT_STREQ(d.game.waitingScreen, "menu");
    }
}

TEST_F(MainMenu, FourColourIdleTurnsThePanelAtItsOwnTicksAndWaits) {
    Driver d(edition4());
    Game& game = d.game;
    printCreditsPanel(game.screen, false);
    std::int64_t waited = 0;
    // The wait is a pass, which a key typed meanwhile would end.
    d.platform.onPass = [&](std::int64_t micros) { waited += micros / MicrosPerTurn; };
    // The tune index takes the values 0-144, one step per piece played.
    const int states = static_cast<int>(menuTune().size()) - 2;
    int pieces = 0;
    for (int call = 1; call <= 4000; ++call) {
        const int before = game.menu.tuneIndex;
        menuIdle(game);
        ASSERT_EQ(waited, 1000 * call); // a wait of 1000 turns in every tick
        pieces += (game.menu.tuneIndex - before + states) % states;
        if (call == 1999 || call == 2000 || call == 3999) {
            EXPECT_EQ(d.text(18, 3, 16), call == 1999 ? PanelBTop : PanelATop) << call;
        }
    }
    EXPECT_EQ(d.text(18, 3, 16), PanelBTop);
    EXPECT_EQ(game.menu.menuTick, 0);
    EXPECT_EQ(pieces, 4002); // a second piece at ticks 2000 and 4000
}

TEST_F(MainMenu, FourColourTilesGoDownInACheckerboardThenUpFillingTheGaps) {
    Driver d(edition4());
    ASSERT_EQ(d.run(ScreenId::Title), ScreenId::MainMenu); // loads the tile
    // The stand-in tile's bottom-right pixel is never 0, so each tile shows there.
    std::vector<std::pair<int, int>> order;
    std::vector<bool> covered(16 * 10, false);
    d.platform.onPause = [&](std::int64_t turns) {
        if (turns != 100) return;
        int newTiles = 0;
        for (int y = 0; y <= 180; y += 20)
            for (int x = 0; x <= 300; x += 20) {
                const std::size_t cell = static_cast<std::size_t>(y / 20 * 16 + x / 20);
                if (covered[cell] || d.game.screen.readPixel(x + 19, y + 19) == 0) continue;
                covered[cell] = true;
                order.emplace_back(x, y);
                ++newTiles;
            }
        EXPECT_EQ(newTiles, 1) << "each tile is followed by its own pause";
    };
    d.run(ScreenId::MainMenu);
    std::vector<std::pair<int, int>> expected;
    for (int y = 0; y <= 180; y += 20)
        for (int x = y % 40; x <= 300; x += 40)
            expected.emplace_back(x, y);
    for (int y = 180; y >= 0; y -= 20)
        for (int x = 300 - y % 40; x >= 0; x -= 40)
            expected.emplace_back(x, y);
    ASSERT_EQ(expected.size(), 160u);
    EXPECT_EQ(order, expected);
}

TEST_F(MainMenu, QuitQuestionPlaysAPieceAsItOpens) {
    Driver d(edition16());
    d.game.menu.tuneIndex = 10;
    d.game.menu.menuTick = 5;
    d.platform.typeKey("n");
    EXPECT_FALSE(quitDialog(d.game));
    EXPECT_EQ(d.game.menu.tuneIndex, 12); // one piece as it opens, one in its waiting pass
}

TEST_F(MainMenu, QuitAnsweredNoThenYes) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        d.key("q").then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "quit-dialog");
            EXPECT_EQ(d.text(18, 23, 16), "Do you really   ");
            EXPECT_EQ(d.text(19, 23, 15),
                      edition->fourColour() ? "want to Quit ? " : "want to quit ? ");
            EXPECT_EQ(d.text(20, 23, 16), "Press Y or N... ");
        });
        d.key(keys::Esc).key(keys::Enter).key("x").then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "quit-dialog"); // none of them answers
        });
        d.key("N").then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            EXPECT_EQ(d.text(18, 23, 16), EntryB);
        });
        d.key("Q").key("y");
        d.game.exitStatus = 3;
        EXPECT_EQ(d.run(ScreenId::MainMenu), ScreenId::Exit) << edition->programName;
        EXPECT_EQ(d.game.exitStatus, 0);
        EXPECT_EQ(d.game.screen.mode(), Mode::Text80);
        const std::vector<std::string>& lines = d.game.screen.textModeLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Thanks for playing QUADRILLO !!");
        EXPECT_EQ(lines[1], "");
    }
}

} // namespace
} // namespace quadrillo::test

namespace quadrillo::test {
namespace {

// Where keys are answered at once, a pass that holds a key waits for nothing, and its piece of
// the tune goes in beyond the queue's bound; the passes after it catch up. Two menus that run
// the same passes, one of them with keys, play the same notes and end on the same tick.
TEST_F(MainMenu, AKeyIsAnsweredBeforeTheMusicAndTheTuneStaysNoteForNote) {
    struct Run {
        std::vector<ToneEntry> tones;
        MenuState menu;
    };
    const auto run = [](bool withKeys) {
        Driver d(edition16());
        d.platform.setIdleHook({});
        d.platform.setAnswersAtOnce(true);
        for (int pass = 1; pass <= 300; ++pass) {
            const bool typed = withKeys && pass > 40 && pass % 7 == 0;
            if (typed) d.platform.typeKey("x");
            const std::int64_t before = d.platform.nowMicros();
            const KeyValue key = menuPass(d.game);
            if (!typed) continue;
            EXPECT_EQ(key, "x");
            EXPECT_EQ(d.platform.nowMicros(), before) << "pass " << pass << " waited";
            EXPECT_GT(d.platform.tones().size(), ToneQueue::Capacity) << "pass " << pass;
        }
        d.platform.pause(500000); // ten seconds: the queue plays out
        return Run{d.platform.takeFinishedTones(), d.game.menu};
    };
    const Run quiet = run(false), keyed = run(true);
    ASSERT_EQ(keyed.tones.size(), quiet.tones.size());
    for (std::size_t i = 0; i < quiet.tones.size(); ++i) {
        ASSERT_EQ(keyed.tones[i].frequency, quiet.tones[i].frequency) << "entry " << i;
        ASSERT_DOUBLE_EQ(keyed.tones[i].seconds, quiet.tones[i].seconds) << "entry " << i;
    }
    EXPECT_EQ(keyed.menu.tuneIndex, quiet.menu.tuneIndex);
    EXPECT_EQ(keyed.menu.menuTick, quiet.menu.menuTick);
    EXPECT_EQ(keyed.menu.colourStep, quiet.menu.colourStep);
}

} // namespace
} // namespace quadrillo::test
