// The level tools on hostile input: what is no regular file, too large or too long is refused
// with status 2, no writer replaces a link, pipe or device, and input bytes reach stderr escaped.
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace quadrillo {
namespace {

namespace fs = std::filesystem;

const std::string Bin = QUADRILLO_BINARY_DIR "/bin/";
const std::string Levels = QUADRILLO_SOURCE_DIR "/data/levels.txt";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostileInput : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test::makeScratchFolder("hostile"); }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a tool in the scratch folder; its status, and its standard error in `err`.
    int run(const std::string& command, std::string& err) {
        const int status = std::system(
            ("cd '" + dir_.string() + "' && " + Bin + command + " >/dev/null 2>err").c_str());
        err = readFile(dir_ / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

TEST_F(HostileInput, WhatIsNoSourceIsRefusedAtOnceWithStatusTwo) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe.txt").c_str(), 0644), 0);
    write("huge.txt", std::string(5u << 20, 'x'));
    write("lines.txt", std::string(200'000, '\n'));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe.txt", "pipe.txt: not a file"},   // would wait for a writer for ever
        {"/dev/zero", "/dev/zero: not a file"}, // would grow until killed
        {"huge.txt", "huge.txt: larger than 4194304 bytes, refused"},
        {"lines.txt", "lines.txt: more than 100000 lines, refused"},
    };
    for (const Case& c : cases)
        for (const std::string command : {"quadrillo-solve ", "quadrillo-levels check "}) {
            SCOPED_TRACE(command + c.file);
            std::string err;
            EXPECT_EQ(run(command + c.file, err), 2);
            EXPECT_EQ(err, std::string(c.reason) + "\n");
        } // A level file that is no file is refused the same way.
    for (const Case& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(c.file);
        std::string err;
        EXPECT_EQ(run(std::string("quadrillo-levels print ") + c.file, err), 2);
        EXPECT_EQ(err, std::string(c.reason) + "\n");
    }
}

TEST_F(HostileInput, NoWriterReplacesALinkAPipeOrAFolder) {
    write("outside", "keep me");
    fs::create_symlink(dir_ / "outside", dir_ / "link");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    fs::create_directory(dir_ / "folder");
    const std::string writers[] = {
        "quadrillo-levels compile " + Levels + " ",
        "quadrillo-levels sheet " + Levels + " ",
        "quadrillo-levels generate --rooms 1 --tries 1 ",
    };
    for (const std::string& writer : writers)
        for (const char* target : {"link", "pipe", "folder"}) {
            SCOPED_TRACE(writer + target);
            std::string err;
            EXPECT_EQ(run(writer + target, err), 2);
            EXPECT_EQ(err, std::string(target) +
                               ": not a regular file (a link, a folder, a pipe or a device), "
                               "refused\n");
        }
    EXPECT_EQ(readFile(dir_ / "outside"), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
    // A plain file is still replaced whole, with no temporary left beside it.
    std::string err;
    write("OUT.LEV", "old");
    EXPECT_EQ(run("quadrillo-levels compile " + Levels + " OUT.LEV", err), 0) << err;
    EXPECT_EQ(fs::file_size(dir_ / "OUT.LEV"), 101u * 24u * 16u);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos);
}

// Every tool output goes in place in one piece: a link at its name is refused (neither it nor
// what it points at changes), a write past a size limit (a full disk, as far as the tool can
// tell) leaves the old output whole and no temporary, and a plain file is replaced.
TEST_F(HostileInput, EveryOutputIsReplacedWholeOrNotAtAll) {
    write("shot.script", "shot OUT\nend\n");
    struct Writer {
        std::string command;   // writes the file OUT
        bool failureIsAnError; // the runner tells a failed shot and goes on
    };
    const Writer writers[] = {
        {"quadrillo-levels sheet " + Levels + " OUT", true},
        {"quadrillo-levels compile " + Levels + " OUT", true},
        {"quadrillo-sprite-sheet --edition 16 OUT", true},
        {"quadrillo-icon --edition 4 48 OUT", true},
        {"quadrillo-tune-wav --completion -o OUT", true},
        {"quadrillo-artpack --edition 16 " QUADRILLO_SOURCE_DIR "/data/art/menu16.art OUT", true},
        {"quadrillo-harness --dir data shot.script", false},
    };
    const auto temporaries = [this] {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            found += entry.path().filename().string().find(".part-") != std::string::npos;
        return found;
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.command);
        std::string err;
        const std::string& command = w.command;

        fs::remove(dir_ / "OUT");
        write("outside", "keep me");
        fs::create_symlink(dir_ / "outside", dir_ / "OUT");
        const int linked = run(command, err);
        if (w.failureIsAnError) {
            EXPECT_NE(linked, 0);
        }
        EXPECT_EQ(readFile(dir_ / "outside"), "keep me");
        EXPECT_TRUE(fs::is_symlink(dir_ / "OUT"));

        fs::remove(dir_ / "OUT");
        write("OUT", "old");
        const int raw = std::system(("cd '" + dir_.string() + "' && ulimit -f 0 && exec " + Bin +
                                     command + " >/dev/null 2>&1")
                                        .c_str());
        const int limited = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (w.failureIsAnError) {
            EXPECT_NE(limited, 0);
        }
        EXPECT_NE(limited, -1) << "ended by a signal";
        EXPECT_EQ(readFile(dir_ / "OUT"), "old");
        EXPECT_EQ(temporaries(), 0);

        EXPECT_EQ(run(command, err), 0) << err;
        EXPECT_GT(fs::file_size(dir_ / "OUT"), 3u);
        EXPECT_EQ(temporaries(), 0);
    }
}

TEST_F(HostileInput, BytesAndNamesFromTheInputReachStderrEscaped) {
    write("esc.txt", "level 1\x1b]0;owned\x07\x1b[2J\n");
    const std::string quoted = "'level 1\\x1b]0;owned\\x07\\x1b[2J'";
    struct Case {
        std::string command;
        std::string told;
    };
    const Case cases[] = {
        {"quadrillo-levels check esc.txt", quoted},
        {"quadrillo-solve esc.txt", quoted},
        {"quadrillo-solve $(printf 'bad\\033[2J.txt')", "bad\\x1b[2J.txt: No such file"},
        {"quadrillo-levels print $(printf 'bad\\033[2J.LEV')", "bad\\x1b[2J.LEV: No such file"},
        // A name in UTF-8 stays readable.
        {"quadrillo-solve caf\xc3\xa9.txt", "caf\xc3\xa9.txt: No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string err;
        EXPECT_NE(run(c.command, err), 0);
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    }
    // A named board file is named once, as it was given.
    fs::create_directory(dir_ / "p.QDR");
    std::string err;
    EXPECT_NE(run("quadrillo-solve p.QDR", err), 0);
    EXPECT_EQ(err, "p.QDR: not a file\n");
}

} // namespace
} // namespace quadrillo
