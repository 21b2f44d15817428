// Named level files: the text format, the tag line, drive folders, failed saves and loads.
#include "files/NamedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quadrillo {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, which is the data folder.
class NamedFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the six X characters in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/quadrillo-named-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // The working folder becomes the fresh folder, so the relative paths the tests use
        // ("./LEVEL1.QDR", "drive-a/...") all land inside it.
        folder_ = pattern;
        old_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        // The old working folder is restored before the removal, so the process does not go on
        // inside a deleted folder.
        fs::current_path(old_);
        fs::remove_all(folder_);
    }

    static std::string read(const fs::path& path) {
        // Binary mode keeps each CR byte, which the line-ending checks count.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next line of a test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A board that uses every kind of value a file must carry, -40 and the extremes included.
    static Board sampleBoard() {
        // Each play cell gets (r*7 + c*3) % 39, a code from 0 to 38; for example r=1, c=2 gives
        // 13. Four cells are then overwritten with Wall, MissingCell and the two 16-bit extremes.
        Board b;
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                b.set(r, c, static_cast<BlockCode>((r * 7 + c * 3) % 39));
        b.set(1, 1, Wall);
        b.set(16, 24, MissingCell);
        b.set(2, 1, -32768);
        b.set(3, 1, 32767);
        return b;
    }

    fs::path folder_, old_;
};

TEST_F(NamedFiles, DriveLettersChooseTheFolder) {
    struct Case {
        const char* fileSpec;
        const char* path;
    } cases[] = {
        {"LEVEL1", "./LEVEL1.QDR"},
        {"A:LEVEL1", "drive-a/LEVEL1.QDR"},
        {"b:x9", "drive-b/x9.QDR"},
        {"D:", "drive-d/.QDR"},
        {"", "./.QDR"},
        {"C", "./C.QDR"}, // the colon was taken back
    };
    // A drive letter in either case picks the folder drive-<lowercase letter>. Without a colon the
    // name stays in the current folder. Even an empty name gets the .QDR extension.
    for (const Case& c : cases)
        EXPECT_EQ(namedFilePlace(c.fileSpec).path(), fs::path(c.path)) << c.fileSpec;
}

TEST_F(NamedFiles, TextIsOneDecimalLinePerCellColumnByColumnWithCrLf) {
    Board b;
    b.set(1, 1, Wall);
    b.set(2, 1, MissingCell);
    b.set(1, 2, Block1);
    const std::string text = namedFileText(b, nullptr);
    EXPECT_EQ(text.substr(0, 12), "25\r\n-40\r\n0\r\n");
    // Row 1 of column 2 is the 17th line.
    std::size_t at = 0;
    for (int line = 1; line < 17; ++line)
        at = text.find("\r\n", at) + 2;
    EXPECT_EQ(text.substr(at, 3), "1\r\n");
    // Equal counts of LF and CR, each NamedFileCells, mean every line ends in CRLF and no tag line
    // is written when the tag is null.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), NamedFileCells);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), NamedFileCells);

    const std::string tagged = namedFileText(b, nullptr) + "\"AAAAAAAA\"\r\n";
    const std::string spaces(8, ' ');
    // A tag of eight blanks is still written: it becomes the quoted line after the cells.
    EXPECT_EQ(namedFileText(b, &spaces), tagged);
}

TEST_F(NamedFiles, SavedBoardLoadsBackIdentical) {
    // The round trip runs once without a tag and once with one. Saving under "B:" and loading
    // under "b:" also checks that the drive letter's case does not matter.
    for (bool tagged : {false, true}) {
        const Board saved = sampleBoard();
        std::string tag = "Tag 1234";
        std::string error;
        ASSERT_TRUE(saveNamedFile(namedFilePlace("B:ROUND"), saved, tagged ? &tag : nullptr, error))
            << error;
        Board loaded;
        // readTag starts as eight blanks, so the untagged case can check that the load leaves it
        // alone.
        std::string readTag(8, ' ');
        NamedFileLoader loader(namedFilePlace("b:ROUND"), tagged);
        ASSERT_TRUE(loader.load(loaded, readTag, error)) << error;
        EXPECT_EQ(loaded, saved);
        EXPECT_EQ(readTag, tagged ? tag : std::string(8, ' '));
        // No ".part" temporary may remain once the save has returned.
        EXPECT_FALSE(fs::exists("drive-b/ROUND.QDR.part"));
    }
}

TEST_F(NamedFiles, CellLines) {
    struct Case {
        const char* line;
        bool ok;
        int value;
    } cases[] = {
        {"25", true, 25},         {"-40", true, -40},
        {"0", true, 0},           {"32767", true, 32767},
        {"-32768", true, -32768}, {" 7 ", true, 7},
        {"+3", true, 3},          {"007", true, 7},
        {"", false, 0},           {" ", false, 0},
        {"-", false, 0},          {"32768", false, 0},
        {"-32769", false, 0},     {"99999999999999999999", false, 0},
        {"2.5", false, 0},        {"1e3", false, 0},
        {"12x", false, 0},        {"abc", false, 0},
        {"1 2", false, 0},        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        // The code starts at 99, so a failed parse can be seen to leave it untouched.
        BlockCode code = 99;
        EXPECT_EQ(parseCellLine(c.line, code), c.ok) << '"' << c.line << '"';
        // Blanks around the number, a plus sign and leading zeros are accepted. An empty line, a
        // lone sign, anything outside -32768..32767, a fraction, an exponent, trailing text, an
        // inner blank and a doubled sign are all refused.
        EXPECT_EQ(code, c.ok ? c.value : 99) << '"' << c.line << '"';
    }
}

TEST_F(NamedFiles, TagLines) {
    struct Case {
        std::string line;
        bool ok;
        std::string tag;
    } cases[] = {
        {"\"AAAAAAAA\"", true, "        "},
        {encodeFileTag("LEVELSET"), true, "LEVELSET"},
        {"\"AAAAAAA\"", false, "old tag!"},  // seven characters
        {"\"AAAA AAA\"", false, "old tag!"}, // a blank lies below the offset
        {"", false, "old tag!"},
        {"\"" + std::string(8, '\xff') + "\"", true,
         std::string(8, static_cast<char>(255 - FileTagOffset))},
    };
    for (const Case& c : cases) {
        // The old tag lets each failing case show that a rejected line changes nothing.
        std::string tag = "old tag!";
        EXPECT_EQ(decodeFileTag(c.line, tag), c.ok) << c.line;
        // The 0xff case shows that each character is read as unsigned, so 255 minus FileTagOffset
        // comes out rather than a negative value.
        EXPECT_EQ(tag, c.tag) << c.line;
    }
}

TEST_F(NamedFiles, MissingFileFailsUntilItIsThere) {
    Board board = sampleBoard();
    const Board before = board;
    std::string tag(8, ' '), error;
    // The same loader is kept across all three loads, so a later call can succeed once the file
    // appears.
    NamedFileLoader loader(namedFilePlace("A:NOPE"), false);
    EXPECT_FALSE(loader.load(board, tag, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(loader.load(board, tag, error)); // Retry while still missing
    EXPECT_EQ(board, before);
    EXPECT_TRUE(fs::is_directory("drive-a")); // made on first use

    Board other;
    other.set(5, 5, Block3);
    write("drive-a/NOPE.QDR", namedFileText(other, nullptr));
    EXPECT_TRUE(loader.load(board, tag, error)) << error;
    EXPECT_EQ(board, other);
}

// A load from a path a tool was given only reads: no folder on the way is made.
TEST_F(NamedFiles, ALoadOutsideTheDrivesMakesNoFolder) {
    Board board;
    std::string tag, error;
    // The place is built directly from a folder and a name, not through namedFilePlace, so no
    // drive folder applies.
    NamedFileLoader loader(NamedFilePlace{"made/deep", "X.QDR"}, false);
    EXPECT_FALSE(loader.load(board, tag, error));
    EXPECT_FALSE(fs::exists("made"));
}

TEST_F(NamedFiles, BadOrShortFileFailsAtTheLineAndRetryGoesOnFromThere) {
    const Board fromFile = sampleBoard();
    std::string text = namedFileText(fromFile, nullptr);
    // Line 101 (column 7, row 5) becomes something that is no 16-bit number.
    std::size_t at = 0;
    for (int line = 1; line < 101; ++line)
        at = text.find("\r\n", at) + 2;
    std::string bad = text;
    // Only the number is replaced; its CRLF stays, so the line count is unchanged.
    bad.replace(at, text.find("\r\n", at) - at, "70000");
    write("BAD.QDR", bad);

    Board board;
    // Walls everywhere show which cells the failed load did write: cells are stored in the board
    // as they are read.
    board.fill(Wall);
    std::string tag(8, ' '), error;
    NamedFileLoader loader(namedFilePlace("BAD"), false);
    EXPECT_FALSE(loader.load(board, tag, error));
    EXPECT_NE(error.find("line 101"), std::string::npos) << error;
    EXPECT_EQ(loader.cellsRead(), 100);
    EXPECT_EQ(board.at(4, 7), fromFile.at(4, 7)); // cell 100 was read
    EXPECT_EQ(board.at(5, 7), Wall);              // cell 101 was not
    EXPECT_EQ(board.at(16, 24), Wall);

    write("BAD.QDR", text.substr(0, at)); // now it ends before line 101
    EXPECT_FALSE(loader.load(board, tag, error));
    EXPECT_EQ(loader.cellsRead(), 100);

    write("BAD.QDR", text);
    // Given the whole file, the same loader now completes the board.
    EXPECT_TRUE(loader.load(board, tag, error)) << error;
    EXPECT_EQ(board, fromFile);
}

TEST_F(NamedFiles, TagLineBetweenEditions) {
    const Board fromFile = sampleBoard();
    const std::string tag = "ABCDEFGH";
    write("PLAIN.QDR", namedFileText(fromFile, nullptr));
    write("TAGGED.QDR", namedFileText(fromFile, &tag));
    std::string error;

    // The four-colour edition reads a 16-colour file's numbers, then misses the tag line.
    Board board;
    std::string fileTag(8, ' ');
    NamedFileLoader four(namedFilePlace("PLAIN"), true);
    // This load fails only at the missing tag line, yet every cell has already reached the board,
    // and the tag keeps its blanks.
    EXPECT_FALSE(four.load(board, fileTag, error));
    EXPECT_NE(error.find("tag"), std::string::npos) << error;
    EXPECT_EQ(board, fromFile);
    EXPECT_EQ(fileTag, std::string(8, ' '));

    // The 16-colour edition reads a four-colour file and leaves its tag line alone.
    Board board16;
    NamedFileLoader sixteen(namedFilePlace("TAGGED"), false);
    EXPECT_TRUE(sixteen.load(board16, fileTag, error)) << error;
    EXPECT_EQ(board16, fromFile);
    EXPECT_EQ(fileTag, std::string(8, ' '));

    // A file saved on a system without CR reads the same.
    std::string lf = namedFileText(fromFile, &tag);
    // Removing every CR leaves LF-only lines; cells and the tag must still read the same.
    std::erase(lf, '\r');
    write("LF.QDR", lf);
    Board boardLf;
    NamedFileLoader lfLoader(namedFilePlace("LF"), true);
    EXPECT_TRUE(lfLoader.load(boardLf, fileTag, error)) << error;
    EXPECT_EQ(boardLf, fromFile);
    EXPECT_EQ(fileTag, tag);
}

TEST_F(NamedFiles, WhatIsNoBoardFileFailsWithoutHoldingTheGameUp) {
    const std::string board = namedFileText(sampleBoard(), nullptr);
    std::size_t cut = 0;
    for (int line = 0; line < NamedFileCells - 1; ++line)
        cut = board.find("\r\n", cut) + 2;
    write("SHORT.QDR", board.substr(0, cut)); // 383 lines
    write("EMPTY.QDR", "");
    // The 3 MiB of blanks contain no line end at all.
    write("HUGE.QDR", std::string(3 << 20, ' ')); // one endless blank line
    fs::create_directory("FOLDER.QDR");
    fs::create_symlink("/dev/zero", "ZERO.QDR");
    ASSERT_EQ(::mkfifo("PIPE.QDR", 0644), 0);
    // Every load must return false with a message. A load that waited on the pipe or kept reading
    // /dev/zero would stall here instead of returning.
    for (const char* name : {"SHORT", "EMPTY", "HUGE", "FOLDER", "ZERO", "PIPE"}) {
        Board loaded;
        std::string tag(8, ' '), error;
        NamedFileLoader loader(namedFilePlace(name), false);
        EXPECT_FALSE(loader.load(loaded, tag, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST_F(NamedFiles, NamesThatHoldNoFileCannotBeSaved) {
    std::string error;
    // A folder stands where the file belongs.
    fs::create_directory("DIR.QDR");
    EXPECT_FALSE(saveNamedFile(namedFilePlace("DIR"), sampleBoard(), nullptr, error));
    // The error must say "not a file", so the player learns why the save was refused.
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;

    // A drive whose folder cannot be made.
    write("drive-c", "not a folder");
    EXPECT_FALSE(saveNamedFile(namedFilePlace("C:LEVEL"), sampleBoard(), nullptr, error));
}

TEST_F(NamedFiles, NamesMatchWhateverTheirCase) {
    write("level1.QDR", namedFileText(Board{}, nullptr));
    const Board board = sampleBoard();
    std::string error;
    // On a case-sensitive file system this shows that the existing lowercase file is matched: the
    // save overwrites level1.QDR.
    ASSERT_TRUE(saveNamedFile(namedFilePlace("LEVEL1"), board, nullptr, error)) << error;
    EXPECT_FALSE(fs::exists("LEVEL1.QDR")); // the existing file was replaced, not joined
    EXPECT_EQ(read("level1.QDR"), namedFileText(board, nullptr));

    Board loaded;
    std::string tag(8, ' ');
    // A third spelling of the name still finds the same file.
    NamedFileLoader loader(namedFilePlace("Level1"), false);
    EXPECT_TRUE(loader.load(loaded, tag, error)) << error;
    EXPECT_EQ(loaded, board);
}

} // namespace
} // namespace quadrillo
