// The slot dialog: its prompts, the two digits, Esc, a save and a load, and the disk error.
#include "editor_support.h"
#include "files/EditorSlots.h"

#include <filesystem>

namespace quadrillo::test {
namespace {

class SlotDialog : public EditorTest {
  protected:
    // From a fresh editor to the disk cell of the panel, and Space.
    void openDialog() {
        keysToPanel(1, 11);
        keys({keys::Space});
    }
    void typeKeys(const std::string& text) { cues_.type(text); }
    const std::vector<std::string> rows = {"@1a#", "....", "2b=:"};
};

TEST_F(SlotDialog, SaveThenLoadGivesTheBoardBack) {
    Game& game = makeGame(edition16());
    game.position.board = boardFrom(rows);
    game.position.board.set(10, 10, MissingCell);
    const Board saved = game.position.board;
    openDialog();
    then([&] {
        EXPECT_EQ(statusLine(), "Save or load (s/l) ?                    ");
        EXPECT_STREQ(game.waitingScreen, "slot-choice");
    });
    keys({KeyValue("x")}); // not an answer: the question stays
    keys({KeyValue("S")});
    then([&] { EXPECT_EQ(statusLine(), "Select level to save (00-99) ?          "); });
    typeKeys("0q7"); // a letter between the digits is ignored
    then([&] {
        EXPECT_STREQ(game.waitingScreen, "editor");
        EXPECT_EQ(statusLine(), "Construction,  2 blocks,  0% correct    ");
    });
    // Fill the board with floor (from the disk cell up and right to the fill cell), then go
    // back to the disk cell and load the slot.
    keys({keys::PageUp, keys::PageUp, keys::PageUp, keys::PageUp, keys::PageUp, keys::Up,
          keys::Right, keys::Space, KeyValue("y"), keys::Left, keys::Down, keys::Space,
          KeyValue("l")});
    then([&] {
        EXPECT_EQ(game.position.board, Board{});
        EXPECT_EQ(statusLine(), "Select level to load (00-99) ?          ");
    });
    typeKeys("07");
    then([&] {
        EXPECT_EQ(game.position.board, saved);
        // The loaded board is drawn afresh: counts, start cell, cursor back at the top left.
        EXPECT_EQ(statusLine(), "Construction,  2 blocks,  0% correct    ");
        EXPECT_EQ(game.position.player, (Player{1, 1}));
        EXPECT_EQ(game.editor.cursorRow, 1);
        EXPECT_EQ(game.editor.cursorCol, 1);
        placeCursor(5, 5);
        EXPECT_EQ(editorCell(1, 2), onBlack(game.sprites.block1));
    });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
    Board inFile;
    ASSERT_EQ(loadEditorSlot(7, inFile), SlotResult::Done);
    EXPECT_EQ(inFile, saved);
}

TEST_F(SlotDialog, DigitsOverwriteTheEndOfThePrompt) {
    Game& game = makeGame(edition4());
    openDialog();
    keys({KeyValue("l"), KeyValue("4")});
    then([&] { EXPECT_EQ(statusLine(), "Select level to load (00-99)4?          "); });
    keys({KeyValue("2")});
    then([&] { EXPECT_EQ(game.position.board.at(1, 1), MissingCell); });
    EXPECT_EQ(runEditor(), ScreenId::Editor);
    EXPECT_EQ(std::filesystem::file_size(EditorSlotsFileName), 0u);
}

TEST_F(SlotDialog, EscCancelsAtEveryStepWithoutTouchingTheFile) {
    for (const std::string& before : {std::string(), std::string("s"), std::string("s3")}) {
        SCOPED_TRACE("Esc after \"" + before + "\"");
        Game& game = makeGame(edition16());
        game.position.board = boardFrom(rows);
        openDialog();
        typeKeys(before);
        keys({keys::Esc});
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "editor");
            EXPECT_EQ(statusLine(), "Construction,  2 blocks,  0% correct    ");
        });
        EXPECT_EQ(runEditor(), ScreenId::Editor);
        EXPECT_FALSE(std::filesystem::exists(EditorSlotsFileName));
        EXPECT_EQ(game.position.board, boardFrom(rows));
    }
}

TEST_F(SlotDialog, DiskErrorIsShownAndLosesNothing) {
    // A folder in the slot file's place: neither a save nor a load can use it.
    std::filesystem::create_directory(EditorSlotsFileName);
    for (const char* answer : {"s", "l"}) {
        SCOPED_TRACE(answer);
        Game& game = makeGame(edition16());
        game.position.board = boardFrom(rows);
        openDialog();
        keys({KeyValue(answer), KeyValue("1"), KeyValue("2")});
        then([&] {
            EXPECT_EQ(statusLine(), "Disk error in QUADREDT.LEV !            ");
            EXPECT_STREQ(game.waitingScreen, "slot-error");
        });
        keys({KeyValue("z")});
        then([&] {
            EXPECT_STREQ(game.waitingScreen, "editor");
            EXPECT_EQ(statusLine(), "Construction,  2 blocks,  0% correct    ");
            EXPECT_EQ(game.position.board, boardFrom(rows));
            EXPECT_EQ(game.editor.cursorRow, 11); // no rebuild: the cursor stays on the disk cell
        });
        EXPECT_EQ(runEditor(), ScreenId::Editor);
    }
}

} // namespace
} // namespace quadrillo::test
