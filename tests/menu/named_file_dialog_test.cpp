// The named-file dialogs of the menu: drive, name entry, saving, loading and the disk error.
#include "files/NamedFiles.h"
#include "menu_support.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

namespace quadrillo::test {
namespace {

namespace fs = std::filesystem;
using NamedFileDialog = MenuTest;

// Fills every play cell with a code from (r + 2c) mod 38, so row 2, column 3 gets 8 and
// neighbouring cells differ; cells (1,1) and (16,24) are then set to MissingCell so those cells
// are carried through the round trip too.
Board sampleBoard() {
    Board b;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            b.set(r, c, static_cast<BlockCode>((r + 2 * c) % 38));
    b.set(1, 1, MissingCell);
    b.set(16, 24, MissingCell);
    return b;
}

TEST_F(NamedFileDialog, BoardSavedAndLoadedBackIsIdentical) {
    // Each edition runs the whole save-and-load round trip with its own Driver.
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        const Board saved = sampleBoard();
        d.game.position.board = saved;
        d.key("s").then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "named-file");
            EXPECT_EQ(d.text(18, 23, 16), "Enter drive     ");
            EXPECT_EQ(d.text(19, 23, 16), "X=default ?     ");
        });
        // Lower-case a picks drive A here; the load below uses upper-case A and reaches the same
        // file.
        d.key("a").then([&] { EXPECT_EQ(d.text(18, 23, 16), "Enter name ?    "); });
        // The typed name shows behind the drive prefix "a:", which takes two of the line's places.
        d.type("Level1").then([&] { EXPECT_EQ(d.text(19, 23, 16), "a:Level1        "); });
        d.key(keys::Enter).then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            EXPECT_EQ(d.text(18, 23, 16), " B)egin game    "); // no message of success
            // Drive A is the folder drive-a below the working directory, and .QDR is added to the
            // typed name.
            EXPECT_TRUE(fs::exists("drive-a/Level1.QDR"));
            // Emptying the board makes the load's result visible: only a successful read can bring
            // back the saved cells.
            d.game.position.board = Board{};
        });
        d.key("L").then([&] { EXPECT_EQ(d.text(18, 23, 16), "Enter drive     "); });
        d.key("A").then([&] { EXPECT_EQ(d.text(18, 23, 16), "Enter naam ?    "); });
        d.type("Level1").key(keys::Enter).then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            EXPECT_EQ(d.game.position.board, saved);
        });
        d.run(ScreenId::MainMenu);
        // Removes the saved file so the next edition starts with no drive-a.
        fs::remove_all("drive-a");
    }
}

TEST_F(NamedFileDialog, DriveAndNameEntryRules) {
    Driver d(edition16());
    // Only A-D and X choose a drive.
    d.key("s").key("e").key("1").key(keys::Enter).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "named-file");
        EXPECT_EQ(d.text(18, 23, 16), "Enter drive     ");
    });
    // Eight characters end the name without Enter; other characters are ignored.
    d.key("X").type("AB-CD.EF").key(keys::Space).type("GH").type("IJ").then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "menu");
        EXPECT_TRUE(fs::exists("ABCDEFGH.QDR"));
        EXPECT_FALSE(fs::exists("ABCDEFGHI.QDR"));
    });
    // Taking back the drive prefix gives its two places to the name.
    d.key("s")
        .key("b")
        .key(keys::Backspace)
        .key(keys::Backspace)
        .type("Q")
        .key(keys::Backspace)
        .type("abcdefghij")
        .then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            // After both backspaces erase "b:", ten letters fit, eight plus the two freed places,
            // and with no prefix the file lands in the working directory, not drive-b; the Q shows
            // that backspace also erases name letters.
            EXPECT_TRUE(fs::exists("abcdefghij.QDR"));
        });
    // Enter with no name typed uses the bare extension, on the drive chosen.
    d.key("s").key("B").key(keys::Enter).key("s").key("x").key(keys::Enter).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "menu");
        EXPECT_TRUE(fs::is_regular_file("drive-b/.QDR"));
        EXPECT_TRUE(fs::is_regular_file(".QDR"));
    });
    // Esc leaves at either question without writing anything.
    d.key("s").key(keys::Esc).key("s").key("c").type("NEVER").key(keys::Esc).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "menu");
        EXPECT_FALSE(fs::exists("drive-c/NEVER.QDR"));
    });
    // The keys and checks above are queued; run plays them in order, starting from the main menu.
    d.run(ScreenId::MainMenu);
}

TEST_F(NamedFileDialog, MissingFileRetryThenAbortLeavesTheBoard) {
    for (const Edition* edition : {&edition16(), &edition4()}) {
        Driver d(*edition);
        const Board before = sampleBoard();
        d.game.position.board = before;
        const bool four = edition->fourColour();
        auto showsDiskError = [&] {
            EXPECT_STREQ(d.game.waitingScreen, "disk-error");
            EXPECT_EQ(d.text(18, 23, 16), "Disk error !    ");
            // The two editions word the answers differently, with retry and abort in lower case
            // only in the four-colour one.
            EXPECT_EQ(d.text(19, 23, 16), four ? "Enter = retry   " : "Enter = Retry   ");
            EXPECT_EQ(d.text(20, 23, 16), four ? "Esc = abort     " : "Esc = Abort     ");
        };
        d.key("l").key("x").type("NOPE").key(keys::Enter).then(showsDiskError);
        d.key(keys::Enter).then(showsDiskError); // Retry fails again while the file is missing
        // y and Space are no answers, so the error screen stays; only Enter retries and Esc
        // aborts.
        d.key("y").key(keys::Space).then(showsDiskError);
        d.key(keys::Esc).then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            // An aborted load leaves the board as it was.
            EXPECT_EQ(d.game.position.board, before);
        });
        // Retry finds the file once it is there.
        d.key("l").key("x").type("LATE").key(keys::Enter).then([&] {
            showsDiskError();
            // The file is written while the error screen waits, so the Enter that follows retries
            // and finds it; only the four-colour file carries a tag line.
            std::string tag = "LATE TAG";
            std::ofstream("LATE.QDR", std::ios::binary)
                << namedFileText(Board{}, four ? &tag : nullptr);
        });
        d.key(keys::Enter).then([&] {
            EXPECT_STREQ(d.game.waitingScreen, "menu");
            EXPECT_EQ(d.game.position.board, Board{});
            // A file without a tag leaves the sixteen-colour edition's tag at eight spaces.
            EXPECT_EQ(d.game.menu.fileTag, four ? "LATE TAG" : "        ");
        });
        d.run(ScreenId::MainMenu);
        fs::remove("LATE.QDR");
    }
}

TEST_F(NamedFileDialog, FourColourEditionFailsOnTheTagLineOfASixteenColourFile) {
    const Board inFile = sampleBoard();
    // Written with no tag line, as the sixteen-colour edition stores it.
    std::ofstream("SIXTEEN.QDR", std::ios::binary) << namedFileText(inFile, nullptr);
    Driver d(edition4());
    d.key("l").key("x").type("SIXTEEN").key(keys::Enter).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "disk-error");
    });
    d.key(keys::Esc).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "menu");
        // Cells read before the failed tag line stay on the board, while the tag keeps its blank
        // of eight spaces.
        EXPECT_EQ(d.game.position.board, inFile); // the numbers read stay
        EXPECT_EQ(d.game.menu.fileTag, "        ");
    });
    d.run(ScreenId::MainMenu);
}

TEST_F(NamedFileDialog, LineThatIsNoNumberIsADiskError) {
    std::string text = namedFileText(Board{}, nullptr);
    // Swaps the first character for "x1", so the file's first line no longer starts with a number.
    text.replace(0, 1, "x1"); // the first line
    std::ofstream("BROKEN.QDR", std::ios::binary) << text;
    Driver d(edition16());
    const Board before = sampleBoard();
    d.game.position.board = before;
    ::testing::internal::CaptureStderr();
    d.key("l").key("x").type("BROKEN").key(keys::Enter).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "disk-error");
    });
    // The failure comes on the first line, so the board keeps what it held before the load.
    d.key(keys::Esc).then([&] { EXPECT_EQ(d.game.position.board, before); });
    d.run(ScreenId::MainMenu);
    // The screen keeps the game's own words; a terminal learns which file failed and why.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::StartsWith("quadrillo: "));
    EXPECT_THAT(said, ::testing::HasSubstr("BROKEN.QDR"));
}

TEST_F(NamedFileDialog, SaveThatTheSystemRefusesIsADiskError) {
    // A folder under the file's name makes the write fail however often it is retried.
    fs::create_directory("TAKEN.QDR"); // a folder stands where the file would go
    Driver d(edition16());
    ::testing::internal::CaptureStderr();
    d.key("s").key("x").type("TAKEN").key(keys::Enter).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "disk-error");
    });
    d.key(keys::Enter).then([&] { EXPECT_STREQ(d.game.waitingScreen, "disk-error"); });
    d.key(keys::Esc).then([&] {
        EXPECT_STREQ(d.game.waitingScreen, "menu");
        EXPECT_TRUE(fs::is_directory("TAKEN.QDR"));
        // The folder is untouched, and no ".part" file is left behind by the failed attempts.
        EXPECT_FALSE(fs::exists("TAKEN.QDR.part"));
    });
    d.run(ScreenId::MainMenu);
    // Once for the save and once for its retry, each line naming the file.
    std::istringstream said(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);)
        lines.push_back(line);
    // Two attempts, the save and its one retry, each write exactly one line; Esc adds none.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ::testing::StartsWith("quadrillo: "));
        EXPECT_THAT(line, ::testing::HasSubstr("TAKEN.QDR"));
    }
}

} // namespace
} // namespace quadrillo::test
