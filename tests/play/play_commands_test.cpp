// The play loop's commands: moves, Undo, Retry, Retry All, Quit, and the saved games.
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "editor/Editor.h"
#include "files/SavedGames.h"
#include "game/PasswordTable.h"
#include "play/BoardDrawing.h"
#include "play_support.h"

namespace quadrillo::test {
namespace {

// Two blocks, a target for each, a crumbling floor below the start.
const std::vector<std::string> TwoBlocks = {
    "@1.a..",
    "%.....",
    "2.b...",
};

// Fixture for the play commands: it adds readers for the status line and for the question text on
// row 25, and a way to start a test game the way the editor does, on top of PlayTest's scripted
// keys and checks.
class PlayCommands : public PlayTest {
  protected:
    // The board as the level start leaves it: Start resolved to Floor.
    static Board startPosition() {
        // boardFrom keeps the Start cell at (1,1) where TwoBlocks has '@'. After a level start
        // that cell reads as Floor, so it is set by hand to match what Undo and Retry should
        // restore.
        Board b = boardFrom(TwoBlocks);
        b.set(1, 1, Floor);
        return b;
    }
    // Reads 33 characters from column 4 of row 25. This is the whole status text, such as " Level
    // 1,  2 blocks, 50% correct".
    std::string statusLine() const { return textAt(game_->screen, 25, 4, 33); }
    // Columns 3-38 of row 25 as they should read with `text` printed from column `col` on.
    std::string row25Inside() const { return textAt(game_->screen, 25, 3, 36); }
    // Builds the expected 36-column line: col - 3 spaces, then the text, then spaces up to 36. For
    // example, shownAt(5, "Do you really want to Retry ?") gives 2 spaces, the 29 characters and 5
    // more spaces. col must be at least 3, and col - 3 plus the text length must not exceed 36.
    static std::string shownAt(int col, const std::string& text) {
        std::string line = std::string(static_cast<std::size_t>(col - 3), ' ') + text;
        return line + std::string(36 - line.size(), ' ');
    }

    // The editor's own start of a test game (Level 0), with `rows` as the edited board.
    void startTestGame(const std::vector<std::string>& rows) {
        // The board is written straight into the position, as the editor leaves it, including its
        // Start cell.
        Position& p = game_->position;
        p.board = boardFrom(rows);
        // The editor knows its start cell from drawing the board: the player's cell.
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                if (p.board.at(r, c) == Start)
                    p.player = Player{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
        // ASSERT_EQ returns from this helper on failure; the test itself then keeps running.
        ASSERT_EQ(quadrillo::startTestGame(*game_), ScreenId::Play);
        // makeGame leaves the palette faded out to black. Fading in here lets the later page
        // comparisons see coloured pictures.
        fadeIn(*platform_, game_->palette);
    }
    // Queues `passes` empty checks, so the script lets the game run that many more times before
    // the next real check. PlayerBlinksEveryHalfSecond uses 500 of them to cover about 0.5 s.
    void idle(int passes) {
        for (int i = 0; i < passes; ++i)
            then([] {});
    }
};

// Worked cases: 2 of 5 blocks is 40%, and 1 of 3 is 33%. Level 100 shows as "00" because the level
// field is two digits wide. No blocks at all reads 100%. 199 of 200 (99.5%) also shows 100%.
TEST_F(PlayCommands, StatusLineShowsLevelBlocksAndPercent) {
    Game& game = makeGame(edition16());
    const struct {
        int level, blocks, correct;
        const char* text;
    } cases[] = {
        {7, 5, 2, " Level  7,  5 blocks, 40% correct"},
        {12, 3, 1, " Level 12,  3 blocks, 33% correct"},
        {100, 0, 0, " Level 00,  0 blocks,100% correct"},
        {0, 200, 199, " Level  0,200 blocks,100% correct"},
    };
    game.screen.setTextColour(15);
    for (const auto& c : cases) {
        game.position.level = static_cast<std::int16_t>(c.level);
        game.position.blockCount = static_cast<std::int16_t>(c.blocks);
        game.position.correctCount = static_cast<std::int16_t>(c.correct);
        drawStatusLine(game.screen, game.position);
        EXPECT_EQ(statusLine(), c.text);
        // Around the 33-character status text, columns 1-3 and 37-40 of row 25 stay blank.
        EXPECT_EQ(textAt(game.screen, 25, 1, 3), "   ");
        EXPECT_EQ(textAt(game.screen, 25, 37, 4), "    ");
    }
}

TEST_F(PlayCommands, UndoTakesBackMovesPushesAndCollapses) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    // keys and then only queue the script. Nothing runs until playLevel at the end drives the
    // game, and the queued checks run in order at their cues.
    keys({" ", " "}); // the intro; then Undo with nothing to take back
    then([&] {
        EXPECT_EQ(p.player, (Player{1, 1}));
        EXPECT_EQ(page(0), page(1));
    });
    // The player steps from (1,1) down onto the crumbling floor at (2,1), then right to (2,2).
    // Leaving (2,1) turns it into a Wall.
    keys({keys::Down, keys::Right}); // off the crumbling floor, which becomes a wall
    then([&] { EXPECT_EQ(p.board.at(2, 1), Wall); });
    // Two Undos take back both steps: the crumbling floor comes back and the player returns to
    // (1,1).
    keys({" ", " "});
    then([&] {
        EXPECT_EQ(p.board.at(2, 1), CrumblingFloor);
        EXPECT_EQ(p.player, (Player{1, 1}));
        EXPECT_EQ(page(0), page(1));
    });
    // The first Right pushes Block1 from (1,2) to (1,3). The second push moves it onto Target1 at
    // (1,4), where the cell code becomes 4. One of 2 blocks correct shows 50%.
    keys({keys::Right, keys::Right}); // the second push puts Block1 on its target
    then([&] {
        EXPECT_EQ(p.board.at(1, 4), 4);
        EXPECT_EQ(p.correctCount, 1);
        EXPECT_EQ(statusLine(), " Level  1,  2 blocks, 50% correct");
    });
    // One Undo takes back only the last push. The block and target split again, and the correct
    // count falls back to 0.
    keys({" "});
    then([&] {
        EXPECT_EQ(p.board.at(1, 3), Block1);
        EXPECT_EQ(p.board.at(1, 4), Target1);
        EXPECT_EQ(p.blockCount, 2);
        EXPECT_EQ(p.correctCount, 0);
        EXPECT_EQ(statusLine(), " Level  1,  2 blocks,  0% correct");
    });
    // The second Undo takes back the first push, so the board equals the level's start with Start
    // resolved to Floor.
    keys({" "});
    then([&] {
        EXPECT_EQ(p.board, startPosition());
        EXPECT_EQ(page(0), page(1)); // board, player and status line as at the start
    });
    playLevel(1);
}

TEST_F(PlayCommands, RetryGoesBackToTheStartAndForgetsTheMoves) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    // The two pushes put Block1 on its target and leave the player on (1,3). Down then moves the
    // player to (2,3), and Tab asks the Retry question.
    keys({" ", keys::Right, keys::Right, keys::Down, keys::Tab});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "play-question");
        EXPECT_EQ(row25Inside(), shownAt(5, "Do you really want to Retry ?"));
    });
    // Answering "n" returns to play with nothing changed: still 50% correct, and the player still
    // at (2,3).
    keys({"n"});
    then([&] {
        EXPECT_EQ(statusLine(), " Level  1,  2 blocks, 50% correct");
        EXPECT_EQ(p.player, (Player{2, 3}));
    });
    // An upper-case "Y" is taken as yes. Retry restores the start board and player and empties the
    // move history.
    keys({keys::Tab, "Y"});
    then([&] {
        EXPECT_EQ(p.board, startPosition());
        EXPECT_EQ(p.player, (Player{1, 1}));
        EXPECT_EQ(p.correctCount, 0);
        EXPECT_EQ(p.history.count, 0);
        EXPECT_EQ(page(0), page(1));
    });
    keys({" "});
    then([&] { EXPECT_EQ(p.player, (Player{1, 1})); }); // nothing left to undo
    playLevel(1);
}

// The position and page 0 are snapshotted after one push and one step. This lets the "n" answer be
// checked against both state and picture.
TEST_F(PlayCommands, QuitAnsweredNoLeavesEverythingAsItWas) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    Position before;
    Screen::Page screenBefore{};
    keys({" ", keys::Right, keys::Down});
    then([&] {
        before = game.position;
        screenBefore = page(0);
    });
    keys({keys::Esc});
    then([&] { EXPECT_EQ(row25Inside(), shownAt(5, "Do you really want to Quit ?")); });
    keys({"n"});
    then([&] {
        const Position& p = game.position;
        EXPECT_EQ(p.board, before.board);
        EXPECT_EQ(p.player, before.player);
        EXPECT_EQ(p.history.count, before.history.count);
        EXPECT_EQ(p.correctCount, before.correctCount);
        EXPECT_EQ(page(0), screenBefore);
    });
    // Answering yes shows the quit message with attribute 10 at colour 10.
    keys({keys::Esc, "y"});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "quit-message");
        EXPECT_EQ(textAt(game.screen, 5, 6, 28), "Alas, your progress with the");
        EXPECT_EQ(textAt(game.screen, 8, 6, 18), "you can do better!");
        EXPECT_EQ(textAt(game.screen, 22, 12, 18), "(press any key...)");
        EXPECT_EQ(game.screen.colourOf(10), 10);
    });
    // After "x", the session leaves for the main menu. Level is 0, the board is back to its start
    // board, and attribute 10 has gone to black.
    keys({"x"});
    EXPECT_EQ(playLevel(1), ScreenId::MainMenu);
    EXPECT_EQ(game.position.level, 0);
    EXPECT_EQ(game.position.board, game.position.startBoard);
    EXPECT_EQ(game.screen.colourOf(10), 0);
}

TEST_F(PlayCommands, RetryAllReadsTheLevelAgainButNotInATestGame) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    // The Retry All question is 33 characters long, so it is printed from column 4, one column
    // left of the Retry question.
    keys({" ", keys::Right, keys::ShiftTab});
    then([&] { EXPECT_EQ(row25Inside(), shownAt(4, "Do you really want to Retry All ?")); });
    // Retry All starts level 1 again from its intro. One space then shows the start position.
    keys({"y"});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "level-intro");
        EXPECT_EQ(game.position.level, 1);
    });
    keys({" "});
    then([&] { EXPECT_EQ(game.position.board, startPosition()); });
    playLevel(1);

    // In a test game, Shift+Tab is ignored and play keeps waiting. Esc leaves straight for the
    // editor, with no question asked.
    startTestGame(TwoBlocks);
    keys({keys::ShiftTab});
    then([&] { EXPECT_STREQ(game.waitingScreen, "play"); });
    keys({keys::Esc});
    EXPECT_EQ(run(ScreenId::Play), ScreenId::EditorReturn);
}

TEST_F(PlayCommands, PlayerBlinksEveryHalfSecond) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    std::int64_t t0 = 0;
    int phase = 0;
    keys({" "});
    // The time and blink phase are taken right after the intro, as the starting point for the half
    // second.
    then([&] {
        t0 = platform_->nowMicros();
        phase = game.session.blinkPhase;
    });
    idle(500);
    then([&] {
        // After the 500 idle passes the phase has changed sign. The clock has moved 0.5 s, within
        // 5 ms.
        EXPECT_EQ(game.session.blinkPhase, -phase);
        EXPECT_NEAR(platform_->nowMicros() - t0, 500000, 5000);
    });
    playLevel(1);
}

TEST_F(PlayCommands, SavedGameOfTheSameLevelIsRestoredAtOnce) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    Board saved;
    // One push leaves Block1 at (1,3) and the player at (1,2). "s" then asks for a save slot.
    keys({" ", keys::Right, "s"});
    then([&] { EXPECT_EQ(row25Inside(), shownAt(4, "Select game to save (A-Z) ?")); });
    // Only letters pick a slot; "1" and Up are ignored. Saving makes the saved board the new start
    // board, so Retry goes back to it. With no block on a target, the status shows 0% correct.
    keys({"1", keys::Up, "A"}); // a digit and an arrow are ignored
    then([&] {
        saved = p.board;
        EXPECT_EQ(p.startBoard, saved); // Retry now goes back to the saved position
        EXPECT_EQ(statusLine(), " Level  1,  2 blocks,  0% correct");
    });
    // The player moves away before "l" asks for a slot to load.
    keys({keys::Down, keys::Right, "l"});
    then([&] { EXPECT_EQ(row25Inside(), shownAt(4, "Select game to load (A-Z) ?")); });
    // A lower-case "a" picks the same slot A. Loading restores the board and player, clears the
    // history, and leaves no saved game pending.
    keys({"a"});
    then([&] {
        EXPECT_EQ(p.board, saved);
        EXPECT_EQ(p.player, (Player{1, 2}));
        EXPECT_EQ(p.history.count, 0);
        EXPECT_FALSE(game.session.pendingSavedGame.pending);
    });
    playLevel(1);
    // A saved game of the level being played goes through RestoreSaved once, without a second
    // LevelStart.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScreenId::RestoreSaved), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ScreenId::LevelStart), 1);
}

TEST_F(PlayCommands, SavedGameOfAnotherLevelComesThroughItsIntro) {
    writeLevelFile({{1, TwoBlocks}, {2, {"@.1a", ".2b"}}});
    Board saved = boardFrom({".1.a", "..."});
    // Code 5 at (2,4) is the Block2-on-target cell of this saved board. That makes 2 blocks with 1
    // correct.
    saved.set(2, 4, 5); // a Block2 on its target
    // The save goes into slot 2, which the script below loads by the letter "b" while level 1 is
    // being played.
    ASSERT_EQ(saveGameSlot(2, saved, SavedGameInfo{2, 2, 1, 1, 1}), SaveResult::Saved);
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    // Loading a slot saved on another level shows that level's intro first. The intro prints level
    // 2's 8-letter password on row 15 from column 17.
    keys({" ", "l", "b"});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "level-intro");
        EXPECT_EQ(textAt(game.screen, 15, 17, 8), passwordTable()[2]);
    });
    // After the intro, the saved board is both the board and the start board. The status line
    // reads 50%, and the palette is faded back in.
    keys({" "});
    then([&] {
        EXPECT_EQ(p.level, 2);
        EXPECT_EQ(p.board, saved);
        EXPECT_EQ(p.startBoard, saved);
        EXPECT_EQ(p.player, (Player{1, 1}));
        EXPECT_EQ((std::pair{p.blockCount, p.correctCount}),
                  (std::pair<std::int16_t, std::int16_t>{2, 1}));
        EXPECT_EQ(statusLine(), " Level  2,  2 blocks, 50% correct");
        EXPECT_EQ(game.screen.colourOf(15), 15); // faded in
        EXPECT_EQ(page(0), page(1));
    });
    playLevel(1);
}

TEST_F(PlayCommands, RetryAfterASaveGoesBackToTheSavedPositionAndItsPicture) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    Board saved;
    Screen::Page retried{};
    // Slot C holds the position after one push, with the player at (1,2).
    keys({" ", keys::Right, "s", "c"});
    then([&] { saved = p.board; });
    // The player wanders off, then Retry goes back to the saved position rather than to the
    // level's start, since the save replaced the start board.
    keys({keys::Down, keys::Right, keys::Right, keys::Tab, "y"});
    then([&] {
        EXPECT_EQ(p.board, saved);
        EXPECT_EQ(p.player, (Player{1, 2}));
        retried = page(0);
    });
    // Loading slot C from the file must draw exactly the picture that the Retry left on page 0.
    keys({"l", "c"}); // the same position restored from the file draws the same picture
    then([&] { EXPECT_EQ(page(0), retried); });
    playLevel(1);
}

TEST_F(PlayCommands, SlotSavedDuringATestGameReadsAsNotSaved) {
    Game& game = makeGame(edition16());
    startTestGame(TwoBlocks);
    const Board edited = game.position.startBoard;
    // In the test game, Right pushes Block1 to (1,3). Saving slot D there and loading it back
    // reports the slot as not saved.
    keys({keys::Right, "s", "d", "l", "d"});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "not-saved");
        EXPECT_EQ(row25Inside(), shownAt(4, "That game isn't saved yet !"));
    });
    // After the message, play resumes unchanged. The start board is still the edited board, and
    // the status still shows Level 0.
    keys({" "});
    then([&] {
        EXPECT_EQ(game.position.startBoard, edited);
        EXPECT_EQ(game.position.player, (Player{1, 2}));
        EXPECT_EQ(statusLine(), " Level  0,  2 blocks,  0% correct");
    });
    keys({keys::Esc});
    EXPECT_EQ(run(ScreenId::Play), ScreenId::EditorReturn);
}

TEST_F(PlayCommands, FullDiskGivesTheDiskErrorAndPlayGoesOn) {
#ifdef _WIN32
    // The test needs a POSIX system, so it is skipped on Windows.
    GTEST_SKIP() << "POSIX only: a link to /dev/full, the disk that is always full";
#endif
    writeLevelFile({{1, TwoBlocks}});
    // The saved-games file name is made a link to /dev/full, so every write to it fails with no
    // space left.
    std::filesystem::create_symlink("/dev/full", SavedGamesFileName);
    Game& game = makeGame(edition16());
    const Position& p = game.position;
    // Saving to slot E after one push hits the write failure and shows the disk error on row 25.
    keys({" ", keys::Right, "s", "e"});
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "disk-error");
        EXPECT_EQ(row25Inside(), shownAt(4, "Disk error in QUADRSAV.LEV !"));
    });
    keys({"x"});
    then([&] {
        EXPECT_EQ(statusLine(), " Level  1,  2 blocks,  0% correct");
        // The failed save leaves the start board as the level file gave it, Start cell included.
        // The one move stays in the history.
        EXPECT_EQ(p.startBoard, boardFrom(TwoBlocks)); // Retry still goes to the level's start
        EXPECT_EQ(p.player, (Player{1, 2}));
        EXPECT_EQ(p.history.count, 1);
    });
    // Play goes on: the next push still puts Block1 on its target.
    keys({keys::Right});
    then([&] { EXPECT_EQ(p.board.at(1, 4), 4); });
    playLevel(1);
}

TEST_F(PlayCommands, FourColourRetryReadsTheLevelAgainButATestRestartsTheEditedBoard) {
    writeLevelFile({{1, TwoBlocks}});
    // This is the 4-colour edition. There, Retry goes through the level intro again instead of
    // restoring the start position on the spot.
    Game& game = makeGame(edition4());
    const Position& p = game.position;
    keys({" ", keys::Right, keys::Tab});
    then([&] { EXPECT_EQ(row25Inside(), shownAt(4, "Do you really want to Retry ?")); });
    keys({"y"});
    then([&] { EXPECT_STREQ(game.waitingScreen, "level-intro"); });
    keys({" "});
    then([&] { EXPECT_EQ(p.board, startPosition()); });
    playLevel(1);

    // The edited board gets an empty fourth row and a fifth row "...*". This shows that a test
    // game's Retry keeps edits that the level file does not have.
    std::vector<std::string> edited = TwoBlocks;
    edited.push_back("");
    edited.push_back("...*");
    startTestGame(edited);
    // Two pushes, then Retry. The board comes back as the edited board with its Start cell shown
    // as Floor, while the start board keeps the Start cell. The player is at (1,1) and the history
    // is empty.
    keys({keys::Right, keys::Right, keys::Tab, "y"});
    then([&] {
        Board expected = boardFrom(edited);
        expected.set(1, 1, Floor);
        EXPECT_EQ(p.level, 0);
        EXPECT_EQ(p.board, expected);
        EXPECT_EQ(p.startBoard, boardFrom(edited));
        EXPECT_EQ(p.player, (Player{1, 1}));
        EXPECT_EQ(p.history.count, 0);
    });
    keys({keys::Esc});
    EXPECT_EQ(run(ScreenId::Play), ScreenId::EditorReturn);
}

// Keeps what page 0 held at the first background flash of a completion.
class FirstFlashWatch : public HeadlessPlatform {
  public:
    using HeadlessPlatform::HeadlessPlatform;
    // The first pause taken while attribute 0 has a non-black colour is the first background
    // flash. Page 0 is copied there once; seen keeps later flashes from overwriting it. The base
    // pause runs afterwards so timing is unchanged.
    void pause(std::int64_t turns) override {
        // A flash's pause: the background shows a colour.
        if (screen().colourOf(0) != 0 && !seen) {
            board = screen().page(0);
            seen = true;
        }
        HeadlessPlatform::pause(turns);
    }
    bool seen = false;
    Screen::Page board{};
};

// Round the wrapping edge and along the arrows, the block comes to rest where the player stood;
// when that push solves the level the loop leaves at once and the block still shows alone.
TEST_F(PlayCommands, BlockCarriedOntoThePlayersOldCellShowsAlone) {
    // The block starts in column 1 with arrows in columns 2-23. Moving Right from column 24 goes
    // round the wrapping edge onto the block, and the arrows carry it to column 24. In the second
    // case, Up first brings the player from (2,24) onto the target at (1,24), so the block lands
    // on its target as code 4 and the level is solved.
    const struct {
        const char* name;
        std::vector<std::string> level;
        std::vector<KeyValue> moves;
        BlockCode rests;
        bool solved;
    } cases[] = {
        {"play goes on", {"1" + std::string(22, '>') + "@"}, {keys::Right}, Block1, false},
        {"level solved",
         {"1" + std::string(22, '>') + "a", std::string(23, '.') + "@"},
         {keys::Up, keys::Right},
         4,
         true}, // Block1 on Target1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevelFile({{1, c.level}});
        // makeGame replaces the game and platform of the earlier case. The level file was
        // rewritten just before for this case's level.
        Game& game = makeGame<FirstFlashWatch>(edition16());
        // The cast holds because makeGame<FirstFlashWatch> built platform_ as that type.
        const auto& watch = static_cast<const FirstFlashWatch&>(*platform_);
        // The cell against a cleared cell with only the resting code drawn, on page 1.
        const auto showsBlockAlone = [&](const Screen::Page& shown) {
            // The reference picture is drawn on page 1: a cleared 12x12 cell at column 24 of the
            // top row, with only the resting code's picture. Drawing is then pointed back at page
            // 0, and each pixel of `shown` is compared with it. This overwrites page 1.
            game.screen.setPages(1, 0);
            game.screen.fillBox(cellX(24), 0, cellX(24) + 11, 11, 0);
            drawCodePicture(game.screen, boardLook(game), c.rests, cellX(24), 0);
            game.screen.setPages(0, 0);
            for (int y = 0; y < 12; ++y)
                for (int x = cellX(24); x < cellX(24) + 12; ++x) {
                    const auto i = static_cast<std::size_t>(y * ScreenWidth + x);
                    ASSERT_EQ(shown[i], page(1)[i]) << x << "," << y;
                }
        };
        keys({" "});
        for (const KeyValue& k : c.moves)
            keys({k});
        then([&] {
            // When the push solves the level, the loop has already left, so the check on page 0 is
            // skipped. The flash snapshot is compared after playLevel instead.
            if (c.solved) return; // the next level's intro waits now
            EXPECT_EQ(game.position.board.at(1, 24), c.rests);
            showsBlockAlone(page(0));
        });
        playLevel(1);
        EXPECT_EQ(watch.seen, c.solved);
        if (c.solved) showsBlockAlone(watch.board);
        // seen is cleared so each case's record of screens starts empty.
        seen.clear();
    }
}

// Space with nothing to take back is an ignored key: the pass goes on and the blink counts it.
TEST_F(PlayCommands, UndoWithNothingToTakeBackLetsThePassGoOn) {
    writeLevelFile({{1, TwoBlocks}});
    Game& game = makeGame(edition16());
    std::vector<int> counters;
    // Each note records the blink counter at one cue. The cues come after the intro's space, after
    // the ignored key "q", and after an Undo with nothing to take back.
    const auto note = [&] { counters.push_back(game.session.blinkCounter); };
    keys({" "});
    then(note);
    keys({"q"});
    then(note);
    keys({" "});
    then(note);
    playLevel(1);
    ASSERT_EQ(counters.size(), 3u);
    // The Undo must advance the counter as much as the ignored key did. Adding 500 before % 500
    // keeps each difference between 0 and 499 even when the later count is smaller.
    EXPECT_EQ((counters[2] - counters[1] + 500) % 500, (counters[1] - counters[0] + 500) % 500);
}

} // namespace
} // namespace quadrillo::test
