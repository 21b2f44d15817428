// The level source text: its legend, parsing with clear errors, and printing back unchanged.
#include "files/LevelFile.h"
#include "files/LevelSource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quadrillo {
namespace {

std::string level(int number, const std::vector<std::string>& top, char fill = '#') {
    std::string text = "level " + std::to_string(number) + "\n";
    for (int r = 0; r < PlayRows; ++r)
        text += (r < static_cast<int>(top.size()) ? top[r] : std::string(PlayCols, fill)) + "\n";
    return text;
}

// Codes 0-38 must each print as their own visible character and read back to the same code. Space
// and ';' are kept out because the parser skips leading blanks and treats ';' as the start of a
// comment.
TEST(LevelSourceLegend, EveryCodeHasItsOwnCharacter) {
    std::set<char> used;
    for (int code = 0; code <= 38; ++code) {
        const char ch = codeChar(static_cast<BlockCode>(code));
        ASSERT_NE(ch, '\0') << code;
        EXPECT_TRUE(used.insert(ch).second) << "'" << ch << "' stands for two codes";
        // Starting back at -1, which no code 0-38 equals, shows that charCode really wrote its
        // result.
        BlockCode back = -1;
        ASSERT_TRUE(charCode(ch, back));
        EXPECT_EQ(back, code);
        EXPECT_TRUE(ch > ' ' && ch < 127 && ch != ';') << code;
    }
    // MissingCell has the character '~'. Codes just outside the range, 39 and -1, get '\0', which
    // marks a code that cannot be printed.
    EXPECT_EQ(codeChar(MissingCell), '~');
    EXPECT_EQ(codeChar(39), '\0');
    EXPECT_EQ(codeChar(-1), '\0');
    BlockCode code = 0;
    EXPECT_FALSE(charCode(' ', code));
    EXPECT_FALSE(charCode(';', code));
    // The characters named in the source's own header.
    const std::pair<char, BlockCode> named[] = {
        {'.', Floor},    {'#', Wall},       {'@', Start},     {'1', Block1},
        {'?', BlockAny}, {'a', Target1},    {'*', TargetAny}, {'%', CrumblingFloor},
        {'^', ArrowUp},  {'>', ArrowRight}, {'=', WallAlt},   {'+', HiddenWall}};
    for (const auto& [ch, want] : named) {
        ASSERT_TRUE(charCode(ch, code)) << ch;
        EXPECT_EQ(code, want) << ch;
    }
}

TEST(LevelSourceParse, CommentsBlankLinesAndTwoLevels) {
    const std::string text = "; a comment\n\n   ; an indented comment\r\n" +
                             level(1, {"@.1.a###################", "~" + std::string(23, '.')}) +
                             "\n\n" + level(2, {"@" + std::string(23, '.')}, '=');
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(text, levels, error)) << error.line << ": " << error.message;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[0].line, 4);
    EXPECT_EQ(levels[0].board.at(1, 1), Start);
    EXPECT_EQ(levels[0].board.at(1, 3), Block1);
    EXPECT_EQ(levels[0].board.at(1, 5), Target1);
    EXPECT_EQ(levels[0].board.at(2, 1), MissingCell);
    EXPECT_EQ(levels[0].board.at(16, 24), Wall);
    EXPECT_EQ(levels[1].line, 23);
    EXPECT_EQ(levels[1].board.at(16, 1), WallAlt);
    // A level's notes are the comments directly above its header: a blank line ends them.
    EXPECT_EQ(levels[0].notes, std::vector<std::string>{"an indented comment"});
    EXPECT_TRUE(levels[1].notes.empty());
}

// A note is a "key: value" comment. The key must match in full ("built" does not find "built on"),
// and a missing key gives "". The space after ';' and the blanks around the value are optional.
TEST(LevelSourceParse, NotesAboveALevelAreReadByName) {
    const std::string text =
        "; idea: push it round the corner\n;built on:  arrow \n;   played: 2\n" +
        level(1, {"@.1.a" + std::string(19, '#')});
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(text, levels, error)) << error.line << ": " << error.message;
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].notes.size(), 3u);
    EXPECT_EQ(levelNote(levels[0], "idea"), "push it round the corner");
    EXPECT_EQ(levelNote(levels[0], "built on"), "arrow");
    EXPECT_EQ(levelNote(levels[0], "played"), "2");
    EXPECT_EQ(levelNote(levels[0], "meant for"), "");
    EXPECT_EQ(levelNote(levels[0], "built"), "");
}

TEST(LevelSourceParse, ErrorsNameTheLine) {
    const std::string row(PlayCols, '.');
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"bad character", level(1, {row, row.substr(0, 5) + "!" + row.substr(6)}), 3,
         "column 6: '!' is not in the legend"},
        {"row too short", level(1, {row.substr(1)}), 2, "has 23 characters"},
        {"row too long", level(1, {row, row, row + "."}), 4, "has 25 characters"},
        {"rows missing before the next level", "level 1\n" + row + "\n" + level(2, {}), 3,
         "row 2 of level 1 is missing"},
        {"file ends inside a level", "level 1\n" + row + "\n" + row + "\n", 4,
         "the file ends at row 3 of level 1"},
        {"blank line inside a level", "level 1\n" + row + "\n\n", 3, "row 2 of level 1 is missing"},
        {"missing level", level(1, {}) + level(3, {}), 18, "level 2 is missing"},
        {"level twice", level(1, {}) + level(1, {}), 18, "appears a second time"},
        {"not starting at 1", level(2, {}), 1, "level 1 is missing"},
        {"level beyond 100", level(101, {}), 1, "outside 1-100"},
        {"text that is not a header", "; fine\nlevle 1\n", 2, "expected a level header"},
        {"header with trailing words", "level 1 first\n", 1, "expected a level header"},
        {"nothing at all", "; only a comment\n", 0, "holds no level"},
        {"control byte", level(1, {std::string(23, '.') + '\x01'}), 2,
         "the byte 1 is not in the legend"},
        {"solution before any level", "solution rr\n" + level(1, {}), 1,
         "belongs after a level's rows"},
        {"two solutions for one level", level(1, {}) + "solution r\nsolution l\n", 19,
         "belongs after a level's rows, once"},
        {"solution with a capital letter", level(1, {}) + "solution rrUl\n", 18,
         "solution of level 1, step 3: 'U' is not one of u d l r"},
        {"solution with a blank inside", level(1, {}) + "solution rr ll\n", 18, "step 3: ' '"},
        {"solution inside the rows", "level 1\n" + row + "\nsolution r\n", 3,
         "row 2 of level 1 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SourceLevel> levels;
        SourceError error;
        EXPECT_FALSE(parseLevelSource(c.text, levels, error));
        // A failed parse must hand back no levels at all, not the ones it read before the error.
        EXPECT_TRUE(levels.empty());
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
}

// The 40 characters repeat across the 384 cells in reading order, so every character of the
// string, '~' included, appears in level 1.
TEST(LevelSourcePrint, SourceThroughColumnRecordsPrintsBackUnchanged) {
    // Every character of the legend, in a canonical text as the tool prints it.
    const std::string legend = ".123ABCDEFGHIJKLMNOP?abc*#xy@%z=:+^v<>o~";
    std::vector<std::string> rows;
    for (int r = 0; r < PlayRows; ++r) {
        std::string row;
        for (int c = 0; c < PlayCols; ++c)
            row += legend[static_cast<std::size_t>(r * PlayCols + c) % legend.size()];
        rows.push_back(row);
    }
    const std::string text = level(1, rows) + "\n" + level(2, {"@"});
    std::vector<SourceLevel> levels;
    SourceError error;
    // The first text must fail because level 2's only given row is one character long. The
    // canonical text pads that row to 24 floors, and it is parsed into the same vector.
    ASSERT_FALSE(parseLevelSource(text, levels, error)); // "@" alone is one character
    const std::string canonical = level(1, rows) + "\n" + level(2, {"@" + std::string(23, '.')});
    ASSERT_TRUE(parseLevelSource(canonical, levels, error)) << error.message;

    std::string printed;
    for (const SourceLevel& l : levels) {
        Board viaFile;
        for (int c = 1; c <= PlayCols; ++c)
            decodeColumn(encodeColumn(l.board, c, LevelFileOffset), c, LevelFileOffset, viaFile);
        // Printed levels are separated by one blank line, as in the canonical text.
        if (!printed.empty()) printed += "\n";
        ASSERT_TRUE(printLevel(l.number, viaFile, printed, error)) << error.message;
    }
    EXPECT_EQ(printed, canonical);
}

TEST(LevelSourceSolution, ReadAfterTheRowsAndPrintedBack) {
    const std::string text = level(1, {"@1a" + std::string(21, '.')}) + "solution rr\n\n" +
                             level(2, {"@" + std::string(23, '.')}) + "\n; a comment\n" +
                             level(3, {"@2b" + std::string(21, '.')}) + "  solution  rrlu  \n";
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(text, levels, error)) << error.line << ": " << error.message;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].solution, "rr");
    EXPECT_EQ(levels[0].solutionLine, 18);
    // A level without a solution line is still a level.
    EXPECT_EQ(levels[1].solution, "");
    // A solutionLine of 0 marks a level that has no solution line.
    EXPECT_EQ(levels[1].solutionLine, 0);
    EXPECT_EQ(levels[2].solution, "rrlu");

    std::string printed;
    for (const SourceLevel& l : levels) {
        if (!printed.empty()) printed += "\n";
        ASSERT_TRUE(printLevel(l.number, l.board, printed, error, l.solution)) << error.message;
    }
    // Printing back puts each solution right after its level's rows with single spaces. It drops
    // the comment and the extra blank line before level 3.
    EXPECT_EQ(printed, level(1, {"@1a" + std::string(21, '.')}) + "solution rr\n\n" +
                           level(2, {"@" + std::string(23, '.')}) + "\n" +
                           level(3, {"@2b" + std::string(21, '.')}) + "solution rrlu\n");

    // out starts as "kept" to show that a refused print appends nothing. The 'x' in "rrx" is step
    // 3, counted from 1.
    std::string out = "kept";
    EXPECT_FALSE(printLevel(4, levels[0].board, out, error, "rrx"));
    EXPECT_EQ(out, "kept");
    EXPECT_NE(error.message.find("'x' at step 3"), std::string::npos) << error.message;
}

// Code 77 has no character in the legend, so the level cannot be printed. The message names the
// level, row, column and code, and out is left as it was.
TEST(LevelSourcePrint, CodeWithoutACharacterIsRefused) {
    Board board;
    board.set(4, 9, 77);
    std::string out = "kept";
    SourceError error;
    EXPECT_FALSE(printLevel(5, board, out, error));
    EXPECT_EQ(out, "kept");
    EXPECT_NE(error.message.find("level 5, row 4, column 9 holds code 77"), std::string::npos)
        << error.message;
}

} // namespace
} // namespace quadrillo
