// The level tool end to end: source to level file and back, its error messages and exit codes.
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quadrillo {
namespace {

const std::string Tool = QUADRILLO_BINARY_DIR "/bin/quadrillo-levels";
const std::string LevelSourcePath = QUADRILLO_SOURCE_DIR "/data/levels.txt";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The source as the tool prints it: no comments, no blank lines before the first level.
std::string withoutComments(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == ';') continue;
        if (out.empty() && line.empty()) continue;
        out += line + "\n";
    }
    return out;
}

std::string plainLevel(int number, char fill = '.') {
    std::string text = "level " + std::to_string(number) + "\n@" + std::string(23, fill) + "\n";
    for (int r = 2; r <= PlayRows; ++r)
        text += std::string(PlayCols, fill) + "\n";
    return text;
}

class LevelsTool : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test::makeScratchFolder("levels"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    struct Run {
        int status = -1;
        std::string out, err;
    };
    Run run(const std::string& args) const {
        const std::filesystem::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string command =
            "'" + Tool + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Run r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }
    std::string at(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(LevelsTool, BuiltInSourceCompilesAndPrintsBackUnchanged) {
    const std::string lev = at("QUADR0.LEV");
    const Run compiled = run("compile '" + LevelSourcePath + "' '" + lev + "'");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(compiled.err, "");

    const Run printed = run("print '" + lev + "'");
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, withoutComments(readFile(LevelSourcePath)));

    // Level 0's records are plain floor, then one block per level.
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(readFile(LevelSourcePath), levels, error));
    const std::string bytes = readFile(lev);
    ASSERT_EQ(bytes.size(), 384u * (levels.size() + 1));
    EXPECT_EQ(bytes.substr(0, 384), std::string(384, '('));

    // The printed text compiles to the very same file.
    writeFile(dir_ / "printed.txt", printed.out);
    ASSERT_EQ(run("compile '" + at("printed.txt") + "' '" + at("AGAIN.LEV") + "'").status, 0);
    EXPECT_EQ(readFile(dir_ / "AGAIN.LEV"), bytes);
}

TEST_F(LevelsTool, PrintsOneLevel) {
    writeFile(dir_ / "two.txt", plainLevel(1) + "\n" + plainLevel(2, '%'));
    ASSERT_EQ(run("compile '" + at("two.txt") + "' '" + at("TWO.LEV") + "'").status, 0);
    const Run printed = run("print '" + at("TWO.LEV") + "' 2");
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, plainLevel(2, '%'));
}

TEST_F(LevelsTool, BadSourcesGiveTheLineAndStatusOne) {
    const std::string row(PlayCols, '.');
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"bad character",
         plainLevel(1) + "\n" + "level 2\n@" + std::string(22, '.') + "&\n" +
             plainLevel(1).substr(8 + 25),
         ":20: row 1 of level 2, column 24: '&' is not in the legend"},
        {"wrong row length", "level 1\n@" + std::string(22, '.') + "\n",
         ":2: row 1 of level 1 has 23 characters"},
        {"missing level", plainLevel(1) + plainLevel(3), ":18: level 2 is missing"},
        {"no start cell", "; one level\nlevel 1\n" + plainLevel(1).substr(8 + 25) + row + "\n",
         ":2: level 1 has 0 start cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir_ / "bad.txt", c.text);
        writeFile(dir_ / "OLD.LEV", "kept");
        const Run r = run("compile '" + at("bad.txt") + "' '" + at("OLD.LEV") + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(at("bad.txt") + c.says), std::string::npos) << r.err;
        EXPECT_EQ(readFile(dir_ / "OLD.LEV"), "kept"); // a failed compile leaves the old file alone
        EXPECT_FALSE(std::filesystem::exists(dir_ / "OLD.LEV.tmp"));
    }
}

TEST_F(LevelsTool, MissingFilesAndLevelsGiveStatusOne) {
    writeFile(dir_ / "one.txt", plainLevel(1));
    ASSERT_EQ(run("compile '" + at("one.txt") + "' '" + at("ONE.LEV") + "'").status, 0);
    // A file that ends inside level 2.
    writeFile(dir_ / "CUT.LEV", readFile(dir_ / "ONE.LEV") + std::string(100, '('));
    ASSERT_EQ(::mkfifo(at("pipe.txt").c_str(), 0644), 0);

    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"compile '" + at("absent.txt") + "' '" + at("X.LEV") + "'", 1, "absent.txt: No such file"},
        // A pipe or a folder is refused at once, never waited on.
        {"check '" + at("pipe.txt") + "'", 1, "pipe.txt: not a file"},
        {"check '" + dir_.string() + "'", 1, ": not a file"},
        {"compile '" + at("one.txt") + "' '" + at("no-folder/X.LEV") + "'", 1,
         "no-folder/X.LEV.tmp: "},
        {"print '" + at("ABSENT.LEV") + "' 1", 1, "ABSENT.LEV: No such file"},
        {"print '" + at("ONE.LEV") + "' 2", 1, "level 2 is not in the file (it holds levels 1-1)"},
        {"print '" + at("CUT.LEV") + "' 2", 1, "level 2 is not in the file"},
        {"print '" + at("ONE.LEV") + "' 0", 2, "not a level number"},
        {"print '" + at("ONE.LEV") + "' 1x", 2, "not a level number"},
        {"frobnicate", 2, "usage:"},
        {"", 2, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Run r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(ShippedLevelFile, ServesTheSourceLevelsAndNothingBeyond) {
    const std::string lev = QUADRILLO_BINARY_DIR "/data/QUADR0.LEV";
    ASSERT_TRUE(std::filesystem::exists(lev)) << "the build makes " << lev;
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(readFile(LevelSourcePath), levels, error));
    for (const SourceLevel& level : levels) {
        Board board;
        ASSERT_EQ(readLevel(board, level.number, lev), ReadResult::Ok);
        EXPECT_EQ(board, level.board) << "level " << level.number;
    }
    Board beyond;
    ASSERT_EQ(readLevel(beyond, static_cast<int>(levels.size()) + 1, lev), ReadResult::Ok);
    Board missing;
    missing.fill(MissingCell);
    EXPECT_EQ(beyond, missing);
}

} // namespace
} // namespace quadrillo
