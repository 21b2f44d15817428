// quadrillo-solve on each kind of file: the lines it prints and its exit status.
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "files/NamedFiles.h"
#include "files/RecordFile.h"
#include "tests/support/ScratchFolder.h"

#include "boards.h"
#include "tests/support/Posix.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace quadrillo::test {
namespace {

// Its only answer, rrrr, is four moves that are all pushes, which is why SolvedLine expects moves
// 4 and pushes 4.
const Board Solvable = boardOf({WallRow, "#@1...a#"});           // rrrr
const Board Unsolvable = boardOf({WallRow, "#1...#", "#..@a#"}); // a block in a corner
// With no start cell, the tool reports this board as "invalid no start cell" rather than as
// unsolvable.
const Board NoStart = boardOf({WallRow, "#.1.a#"});

struct Output {
    std::string out;
    int status = -1;
};

// Standard error is thrown away, so out holds only what the tool prints to standard output.
Output solve(const std::string& args) {
    const std::string command =
        std::string(QUADRILLO_BINARY_DIR) + "/bin/quadrillo-solve " + args + " 2>/dev/null";
    Output run;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If popen fails, status stays -1, so any expected exit code fails the case.
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in pieces, but they are appended in order, so out is
    // still the whole output.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.out += buffer.data();
    const int raw = ::pclose(pipe);
    // A child killed by a signal did not exit, so it gets -1, which no case expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Boards as blocks of a record file: block n at records 24n + 1 to 24n + 24.
void writeRecordFile(const std::filesystem::path& path, const std::vector<Board>& blocks,
                     int firstBlock) {
    // Block numbers start at firstBlock, so quadredt.lev, written from block 0, holds Unsolvable
    // as level 0 and Solvable as level 1.
    RecordFile file;
    ASSERT_EQ(file.open(path.string(), RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (int c = 1; c <= PlayCols; ++c)
            ASSERT_EQ(file.write(blockRecord(firstBlock + static_cast<int>(i), c),
                                 encodeColumn(blocks[i], c, LevelFileOffset)),
                      IoStatus::Ok);
    file.close();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SolveCommand : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        QUADRILLO_POSIX_ONLY("runs the tools through a POSIX shell; under wine the e2e scripts "
                             "and the runner test run them");
#endif
        dir_ = makeScratchFolder("solve");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
    }
    std::string at(const std::string& name) const {
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

// This is a regex: node counts and times vary from run to run, so they match any digits. Only the
// capital N is replaced.
const std::string SolvedLine =
    "level N solved moves 4 pushes 4 nodes [0-9]+ ms [0-9]+ solution rrrr";

std::string solvedLine(int n) {
    return std::regex_replace(SolvedLine, std::regex("N"), std::to_string(n));
}

TEST_F(SolveCommand, EachFileKindGivesOneLinePerLevel) {
    std::string source;
    SourceError error;
    std::string text;
    for (int n = 1; n <= 3; ++n) {
        text.clear();
        // The text file gets the same three boards in the same order as QUADR0.LEV, so both files
        // give the same lines.
        ASSERT_TRUE(
            printLevel(n, std::vector<Board>{Solvable, Unsolvable, NoStart}[n - 1], text, error));
        source += text;
    }
    writeText(at("levels.txt"), source);
    writeRecordFile(at("QUADR0.LEV"), {Solvable, Unsolvable, NoStart}, 1);
    writeRecordFile(at("quadredt.lev"), {Unsolvable, Solvable}, 0);
    // A named file holds a single board, which the tool reports as level 1.
    writeText(at("BOARD.QDR"), namedFileText(Solvable, nullptr));

    // The status is 0 only when every level asked for is solved, and 1 when any is unsolvable or
    // invalid. For example, "QUADR0.LEV 3 1" prints level 3 then level 1, in the order given, and
    // exits 1.
    const std::string every = solvedLine(1) + "\nlevel 2 unsolvable nodes [0-9]+ ms [0-9]+\n"
                                              "level 3 invalid no start cell\n";
    struct Case {
        std::string args;
        std::string lines; // a pattern for the whole output
        int status;
    } const cases[] = {
        {at("levels.txt"), every, 1},
        {"--jobs 2 " + at("levels.txt"), every, 1},
        {"--optimal " + at("levels.txt") + " 1", solvedLine(1) + "\n", 0},
        {at("QUADR0.LEV"), every, 1},
        {at("QUADR0.LEV") + " 3 1", "level 3 invalid no start cell\n" + solvedLine(1) + "\n", 1},
        {at("quadredt.lev") + " 1", solvedLine(1) + "\n", 0},
        {at("quadredt.lev") + " 0 1",
         "level 0 unsolvable nodes [0-9]+ ms [0-9]+\n" + solvedLine(1) + "\n", 1},
        {"--time-limit 5 --max-memory 64 " + at("BOARD.QDR"), solvedLine(1) + "\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Output run = solve(c.args);
        // regex_match must cover the whole output, so an extra line, a missing line or a line out
        // of order fails the case.
        EXPECT_TRUE(std::regex_match(run.out, std::regex(c.lines))) << run.out;
        EXPECT_EQ(run.status, c.status);
    }
}

TEST_F(SolveCommand, BadArgumentsAndUnreadableFilesExitWithTwo) {
    writeRecordFile(at("QUADR0.LEV"), {Solvable}, 1);
    writeText(at("broken.txt"), "level 1\n####\n");
    writeText(at("SHORT.QDR"), "0\n25\n");
    // Every case exits with 2 and prints nothing at all. This holds even when the file has good
    // levels, as with level 0 or 101 in QUADR0.LEV or level 2 of broken.txt.
    for (const std::string& args : std::vector<std::string>{
             "", "--jobs", "--jobs 0 " + at("QUADR0.LEV"), "--time-limit soon " + at("QUADR0.LEV"),
             "--max-memory -5 " + at("QUADR0.LEV"), "--fast " + at("QUADR0.LEV"),
             at("QUADR0.LEV") + " 0", at("QUADR0.LEV") + " 101", at("QUADR0.LEV") + " one",
             at("NOTHERE.LEV"), at("broken.txt"), at("broken.txt") + " 2", at("SHORT.QDR")}) {
        SCOPED_TRACE(args);
        const Output run = solve(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace quadrillo::test
