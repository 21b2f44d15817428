// The level tool end to end: source to level file and back, its error messages and exit codes.
#include "device/headless/Png.h"
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quadrillo {
namespace {

// Runs the built level tool as a child process through the shell and checks its exit status,
// standard output and standard error. Each test gets a fresh scratch folder and writes its sources
// there with plainLevel or walledLevel. Most tests chain commands, such as compile then print,
// generate then report, or trim then measure, and check what the second makes of the first's
// output. Sources are also parsed in process with parseLevelSource to compare with what the tool
// wrote, and the last test reads the built level file with readLevel. The cases treat status 0 as
// success, 1 as a failed input or check, and 2 as a bad argument or usage.
const std::string Tool = QUADRILLO_BINARY_DIR "/bin/quadrillo-levels";
const std::string LevelSourcePath = QUADRILLO_SOURCE_DIR "/data/levels.txt";

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents with exactly these bytes; binary mode keeps newlines untranslated.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The source as the tool prints it from a level file: no comments, no blank lines before the
// first level, no solutions (the level file holds the boards alone).
std::string withoutComments(const std::string& text) {
    // Drops lines that start with ';' or 'solution'. Blank lines are dropped only until the first
    // kept line, so blank lines between levels survive as printed.
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == ';') continue;
        if (line.rfind("solution", 0) == 0) continue;
        // out is empty only before anything has been kept, so this trims leading blank lines
        // alone.
        if (out.empty() && line.empty()) continue;
        out += line + "\n";
    }
    return out;
}

// One full level of a single fill character with '@' in the first cell: the header, then '@' plus
// 23 fill characters, then rows 2 to PlayRows of PlayCols characters each. For a one-digit number
// the header 'level N\n' is 8 characters and the first row with its newline is 25, which is why
// other tests take substr(8 + 25) to keep rows 2 onward.
std::string plainLevel(int number, char fill = '.') {
    std::string text = "level " + std::to_string(number) + "\n@" + std::string(23, fill) + "\n";
    for (int r = 2; r <= PlayRows; ++r)
        text += std::string(PlayCols, fill) + "\n";
    return text;
}

// Gives each test its own scratch folder, removed with all its contents afterwards, and runs the
// tool with its output captured into files in that folder.
class LevelsTool : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test::makeScratchFolder("levels"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // status is the tool's exit code, or -1 when it did not exit normally; out and err hold the
    // captured standard output and standard error.
    struct Run {
        int status = -1;
        std::string out, err;
    };
    // args are pasted into the shell command unquoted, so callers wrap each path in single quotes
    // themselves. Both capture files sit at fixed paths, are overwritten by every run, and are
    // read back once the command ends.
    Run run(const std::string& args) const {
        const std::filesystem::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string command =
            "'" + Tool + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Run r;
        // A tool killed by a signal yields -1, which matches no expected status.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }
    // Full path of a file in the scratch folder, as a string for building command lines.
    std::string at(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// Compiling the shipped source and printing it gives the source minus comments, solutions and
// leading blanks. The file holds one 384-byte record per level after a record for level 0, and
// recompiling the printed text gives the same bytes.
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
    // One 384-byte record for each parsed level plus level 0's record in front; for example, 10
    // levels make 384 * 11 = 4224 bytes.
    ASSERT_EQ(bytes.size(), 384u * (levels.size() + 1));
    EXPECT_EQ(bytes.substr(0, 384), std::string(384, '('));

    // The printed text compiles to the very same file.
    writeFile(dir_ / "printed.txt", printed.out);
    ASSERT_EQ(run("compile '" + at("printed.txt") + "' '" + at("AGAIN.LEV") + "'").status, 0);
    EXPECT_EQ(readFile(dir_ / "AGAIN.LEV"), bytes);
}

// A level number after the file prints just that level, so the second of two compiled levels comes
// back exactly as plainLevel wrote it.
TEST_F(LevelsTool, PrintsOneLevel) {
    writeFile(dir_ / "two.txt", plainLevel(1) + "\n" + plainLevel(2, '%'));
    ASSERT_EQ(run("compile '" + at("two.txt") + "' '" + at("TWO.LEV") + "'").status, 0);
    const Run printed = run("print '" + at("TWO.LEV") + "' 2");
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, plainLevel(2, '%'));
}

// Each bad source makes compile exit with 1 and name the file, line and fault. It must also leave
// the existing output file unchanged and leave no temporary file beside it.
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
        // The expected text must follow the full source path directly, so the path, the line
        // number and the message are checked together.
        EXPECT_NE(r.err.find(at("bad.txt") + c.says), std::string::npos) << r.err;
        EXPECT_EQ(readFile(dir_ / "OLD.LEV"), "kept"); // a failed compile leaves the old file alone
        EXPECT_FALSE(std::filesystem::exists(dir_ / "OLD.LEV.tmp"));
    }
}

// Missing inputs, unwritable outputs and absent levels exit with 1, while malformed arguments and
// unknown options exit with 2. In every case nothing reaches standard output.
TEST_F(LevelsTool, MissingFilesAndLevelsGiveStatusOne) {
    writeFile(dir_ / "one.txt", plainLevel(1));
    ASSERT_EQ(run("compile '" + at("one.txt") + "' '" + at("ONE.LEV") + "'").status, 0);
    // A file that ends inside level 2.
    writeFile(dir_ / "CUT.LEV", readFile(dir_ / "ONE.LEV") + std::string(100, '('));
    // mkfifo must succeed, or the pipe case below would only test a missing file.
    ASSERT_EQ(::mkfifo(at("pipe.txt").c_str(), 0644), 0);

    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // Each expectation is a substring of stderr, so a case can check just part of a message, such
    // as ': not a file' for the folder. The ONE.LEV case also checks the range of levels the file
    // reports.
    const Case cases[] = {
        {"compile '" + at("absent.txt") + "' '" + at("X.LEV") + "'", 1, "absent.txt: No such file"},
        // A pipe or a folder is refused at once, never waited on, as a bad argument.
        {"check '" + at("pipe.txt") + "'", 2, "pipe.txt: not a file"},
        {"check '" + dir_.string() + "'", 2, ": not a file"},
        {"compile '" + at("one.txt") + "' '" + at("no-folder/X.LEV") + "'", 1,
         "no-folder/X.LEV: No such file"},
        {"print '" + at("ABSENT.LEV") + "' 1", 1, "ABSENT.LEV: No such file"},
        {"print '" + at("ONE.LEV") + "' 2", 1, "level 2 is not in the file (it holds levels 1-1)"},
        {"print '" + at("CUT.LEV") + "' 2", 1, "level 2 is not in the file"},
        {"print '" + at("ONE.LEV") + "' 0", 2, "not a level number"},
        {"print '" + at("ONE.LEV") + "' 1x", 2, "not a level number"},
        {"sheet '" + at("one.txt") + "'", 2, "usage:"},
        {"sheet '" + at("one.txt") + "' '" + at("x.png") + "' --edition 8", 2,
         "unknown option '--edition'"},
        {"sheet '" + at("one.txt") + "' '" + at("x.png") + "' --per-row 0", 2,
         "'0' is not a number of boards per row"},
        {"sheet '" + at("absent.txt") + "' '" + at("x.png") + "'", 1,
         "absent.txt: No such file or directory"},
        {"sheet '" + at("one.txt") + "' '" + at("no-folder/x.png") + "'", 1, "no-folder/x.png"},
        {"report '" + at("one.txt") + "' --jobs 0", 2, "'0' is not a value for --jobs"},
        {"report '" + at("absent.txt") + "'", 1, "absent.txt: No such file or directory"},
        {"report '" + at("one.txt") + "' --max-memory 1", 2, "'1' is not a value for --max-memory"},
        {"report '" + at("one.txt") + "' --criteria --no-measures", 2,
         "--criteria needs the measures"},
        {"generate '" + at("one.txt") + "'", 2, "a rooms file and an output file"},
        {"generate '" + at("one.txt") + "' '" + at("o.txt") + "' --any-kinds 4", 2,
         "may hold only 123?"},
        {"generate '" + at("one.txt") + "' '" + at("o.txt") + "' --pulls", 2,
         "--pulls needs a value"},
        {"generate '" + at("one.txt") + "' '" + at("no-folder/o.txt") +
             "' --tries 1 --time-limit 0.1",
         1, "no-folder/o.txt: "},
        {"frobnicate", 2, "usage:"},
        {"", 2, "usage:"},
    };
    for (const Case& c : cases) {
        // The arguments label every failure in this iteration, since the same three checks run for
        // each case.
        SCOPED_TRACE(c.args);
        const Run r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Sheet draws every level of a source or a compiled file into one PNG, and both inputs must give
// identical pixels. An --edition 4 option must change the picture, and the all-floor and all-wall
// boards must differ. The two runs give their options in different orders, which must not matter.
TEST_F(LevelsTool, SheetDrawsEveryLevelOfASourceOrALevelFile) {
    // The solution line and blank line between the levels must not stop the source from compiling
    // or drawing.
    writeFile(dir_ / "two.txt", plainLevel(1) + "solution r\n\n" + plainLevel(2, '#'));
    ASSERT_EQ(run("compile '" + at("two.txt") + "' '" + at("TWO.LEV") + "'").status, 0);
    const Run fromSource =
        run("sheet '" + at("two.txt") + "' '" + at("a.png") + "' --per-row 1 --half");
    ASSERT_EQ(fromSource.status, 0) << fromSource.err;
    ASSERT_EQ(run("sheet '" + at("TWO.LEV") + "' '" + at("b.png") + "' --half --per-row 1").status,
              0);
    ASSERT_EQ(run("sheet '" + at("TWO.LEV") + "' '" + at("c.png") +
                  "' --half --per-row 1 "
                  "--edition 4")
                  .status,
              0);
    int w = 0, h = 0;
    std::vector<std::uint32_t> a, b, c;
    std::string error;
    ASSERT_TRUE(readPng(at("a.png"), w, h, a, error)) << error;
    // Two half-size boards (the play area and the label row below it) in one column.
    EXPECT_EQ(w, 8 + 144 + 8);
    EXPECT_EQ(h, 8 + 2 * (100 + 8));
    ASSERT_TRUE(readPng(at("b.png"), w, h, b, error)) << error;
    // The source and the compiled file of the same levels draw the same picture.
    EXPECT_EQ(a, b);
    ASSERT_TRUE(readPng(at("c.png"), w, h, c, error)) << error;
    EXPECT_NE(a, c);
    // The second board is all wall but the start: it differs from the first, all floor.
    const auto board = [&](const std::vector<std::uint32_t>& px, int n) {
        std::vector<std::uint32_t> out;
        // Board n starts at y = 8 + 108n, 108 being its 100-pixel height plus the 8-pixel gap.
        // Only its top 96 rows are taken, so the label rows below do not decide the comparison.
        for (int y = 8 + n * 108; y < 8 + n * 108 + 96; ++y)
            for (int x = 8; x < 8 + 144; ++x)
                out.push_back(px[y * w + x]);
        return out;
    };
    EXPECT_NE(board(a, 0), board(a, 1));
}

// A level whose top rows are given and padded with wall to the full board.
std::string walledLevel(int number, const std::vector<std::string>& top, const char* solution) {
    // Rows beyond the given ones start empty, and resize pads every row with '#' or cuts it to
    // exactly PlayCols. A null solution writes no solution line.
    std::string text = "level " + std::to_string(number) + "\n";
    for (int r = 0; r < PlayRows; ++r) {
        std::string row = r < static_cast<int>(top.size()) ? top[r] : "";
        row.resize(PlayCols, '#');
        text += row + "\n";
    }
    if (solution) text += std::string("solution ") + solution + "\n";
    return text;
}

// The named fields of a machine-readable level line.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    // Splits on whitespace and keeps each word holding '=' as a name and value split at its first
    // '='. Words without '=' are skipped, and a repeated name keeps its last value.
    std::map<std::string, std::string> out;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        const std::size_t eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

// Report prints one line of figures per level with its mechanics at the end of the line, and a
// median of pushes for each group of levels.
TEST_F(LevelsTool, ReportShowsEachLevelsProofMechanicsAndMedians) {
    // The row is 24 cells: 'a', 21 walls, then '@' and '1' at the last two columns, and the
    // expected mechanic for this level is wrap.
    const std::string wrapRow = "a" + std::string(21, '#') + "@1";
    writeFile(dir_ / "set.txt", walledLevel(1, {"#@1a"}, "r") + walledLevel(2, {wrapRow}, "r") +
                                    walledLevel(3, {"#@1>a"}, nullptr) +
                                    walledLevel(4, {"#@:%1a"}, "rrr") +
                                    walledLevel(5, {"#@1a#", "#.2b#", "#.?*#", "#..+#"}, nullptr));
    const Run r = run("report '" + at("set.txt") + "' --time-limit 5");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Each entry must start a line, so it is searched after a newline. Level 5 is given no
    // solution, so only its number is matched.
    const std::string want[] = {
        "    1      1      1      1       0",
        "    2      1      1      1       0",
        "    3      1      1      1       0",
        "    4      3      1      1       0",
        "    5",
    };
    const std::string mechanics[] = {"  -\n", "  wrap\n", "  arrows\n", "  crumbling player-only\n",
                                     "  hidden-wall kinds any-block any-target\n"};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        // This local at hides the fixture's at() for the rest of the loop body.
        const std::size_t at = r.out.find("\n" + want[i]);
        ASSERT_NE(at, std::string::npos) << want[i] << "\n" << r.out;
        const std::size_t end = r.out.find('\n', at + 1);
        // substr takes end - at characters from at + 1, which keeps the line's newline, so each
        // mechanics entry ending in '\n' must sit at the very end of its line.
        const std::string line = r.out.substr(at + 1, end - at);
        EXPECT_NE(line.find(mechanics[i]), std::string::npos) << line;
    }
    // Pushes 1, 1, 1, 1 and 3: the median of the group is 1.
    EXPECT_NE(r.out.find("  1-10             1.0"), std::string::npos) << r.out;
}

// Report exits 1 when a stored solution is worse than the proven best, does not solve its level,
// or the level has no solution at all. With --stored it skips the proof and names the levels
// lacking a working stored solution as unknown.
TEST_F(LevelsTool, ReportFailsOnAWorseStoredSolutionAndAnUnsolvableLevel) {
    // Level 1's stored 'dur' takes 3 moves for its 1 push, level 2's 'l' does not solve it, and
    // level 3 has nothing stored and is expected to be unsolvable.
    writeFile(dir_ / "set.txt", walledLevel(1, {"#@1a", "#..."}, "dur") +
                                    walledLevel(2, {"#@1a"}, "l") +
                                    walledLevel(3, {"#@a1"}, nullptr));
    const Run r = run("report '" + at("set.txt") + "' --time-limit 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("(stored solution: 3 moves, 1 pushes)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(the stored solution does not solve the level)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("level 3 unsolvable"), std::string::npos) << r.out;

    // Taken as stored, without the proof: the detour stands and the levels without a working
    // solution are named.
    const Run stored = run("report '" + at("set.txt") + "' --stored");
    EXPECT_EQ(stored.status, 1);
    // Under --stored, level 1's line shows the stored 3 moves rather than the proven count.
    EXPECT_NE(stored.out.find("    1      3      1      1       0          0"), std::string::npos)
        << stored.out;
    EXPECT_NE(stored.out.find("level 2 unknown"), std::string::npos) << stored.out;
    EXPECT_NE(stored.out.find("level 3 unknown"), std::string::npos) << stored.out;
}

// --details adds each level's figures and its replaced copies, --jobs and --max-memory are
// accepted, and the criteria are printed. A failed criterion changes the exit status only under
// --criteria.
TEST_F(LevelsTool, ReportMeasuresEachLevelAndJudgesTheSetWithCriteria) {
    // Two rooms with the same walls; the arrow carries the block onto its target.
    writeFile(dir_ / "set.txt", walledLevel(1, {"#@1>a#", "#....#"}, "r") +
                                    walledLevel(2, {"#@1.a#", "#....#"}, "rr"));
    const Run r = run("report '" + at("set.txt") + "' --details --jobs 2 --max-memory 64");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Level 1: bound 1, slack 0, greedy and orders at the optimum, nothing idle, three of the
    // eight reachable cells touched, level 2 the nearest with no wall apart, the arrow binds.
    EXPECT_NE(
        r.out.find("     1     0      0    opt    opt    0   37%/8      8.0     5    6   -   1"
                   "    2:0  arrow~       arrow+1*"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("arrow>wall changes: unsolvable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("arrow>floor changes: solved moves 2 pushes 2"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\nlegend\n"), std::string::npos);
    EXPECT_NE(r.out.find("arrow                1         1"), std::string::npos) << r.out;
    // Both rooms have the same walls, so the closest pair differs in 0 cells and this criterion
    // fails.
    EXPECT_NE(r.out.find("FAIL  walls of every two levels differ in more than 20 cells: "
                         "closest pair 1/2 at 0"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("PASS  no idle blocks"), std::string::npos) << r.out;
    // With --criteria a failed criterion fails the run.
    EXPECT_EQ(run("report '" + at("set.txt") + "' --criteria").status, 1);
}

// The machine-readable form: one line of named fields per level from `measure` and from
// `report --machine`, the kind a level is built on from its notes or inferred, and the summary
// behind '#'.
TEST_F(LevelsTool, MeasureWritesNamedFieldsPerLevel) {
    // The notes before level 1 give it an idea and a built-on kind, so it reads builtfrom=note and
    // idea=1. Level 2 has no notes, so its kind is inferred as plain.
    writeFile(dir_ / "set.txt", "; idea: the arrow carries the block home\n; built on: arrow\n" +
                                    walledLevel(1, {"#@1>a#", "#....#"}, "r") +
                                    walledLevel(2, {"#a1@1a#", "###.###"}, nullptr) +
                                    walledLevel(3, {"#@a1", "#..."}, nullptr));
    const Run m = run("measure '" + at("set.txt") + "' --time-limit 5");
    EXPECT_EQ(m.status, 1) << "level 3 cannot be solved\n" << m.out << m.err;
    std::vector<std::map<std::string, std::string>> rows;
    std::istringstream lines(m.out);
    for (std::string line; std::getline(lines, line);) {
        // Without --details, measure prints only level lines.
        ASSERT_EQ(line.rfind("level=", 0), 0u) << line;
        rows.push_back(fieldsOf(line));
    }
    ASSERT_EQ(rows.size(), 3u) << m.out;
    const std::pair<const char*, const char*> first[] = {
        {"pushes", "1"},        {"bound", "1"},      {"wslack", "0"},     {"built", "arrow"},
        {"builtfrom", "note"},  {"idea", "1"},       {"kinds", "arrow"},  {"arrow", "1"},
        {"arrow.binds", "yes"}, {"arrow.used", "1"}, {"arrow.hard", "0"}, {"arrow>floor", "+1"},
        {"arrow>wall", "x"},    {"reach", "8"},      {"touched", "3"},    {"untouched", "5"},
        {"stored", "ok"},
    };
    for (const auto& [name, value] : first)
        EXPECT_EQ(rows[0][name], value) << name << " in " << m.out;
    // Boxed in between two blocks: one cell to walk to before the first push.
    EXPECT_EQ(rows[1]["free"], "1");
    EXPECT_EQ(rows[1]["between"], "1");
    EXPECT_EQ(rows[1]["built"], "plain");
    EXPECT_EQ(rows[1]["builtfrom"], "inferred");
    EXPECT_EQ(rows[1]["idea"], "0");
    EXPECT_EQ(rows[2]["status"], "unsolvable");

    // The report's machine form: the same lines (the search's own time aside), then the
    // summary as comments.
    const Run r = run("report '" + at("set.txt") + "' --machine --time-limit 5");
    EXPECT_EQ(r.status, 1);
    std::istringstream reported(r.out);
    std::size_t level = 0;
    for (std::string line; std::getline(reported, line);) {
        // The first rows.size() lines must equal measure's fields once the timing field ms is
        // dropped from both, and every later line must be a '#' comment.
        if (level < rows.size()) {
            std::map<std::string, std::string> f = fieldsOf(line), same = rows[level++];
            f.erase("ms");
            same.erase("ms");
            EXPECT_EQ(f, same) << line;
        } else {
            EXPECT_EQ(line.rfind("#", 0), 0u) << line;
        }
    }
    EXPECT_NE(r.out.find("# criteria of the set\n"), std::string::npos) << r.out;
    // Each replaced copy under its level, as a comment.
    const Run details = run("measure '" + at("set.txt") + "' --details --time-limit 5");
    EXPECT_NE(details.out.find("\n#     arrow>wall changes: unsolvable"), std::string::npos)
        << details.out;
    // Level 2 has no idea note, so this criterion fails on it.
    EXPECT_NE(r.out.find("#   FAIL  every level has its idea in its notes: not on 2"),
              std::string::npos)
        << r.out;
}

// The trim command: each level walled in to what its solution needs, its notes and a new
// proven solution written with it; an unproven level is kept as it was and fails the run.
TEST_F(LevelsTool, TrimWritesTheTrimmedLevelsWithTheirNotes) {
    // Level 1 is a three-row room whose stored solution makes 2 pushes, and 8 of its cells are
    // expected to be walled up. Level 2 has no solution and stays unproven, so the run exits 1 but
    // still writes both levels.
    writeFile(dir_ / "set.txt", "; idea: one push\n" +
                                    walledLevel(1, {"#@1.a.#", "#.....#", "#.....#"}, "rr") +
                                    walledLevel(2, {"#@a1", "#..."}, nullptr));
    const Run r = run("trim '" + at("set.txt") + "' '" + at("out.txt") + "' --time-limit 5");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("level 1: 8 cells walled up, 2 pushes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level 2: not proven, left as it was"), std::string::npos) << r.err;
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(readFile(dir_ / "out.txt"), levels, error)) << error.message;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levelNote(levels[0], "idea"), "one push");
    EXPECT_GT(levels[0].solutionLine, 0);
    // A cell that was floor inside level 1's room must be wall after trimming.
    EXPECT_EQ(levels[0].board.at(3, 2), Wall);
    const Run m = run("measure '" + at("out.txt") + "' --time-limit 5");
    EXPECT_NE(m.out.find("level=1 status=solved moves=2 pushes=2"), std::string::npos) << m.out;
    // The trimmed file measures at the same 2 moves and 2 pushes, with 3 reachable cells left
    // untouched.
    EXPECT_NE(m.out.find(" untouched=3 "), std::string::npos) << m.out;
}

// The same seed must give byte-identical output and a different seed different output. Every
// candidate carries a solution, and report must accept all of them with exit 0.
TEST_F(LevelsTool, GenerateIsRepeatableForASeedAndItsCandidatesAreProven) {
    const std::vector<std::string> room = {
        "#........#", "#.#..#...#", "#....a...#", "#.#..#.#.#", "#...b....#", "#........#",
    };
    writeFile(dir_ / "rooms.txt", walledLevel(1, room, nullptr));
    const std::string options = " --tries 6 --keep 3 --pulls 20 --time-limit 5";
    ASSERT_EQ(
        run("generate '" + at("rooms.txt") + "' '" + at("a.txt") + "' --seed 7" + options).status,
        0);
    ASSERT_EQ(
        run("generate '" + at("rooms.txt") + "' '" + at("b.txt") + "' --seed 7" + options).status,
        0);
    ASSERT_EQ(
        run("generate '" + at("rooms.txt") + "' '" + at("c.txt") + "' --seed 8" + options).status,
        0);
    const std::string a = readFile(dir_ / "a.txt");
    EXPECT_EQ(a, readFile(dir_ / "b.txt"));
    EXPECT_NE(a, readFile(dir_ / "c.txt"));
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(a, levels, error)) << error.message << "\n" << a;
    EXPECT_GE(levels.size(), 1u);
    // The room gives only 6 rows, so row PlayRows is wall padding from walledLevel and must stay
    // wall across every column of every candidate.
    for (const SourceLevel& l : levels) {
        EXPECT_GT(l.solutionLine, 0);
        // The walls of the room are kept; blocks and the start are the generator's.
        for (int c = 1; c <= PlayCols; ++c)
            EXPECT_EQ(l.board.at(PlayRows, c), Wall);
    }
    // Every candidate is proven: its stored solution is the solver's best.
    const Run report = run("report '" + at("a.txt") + "' --time-limit 5");
    EXPECT_EQ(report.status, 0) << report.out << report.err;

    // Without a rooms file, --rooms 2 draws on built-in rooms and the one path given is the
    // output.
    const Run rooms = run("generate --rooms 2 --tries 2 --keep 1 --seed 3 '" + at("r.txt") + "'");
    EXPECT_EQ(rooms.status, 0) << rooms.err;
    ASSERT_TRUE(parseLevelSource(readFile(dir_ / "r.txt"), levels, error)) << error.message;
    EXPECT_FALSE(levels.empty()) << "the built-in rooms gave no candidate";
    for (const SourceLevel& level : levels)
        EXPECT_GT(level.solutionLine, 0) << "a candidate without its proven solution";
}

// A room split by a wall whose top gap is a hidden wall: a design keeps it only where the hidden
// wall binds, with the blocks made to give way, and the same seed gives the same designs. The
// same room with its hidden wall walled in on every side gives none: that cell can never bind.
TEST_F(LevelsTool, DesignKeepsOnlyLevelsWhoseSpecialCellsBind) {
    // The sealed copy changes row 1's '+' to '#' and adds a row 7 with '+' at column 2, below row
    // 6's wall and between walls.
    const std::vector<std::string> room = {
        "#######.....+.....######", "#######.a...#...a.######", "#######.....#.....######",
        "#######..####.....######", "#######...........######", "#######.....#.....######",
    };
    std::vector<std::string> sealed = room;
    sealed[0] = "#######.....#.....######";
    sealed.push_back("#+######################");
    writeFile(dir_ / "rooms.txt", walledLevel(1, room, nullptr) + walledLevel(2, sealed, nullptr));
    // --min-slack 2 is the lower bound later checked against each design's slack field.
    const std::string options = " --tries 6 --climb 10 --keep 3 --min-slack 2 --time-limit 2";
    ASSERT_EQ(
        run("design '" + at("rooms.txt") + "' '" + at("a.txt") + "' --seed 5" + options).status, 0);
    ASSERT_EQ(
        run("design '" + at("rooms.txt") + "' '" + at("b.txt") + "' --seed 5" + options).status, 0);
    const std::string a = readFile(dir_ / "a.txt");
    EXPECT_EQ(a, readFile(dir_ / "b.txt"));
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(a, levels, error)) << error.message << "\n" << a;
    ASSERT_FALSE(levels.empty()) << "the room with a binding hidden wall gave no design";
    // No '; room 2 ' line may appear in the output, which means the sealed room gave no design.
    EXPECT_EQ(a.find("; room 2 "), std::string::npos) << "a design of the sealed room:\n" << a;

    // Each design, measured on its own: proven, every kind binds, no idle block, slack 2 or more.
    const Run m = run("measure '" + at("a.txt") + "' --time-limit 5");
    ASSERT_EQ(m.status, 0) << m.out << m.err;
    std::istringstream lines(m.out);
    std::string line;
    int measured = 0;
    // Each output line is one level's fields, and the count must equal the number of parsed levels
    // so that no design goes unmeasured.
    while (std::getline(lines, line)) {
        ++measured;
        const std::map<std::string, std::string> f = fieldsOf(line);
        EXPECT_EQ(f.at("status"), "solved") << line;
        EXPECT_EQ(f.at("idle"), "0") << line;
        EXPECT_EQ(f.at("hidden.binds"), "yes") << line;
        EXPECT_GE(std::stoi(f.at("slack")), 2) << line;
    }
    EXPECT_EQ(measured, static_cast<int>(levels.size()));
}

// The built level file gives each source level's board by its number. Asking for the number just
// past the last level still returns Ok, but with every cell set to MissingCell.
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
