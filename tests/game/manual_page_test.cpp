// The manual page's PASSWORDS section: written from the level source at build time, every level
// with the password that opens it.
#include "files/LevelSource.h"
#include "files/WholeFile.h"
#include "game/PasswordTable.h"
#include "tests/support/Posix.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quadrillo {
namespace {

// QUADRILLO_BINARY_DIR is a string literal here, joined to the rest of the path by literal
// concatenation.
const std::string Tool = QUADRILLO_BINARY_DIR "/bin/quadrillo-manual-passwords";

std::string readText(const std::filesystem::path& path) {
    std::string text, error;
    // The limit 1u << 24 caps the read at 16 MiB. On failure the error is reported and whatever
    // text holds is returned.
    EXPECT_TRUE(readRegularFile(path, text, error, 1u << 24)) << error;
    return text;
}

// The levels and passwords of the table under ".SH PASSWORDS", and how often each level shows.
std::map<int, std::vector<std::string>> passwordSection(const std::string& page) {
    std::map<int, std::vector<std::string>> found;
    std::istringstream in(page);
    std::string line;
    // Skips lines in three stages: up to the heading, then to .TS, then past the option lines.
    // Option lines are empty or do not end in '.', so the first line ending in '.' is taken as the
    // column format.
    while (std::getline(in, line) && line != ".SH PASSWORDS") {
    }
    while (std::getline(in, line) && line != ".TS") {
    }
    while (std::getline(in, line) && (line.empty() || line.back() != '.')) {
    } // the options, then the column format
    while (std::getline(in, line) && line != ".TE") {
        std::istringstream row(line);
        int level = 0;
        std::string password;
        // A row holds several level–password pairs, read until the line runs out. A level listed
        // twice gets two passwords, which the callers' checks catch.
        while (row >> level >> password)
            found[level].push_back(password);
    }
    return found;
}

std::string plainLevels(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        // Each level is 16 rows of 24 cells: a "level n" line, then a row with the player at its
        // first cell, then fifteen rows of floor.
        text += "level " + std::to_string(n) + "\n@" + std::string(23, '.') + "\n";
        for (int r = 2; r <= 16; ++r)
            text += std::string(24, '.') + "\n";
    }
    return text;
}

TEST(ManualPage, TheBuiltPageListsEveryLevelOfTheSourceWithItsPassword) {
    std::vector<SourceLevel> levels;
    SourceError error;
    ASSERT_TRUE(parseLevelSource(readText(QUADRILLO_SOURCE_DIR "/data/levels.txt"), levels, error))
        << error.message;
    const auto found = passwordSection(readText(QUADRILLO_BINARY_DIR "/man/quadrillo.6"));
    // The section must list the same number of distinct levels as the source, each exactly once,
    // with the password passwordTable gives at that level's index.
    ASSERT_EQ(found.size(), levels.size());
    for (const SourceLevel& level : levels) {
        SCOPED_TRACE(level.number);
        ASSERT_EQ(found.count(level.number), 1u);
        EXPECT_EQ(found.at(level.number),
                  std::vector<std::string>{passwordTable()[std::size_t(level.number)]});
    }
}

TEST(ManualPage, TheGeneratorPutsTheSectionAtItsMarkOrSaysWhyNot) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("runs the page's writer through a POSIX shell");
#endif
    const std::filesystem::path dir = test::makeScratchFolder("manual");
    // The line .\" PASSWORDS is a roff comment that serves as the mark the generator replaces.
    const std::string page = ".TH Q 6\n.SH PASSWORDS\n.\\\" PASSWORDS\n.SH FILES\n";
    const struct {
        const char* what;
        std::string page, source;
        int status;
        std::size_t levels;
        const char* message;
    } cases[] = {
        {"seven levels", page, plainLevels(7), 0, 7, ""},
        {"no mark in the page", ".TH Q 6\n.SH FILES\n", plainLevels(2), 1, 0, "no line"},
        {"a broken source", page, "level 2\n", 1, 0, "source.txt:1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "page.in") << c.page;
        std::ofstream(dir / "source.txt") << c.source;
        std::filesystem::remove(dir / "page.6");
        // The tool runs inside the scratch folder so the relative file names work and its error
        // names "source.txt". Its standard error goes to err.txt.
        const std::string command =
            "cd '" + dir.string() + "' && '" + Tool + "' page.in source.txt page.6 2>err.txt";
        const int raw = std::system(command.c_str());
        // WIFEXITED is false when the tool ended by a signal, which leaves no exit status to
        // compare.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        std::ifstream errFile(dir / "err.txt");
        const std::string err((std::istreambuf_iterator<char>(errFile)),
                              std::istreambuf_iterator<char>());
        // The seven-level case expects an empty message, and find("") always matches, so that case
        // accepts any error text.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // A failed run must leave no page.6 behind.
        if (c.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(dir / "page.6")) << "nothing half written";
            continue;
        }
        const std::string out = readText(dir / "page.6");
        EXPECT_EQ(out.find(".\\\" PASSWORDS"), std::string::npos) << "the mark is replaced";
        EXPECT_NE(out.find(".SH FILES\n"), std::string::npos) << "the rest of the page stays";
        const auto found = passwordSection(out);
        EXPECT_EQ(found.size(), c.levels);
        // Four pairs of columns, read down: with seven levels the first row holds 1, 3, 5, 7.
        EXPECT_NE(out.find(std::string("1\t") + passwordTable()[1] + "\t3\t" + passwordTable()[3] +
                           "\t5\t" + passwordTable()[5] + "\t7\t" + passwordTable()[7] + "\n"),
                  std::string::npos)
            << out;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quadrillo
