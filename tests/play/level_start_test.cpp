// The level start: intro, reading and drawing the board, the start cell, failures; completion.
#include "files/SavedGames.h"
#include "game/PasswordTable.h"
#include "play_support.h"

namespace quadrillo::test {
namespace {

using LevelStart = PlayTest;

TEST_F(LevelStart, IntroShowsLevelAndPasswordThenTheBoardIsPlayed) {
    writeLevelFile({{1, {"#####", "#@.1a", "#####"}}});
    Game& game = makeGame(edition16());
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "level-intro");
        EXPECT_EQ(textAt(game.screen, 2, 13, 16), "*** Level  1 ***");
        EXPECT_EQ(textAt(game.screen, 14, 5, 32), "Your password for this level is:");
        EXPECT_EQ(textAt(game.screen, 15, 15, 12), std::string("- ") + passwordTable()[1] + " -");
        EXPECT_EQ(textAt(game.screen, 17, 15, 12), "Good Luck !!");
        EXPECT_EQ(textAt(game.screen, 21, 12, 18), "(press any key...)");
        // The green fade-in: the frame and the text in their full colours, the rest dark.
        EXPECT_EQ(game.screen.colourOf(10), 10);
        EXPECT_EQ(game.screen.colourOf(15), 0);
    });
    keys({"q"});
    then([&] {
        const Position& p = game.position;
        EXPECT_STREQ(game.waitingScreen, "play");
        EXPECT_EQ(p.level, 1);
        EXPECT_EQ(p.player, (Player{2, 2}));
        EXPECT_EQ(p.board.at(2, 2), Floor);
        EXPECT_EQ(p.startBoard.at(2, 2), Start);
        EXPECT_EQ(p.blockCount, 1);
        EXPECT_EQ(p.correctCount, 0);
        EXPECT_EQ(game.session.wallStyle, 1);
        EXPECT_EQ(game.screen.colourOf(15), 15); // faded in
        EXPECT_EQ(page(1), page(0));             // the retry picture
        EXPECT_EQ(row25().substr(3, 33), " Level  1,  1 blocks,  0% correct");
    });
    EXPECT_EQ(playLevel(1), ScreenId::Play);
}

// Too wide for its two places, the number is printed whole after a percent sign.
TEST_F(LevelStart, IntroOfLevel100ShowsThePercentSign) {
    writeLevelFile({{100, {"@"}}});
    Game& game = makeGame(edition4());
    then([&] {
        EXPECT_EQ(textAt(game.screen, 2, 13, 18), "*** Level %100 ***");
        EXPECT_EQ(textAt(game.screen, 15, 15, 12), std::string("- ") + passwordTable()[100] + " -");
    });
    keys({" "});
    then([&] { EXPECT_EQ(row25().substr(3, 33), " Level 00,  0 blocks,100% correct"); });
    // Solved at once; in this edition no level follows the last one: the closing words wait
    // for a key, then the menu.
    keys({" "});
    EXPECT_EQ(playLevel(100), ScreenId::MainMenu);
    EXPECT_STREQ(game.waitingScreen, "game-finished");
    EXPECT_EQ(game.position.level, 0);
}

TEST_F(LevelStart, LastOfSeveralStartCellsWinsAndSecondWallsBecomeWalls) {
    writeLevelFile({{5, {"@..=", "...@", "#="}}});
    Game& game = makeGame(edition16());
    keys({" "});
    then([&] {
        const Position& p = game.position;
        EXPECT_EQ(p.player, (Player{2, 4}));
        EXPECT_EQ(p.board.at(1, 1), Floor);
        EXPECT_EQ(p.board.at(1, 4), Wall);
        EXPECT_EQ(p.board.at(3, 2), Wall);
        EXPECT_EQ(p.startBoard.at(1, 4), WallAlt);
        EXPECT_EQ(p.startBoard.at(1, 1), Start);
        EXPECT_EQ(game.session.wallStyle, 5);
        EXPECT_EQ(p.blockCount, 0); // solved at once: the next pass completes the level
    });
    playLevel(5);
    EXPECT_EQ(seen[2], ScreenId::Complete);
}

// A level the file does not hold is named, in the intro's place, before the game goes back to
// the menu; a level that is there keeps its intro even without a start cell.
TEST_F(LevelStart, AMissingLevelSaysSoBeforeTheMenu) {
    std::map<int, std::vector<std::string>> ten;
    for (int level = 1; level <= 10; ++level)
        ten[level] = {"@1a"};
    const struct {
        const Edition& edition;
        bool writeFile;
        int level;
        const char* line;
    } cases[] = {
        {edition16(), true, 11, "Level 11 is not in QUADR0.LEV"},
        {edition4(), true, 57, "Level 57 is not in QUADR0.LEV"},
        {edition16(), false, 1, "Level 1 is not in QUADR0.LEV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove(LevelFileName);
        if (c.writeFile) writeLevelFile(ten);
        Game& game = makeGame(c.edition);
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "level-missing");
            const std::string number = (c.level < 10 ? " " : "") + std::to_string(c.level);
            EXPECT_EQ(textAt(game.screen, 2, 13, 16), "*** Level " + number + " ***");
            const int len = static_cast<int>(std::string(c.line).size());
            EXPECT_EQ(textAt(game.screen, 14, (40 - len) / 2 + 1, len), c.line);
            EXPECT_EQ(textAt(game.screen, 17, 8, 25), "Back to the menu it goes.");
            EXPECT_EQ(textAt(game.screen, 21, 12, 18), "(press any key...)");
            EXPECT_EQ(textAt(game.screen, 15, 3, 36), std::string(36, ' ')) << "no password";
        });
        keys({" "});
        EXPECT_EQ(playLevel(c.level), ScreenId::MainMenu);
        EXPECT_EQ(game.position.board.at(1, 1), MissingCell);
    }
}

TEST_F(LevelStart, LevelsWithoutStartOrWithUnreadableFileGoBackToTheMenu) {
    writeLevelFile({{3, {"...", ".1a"}}});
    Game& game = makeGame(edition16());
    keys({" ", " "});
    EXPECT_EQ(playLevel(3), ScreenId::MainMenu);  // no start cell, after the intro
    EXPECT_EQ(playLevel(50), ScreenId::MainMenu); // beyond the end of the file
    EXPECT_EQ(game.position.board.at(1, 1), MissingCell);
    EXPECT_TRUE(cues_.empty());

    std::filesystem::remove(LevelFileName);
    std::filesystem::create_directory(LevelFileName);
    EXPECT_EQ(playLevel(1), ScreenId::MainMenu); // read error: no intro, no key taken
}

// A saved game whose level has lost its start cell leads back to the menu and is not kept
// for whatever level is started next.
TEST_F(LevelStart, SavedGameOfALevelWithoutStartIsDropped) {
    writeLevelFile({{1, {"@1a"}}, {3, {".1a"}}});
    ASSERT_EQ(saveGameSlot(1, boardFrom({"1.a"}), SavedGameInfo{3, 1, 0, 1, 1}), SaveResult::Saved);
    Game& game = makeGame(edition16());
    keys({" ", "l", "a", " "});
    EXPECT_EQ(playLevel(1), ScreenId::MainMenu);
    EXPECT_EQ(game.position.level, 3);
    keys({" "});
    then([&] {
        EXPECT_EQ(game.position.board, boardFrom({".1a"}));
        EXPECT_EQ(game.position.player, (Player{1, 1}));
    });
    playLevel(1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScreenId::RestoreSaved), 0);
}

// From the intro to the solved level, through the completion and into the next level's intro.
TEST_F(LevelStart, SolvedLevelLeadsToTheNextInBothEditions) {
    const struct {
        const Edition& edition;
        int level, next;
    } cases[] = {{edition16(), 10, 1}, {edition4(), 23, 24}};
    for (const auto& c : cases) {
        writeLevelFile({{c.level, {"@1a"}}, {c.next, {".@", "2b"}}});
        Game& game = makeGame(c.edition);
        keys({" ", keys::Right});
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "level-intro");
            EXPECT_EQ(game.position.level, c.next);
            EXPECT_EQ(textAt(game.screen, 15, 17, 8), passwordTable()[c.next]);
        });
        playLevel(c.level);
        EXPECT_EQ(seen, (std::vector<ScreenId>{ScreenId::LevelStart, ScreenId::Play,
                                               ScreenId::Complete, ScreenId::LevelStart}));
        // The completion tune was played: string 2 starts with a G.
        EXPECT_FALSE(platform_->takeFinishedTones().empty());
        seen.clear();
    }
}

TEST_F(LevelStart, TestGameCompletionGoesBackToTheEditorWithoutTune) {
    Game& game = makeGame(edition16());
    game.position.level = 0;
    EXPECT_EQ(run(ScreenId::Complete), ScreenId::EditorReturn);
    EXPECT_EQ(game.position.level, 0);
    EXPECT_TRUE(platform_->takeFinishedTones().empty());
}

} // namespace
} // namespace quadrillo::test
