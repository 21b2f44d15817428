// The data folder: which shipped files are copied, replaced or left alone, and where it lies.
#include "files/DataFolder.h"
#include "files/Sha256.h"
#include "files/WholeFile.h"
#include "tests/support/Posix.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace quadrillo;

namespace {

// Missing parent folders are made first; the bytes are written in binary, so no newlines are
// translated, and the temporary stream closes at the end of the statement, so the file is complete
// on return.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A missing or unreadable file gives an empty string: the failed stream's iterator is at its end
// at once.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line as sha256sum prints it: hex digest, two spaces, name, newline.
std::string versionLine(const std::string& bytes, const std::string& name) {
    return sha256Hex(bytes) + "  " + name + "\n";
}

// A shipped folder whose level file had an earlier version, and whose two pictures had none.
struct DataFolderTest : ::testing::Test {
    // Each test gets its own scratch root; the data folder lies two levels below it, so a test can
    // put a file or odd permissions on its parent "home".
    fs::path root = test::makeScratchFolder("datafolder");
    fs::path shipped = root / "shipped";
    fs::path data = root / "home" / "quadrillo";

    // The level file is listed under two versions and shipped as the second, so a data folder
    // holding the first counts as an earlier shipped version; each picture is listed only with its
    // shipped bytes.
    void SetUp() override {
        writeFile(shipped / "QUADR0.LEV", "levels, second version");
        writeFile(shipped / "EGATITLE.", "pictures, 16 colours");
        writeFile(shipped / "CGATITLE.", "pictures, 4 colours");
        writeFile(shipped / ShippedVersionsName,
                  "# every version that was shipped\n" +
                      versionLine("levels, first version", "QUADR0.LEV") +
                      versionLine("levels, second version", "QUADR0.LEV") +
                      versionLine("pictures, 16 colours", "EGATITLE.") +
                      versionLine("pictures, 4 colours", "CGATITLE."));
    }
    // Removing the whole root also removes the data folder and anything planted in it.
    void TearDown() override { fs::remove_all(root); }
};

} // namespace

// Every case starts with no data folder at all, so preparation must also make it; only the level
// file varies, and the two pictures are copied each time.
TEST_F(DataFolderTest, EachShippedFileIsCopiedReplacedOrLeftByWhatTheFolderHolds) {
    struct Case {
        const char* what;
        std::string before; // the level file in the data folder; empty: none there
        std::string after;
        const char* outcome; // "copied", "replaced", "kept" or "" (already current)
    };
    // A file one byte longer than a listed version, or the 384 bytes of the last case, has a
    // digest that matches no listed line, so it is kept.
    const Case cases[] = {
        {"missing", "", "levels, second version", "copied"},
        {"an earlier shipped version", "levels, first version", "levels, second version",
         "replaced"},
        {"the current version", "levels, second version", "levels, second version", ""},
        {"changed by the player", "levels, first version!", "levels, first version!", "kept"},
        {"a slot copied over it", std::string(384, '\x28'), std::string(384, '\x28'), "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        // An empty "before" writes nothing here; an empty file on disk is tested on its own below.
        if (!c.before.empty()) writeFile(data / "QUADR0.LEV", c.before);
        const DataFolderReport report = prepareDataFolder(shipped, data);
        EXPECT_TRUE(report.ok) << report.message;
        EXPECT_EQ(report.message, "");
        EXPECT_EQ(readFile(data / "QUADR0.LEV"), c.after);
        const std::string outcome = std::string(c.outcome);
        // Only the level file's name is looked for, so the pictures in report.copied do not
        // disturb these checks; a current file is in none of the three lists.
        auto has = [](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), "QUADR0.LEV") != names.end();
        };
        EXPECT_EQ(has(report.copied), outcome == "copied");
        EXPECT_EQ(has(report.replaced), outcome == "replaced");
        EXPECT_EQ(has(report.kept), outcome == "kept");
        // A replacement must leave no temporary .part file beside the level file.
        EXPECT_FALSE(fs::exists(data / "QUADR0.LEV.part"));
    }
}

TEST_F(DataFolderTest, AnEmptyFileIsThePlayersAndIsKept) {
    // An empty file is no shipped version either: it stays, and the game reports it later.
    writeFile(data / "QUADR0.LEV", "");
    // kept holds exactly the level file: the missing pictures are copied, not kept.
    const DataFolderReport report = prepareDataFolder(shipped, data);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(readFile(data / "QUADR0.LEV"), "");
    EXPECT_EQ(report.kept, std::vector<std::string>{"QUADR0.LEV"});
}

TEST_F(DataFolderTest, ThePlayersOwnFilesAreNeverTouched) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("symbolic links: wine makes none, and Windows only with rights");
#else
    // None of these names is a shipped one (one lies in a subfolder, one is a backup beside the
    // level file); QUADRSAV.LEV holds the bytes of a listed version, yet stays, since a version
    // counts only under its own name.
    const std::pair<const char*, std::string> own[] = {
        {"QUADRSAV.LEV", "levels, first version"}, // even when it equals a shipped file
        {"QUADREDT.LEV", std::string(1536, '\x28')},
        {"MYBOARD.QDR", "0\r\n25\r\n"},
        {"drive-a/OTHER.QDR", "1\r\n"},
        {"QUADR0.LEV.bak", "levels, first version"},
    };
    for (const auto& [name, bytes] : own)
        writeFile(data / name, bytes);
    // The write time is taken first, so even rewriting the same bytes would show.
    const auto before = fs::last_write_time(data / "QUADRSAV.LEV");
    // A file holding an earlier level file under a picture's name is the player's as well:
    // versions count only under their own name.
    writeFile(data / "EGATITLE.", "levels, first version");
    // A link is the player's doing, whatever it points at.
    writeFile(root / "elsewhere", "levels, first version");
    // The level file is a link to a file outside the folder; it must stay a link, and its target
    // unchanged.
    fs::create_symlink(root / "elsewhere", data / "QUADR0.LEV");

    const DataFolderReport report = prepareDataFolder(shipped, data);
    EXPECT_TRUE(report.ok) << report.message;
    for (const auto& [name, bytes] : own)
        EXPECT_EQ(readFile(data / name), bytes) << name;
    EXPECT_EQ(fs::last_write_time(data / "QUADRSAV.LEV"), before);
    EXPECT_EQ(readFile(data / "EGATITLE."), "levels, first version");
    EXPECT_TRUE(fs::is_symlink(data / "QUADR0.LEV"));
    EXPECT_EQ(readFile(root / "elsewhere"), "levels, first version");
    // CGATITLE. is the only file absent, so it is the only one copied; vector equality also fixes
    // the order of kept.
    EXPECT_EQ(report.copied, std::vector<std::string>{"CGATITLE."});
    EXPECT_EQ(report.kept, (std::vector<std::string>{"QUADR0.LEV", "EGATITLE."}));
#endif
}

TEST_F(DataFolderTest, FailuresSayWhatToDoAndLoseNothing) {
    // The folder cannot be made: a file stands where it should be.
    writeFile(root / "home" / "quadrillo", "not a folder");
    DataFolderReport report = prepareDataFolder(shipped, data);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find("QUADRILLO_DATA_DIR"), std::string::npos) << report.message;
    EXPECT_EQ(readFile(data), "not a folder");
    // The blocking file is removed so that the next part can make the folder.
    fs::remove(data);

    // A file cannot be written: a missing file is an error that says what to do about the
    // reason, an earlier version that cannot be replaced stays whole and is used.
    struct Fault {
        int err;
        const char* advice;
    };
    for (const Fault f : {Fault{ENOSPC, "Free some space"}, Fault{EROFS, "writable"},
                          Fault{EIO, "Start the game again"}}) {
        fs::remove_all(data);
        writeFile(data / "QUADR0.LEV", "levels, first version");
        // A static local can be used by a lambda without capturing it, so the fault hook stays
        // captureless; it is cleared right after the call.
        static int injected = 0;
        injected = f.err;
        // Each chosen errno is returned only for the Create step, so no file can be created: the
        // earlier level file cannot be replaced and stays, and the missing CGATITLE. cannot be
        // put, so the message names it with advice matching the errno.
        setReplaceFault(
            [](ReplaceStep step) { return step == ReplaceStep::Create ? injected : 0; });
        report = prepareDataFolder(shipped, data);
        setReplaceFault(nullptr);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.message.find("cannot put CGATITLE."), std::string::npos) << report.message;
        EXPECT_NE(report.message.find(f.advice), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("earlier one is used"), std::string::npos) << report.message;
        EXPECT_EQ(readFile(data / "QUADR0.LEV"), "levels, first version");
        // A failed create must leave no partial picture behind.
        EXPECT_FALSE(fs::exists(data / "CGATITLE."));
    }

    // No shipped folder: the files already there serve; a missing one is named.
    fs::remove_all(data);
    writeFile(data / "QUADR0.LEV", "levels, first version");
    writeFile(data / "EGATITLE.", "pictures");
    // An empty shipped path: the two files present serve as they are, even a picture that matches
    // no listed version, and only the absent CGATITLE. is named, with advice to reinstall.
    report = prepareDataFolder({}, data);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message.find("QUADR0.LEV"), std::string::npos);
    EXPECT_NE(report.message.find("CGATITLE. is missing"), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("Reinstall"), std::string::npos) << report.message;
    EXPECT_EQ(readFile(data / "QUADR0.LEV"), "levels, first version");
}

TEST_F(DataFolderTest, WithoutTheListOnlyMissingFilesAreCopied) {
    // Without the version list no file is an earlier shipped one, so the old level file stays, and
    // both missing pictures are copied, in this order.
    fs::remove(shipped / ShippedVersionsName);
    writeFile(data / "QUADR0.LEV", "levels, first version");
    const DataFolderReport report = prepareDataFolder(shipped, data);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(readFile(data / "QUADR0.LEV"), "levels, first version");
    EXPECT_EQ(report.copied, (std::vector<std::string>{"EGATITLE.", "CGATITLE."}));
}

TEST_F(DataFolderTest, PlantedLinksAndOddFilesAreNeitherFollowedNorReplaced) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("symbolic links: wine makes none, and Windows only with rights");
#else
    // A file outside the data folder that planted links point at; it must never be written.
    const fs::path outside = root / "outside";
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool levelFileIsPlain; // the level file ends as a plain file holding the shipped bytes
        std::string told;      // what the report says, "" for nothing
    };
    const Case cases[] = {
        {"a link by the old temporary names, the files missing",
         [&] {
             // A .part link is planted for every shipped name, with the files themselves missing;
             // each file must still end as a plain file in the folder, and nothing is written
             // through a link.
             for (const char* name : ShippedFileNames)
                 fs::create_symlink(outside, data / (std::string(name) + ".part"));
         },
         true, ""},
        {"a link by the old temporary name, an earlier version in place",
         [&] {
             writeFile(data / "QUADR0.LEV", "levels, first version");
             fs::create_symlink(outside, data / "QUADR0.LEV.part");
         },
         true, ""},
        {"the level file a link to an earlier version",
         [&] {
             writeFile(outside, "levels, first version");
             // The level file is a link to an earlier version: it is neither followed for
             // replacement nor replaced, and the report says so.
             fs::create_symlink(outside, data / "QUADR0.LEV");
         },
         false, "QUADR0.LEV in " + data.string() + " is a link; the game reads through it"},
        {"the level file a link to nothing",
         [&] { fs::create_symlink(outside, data / "QUADR0.LEV"); }, false,
         "is a link to nothing the game can read"},
#ifndef _WIN32 // no FIFOs on Windows
        {"the level file a pipe",
         [&] { ASSERT_EQ(::mkfifo((data / "QUADR0.LEV").c_str(), 0644), 0); }, false,
         "is not a plain file"},
#endif
        {"the level file a folder", [&] { fs::create_directories(data / "QUADR0.LEV"); }, false,
         "is not a plain file"},
    };
    // Each case starts from an empty data folder and an outside file holding the earlier version,
    // whose bytes are recorded for the check after.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::remove(outside);
        fs::create_directories(data);
        writeFile(outside, "levels, first version");
        const std::string outsideBefore = readFile(outside);
        // For the dangling link, the target is removed before planting; the check further down
        // then asserts that nothing came into being at that target through the link.
        if (c.what == std::string("the level file a link to nothing")) fs::remove(outside);
        c.plant();
        const DataFolderReport report = prepareDataFolder(shipped, data);
        // The game can go on in every case: without its levels, it still runs.
        EXPECT_TRUE(report.ok) << report.message;
        // An empty told always passes, since find("") returns 0 for any message.
        EXPECT_NE(report.message.find(c.told), std::string::npos) << report.message;
        // Nothing outside the folder is written, or made through a link to nothing.
        if (c.what != std::string("the level file a link to nothing")) {
            EXPECT_EQ(readFile(outside), outsideBefore);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
        }
        // symlink_status looks at the entry itself, so a link is never a regular file here, even
        // when its target is.
        const fs::file_status level = fs::symlink_status(data / "QUADR0.LEV");
        EXPECT_EQ(fs::is_regular_file(level), c.levelFileIsPlain);
        if (c.levelFileIsPlain) {
            EXPECT_EQ(readFile(data / "QUADR0.LEV"), "levels, second version");
        }
        // The 16-colour picture is copied in every case, so trouble with the level file does not
        // stop the rest.
        EXPECT_EQ(readFile(data / "EGATITLE."), "pictures, 16 colours");
    }
#endif
}

TEST_F(DataFolderTest, AFileLargerThanAnyShippedVersionIsThePlayersAndIsNotRead) {
    // 40 GB that take no room: read whole, it would stop the game or take minutes.
    fs::create_directories(data);
    writeFile(data / "QUADR0.LEV", "");
    // 40 shifted left by 30 is 40 × 1,073,741,824 = 42,949,672,960 bytes, made by resize_file
    // without writing them.
    fs::resize_file(data / "QUADR0.LEV", std::uintmax_t{40} << 30);
    const DataFolderReport report = prepareDataFolder(shipped, data);
    EXPECT_TRUE(report.ok) << report.message;
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(report.kept, std::vector<std::string>{"QUADR0.LEV"});
    // The size is checked again to show the file was neither truncated nor rewritten.
    EXPECT_EQ(fs::file_size(data / "QUADR0.LEV"), std::uintmax_t{40} << 30);
}

TEST_F(DataFolderTest, AFolderThatCannotBeCheckedIsToldWithTheReason) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("a link to itself, and Linux's words for why");
#else
    struct Case {
        const char* what;
        fs::path folder;
        const char* reason;
    };
    // A link whose target is itself, so resolving it fails.
    fs::create_symlink(root / "loop", root / "loop");
    // Each reason is the system's text for the error; the message must carry both the folder's
    // path and that text. A single 300-character name is over the 255 limit.
    const Case cases[] = {
        {"a link to itself", root / "loop", "Too many levels of symbolic links"},
        {"a name over 255 characters", root / std::string(300, 'q'), "File name too long"},
        {"a file in the way", root / "file" / "quadrillo", "Not a directory"},
    };
    // The plain file is written before the loop, so "file/quadrillo" lies beneath a file, not a
    // folder.
    writeFile(root / "file", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFolderReport report = prepareDataFolder(shipped, c.folder);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.message.find(c.folder.string()), std::string::npos) << report.message;
        EXPECT_NE(report.message.find(c.reason), std::string::npos) << report.message;
    }
#endif
}

TEST_F(DataFolderTest, AFolderBehindOneWithoutSearchPermissionIsToldWithTheReason) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("search permission on folders");
#else
    // Root passes search permission checks, so the test would not see the failure it needs.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may search any folder; run as an unprivileged user, e.g. "
                        "setpriv --reuid=nobody --regid=nogroup --clear-groups test_files";
    fs::create_directories(data);
    // The parent keeps read and write but loses search, so nothing inside it can be reached;
    // permissions are restored before any check, so a failed check cannot leave the root
    // undeletable.
    fs::permissions(data.parent_path(), fs::perms::owner_read | fs::perms::owner_write);
    const DataFolderReport report = prepareDataFolder(shipped, data);
    fs::permissions(data.parent_path(), fs::perms::owner_all);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find(data.string()), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("Permission denied"), std::string::npos) << report.message;
#endif
}

// Two programs started at once on an empty folder (or one being upgraded) both find it ready.
TEST_F(DataFolderTest, TwoProgramsPreparingAtOnceBothSucceed) {
    // Odd rounds start with an earlier level file and even rounds with none, so both the first
    // copy and the replacement race 15 times each.
    for (int round = 0; round < 30; ++round) {
        fs::remove_all(data);
        if (round % 2) writeFile(data / "QUADR0.LEV", "levels, first version");
#ifdef _WIN32
        // No fork: two threads, which the save lock keeps apart as it does two programs.
        bool ok[2] = {false, false};
        std::thread first([&] { ok[0] = prepareDataFolder(shipped, data).ok; });
        std::thread second([&] { ok[1] = prepareDataFolder(shipped, data).ok; });
        first.join();
        second.join();
        EXPECT_TRUE(ok[0] && ok[1]) << "round " << round;
#else
        // Each forked child prepares the folder and leaves through _exit with 0 on success,
        // skipping exit handlers and stream flushing inherited from the test process; the parent
        // waits for both.
        pid_t children[2];
        for (pid_t& child : children) {
            child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) ::_exit(prepareDataFolder(shipped, data).ok ? 0 : 1);
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
#endif
        // Whichever program wins, the level file ends as the current version and no .part file is
        // left.
        EXPECT_EQ(readFile(data / "QUADR0.LEV"), "levels, second version") << round;
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
                << entry.path();
    }
}

TEST(ShippedVersions, ReadsSha256sumLinesAndPassesOverTheRest) {
    const std::string digest(64, 'a');
    // Only the two-space line and the binary-mode " *" line (its CR dropped) are read; the
    // comment, the 63-character digest, the uppercase digest, the line without a name and the
    // blank line are passed over.
    std::istringstream in("# a comment\n" + digest + "  QUADR0.LEV\n" + digest + " *EGATITLE.\r\n" +
                          std::string(63, 'a') + "  SHORT\n" + std::string(64, 'A') + "  UPPER\n" +
                          digest + "\n\n");
    const ShippedVersions versions = readShippedVersions(in);
    // Equality holds only if exactly these two (name, digest) pairs were read.
    EXPECT_EQ(versions, (ShippedVersions{{"QUADR0.LEV", digest}, {"EGATITLE.", digest}}));
}

TEST(ShippedVersions, TheCurrentShippedFilesAreListed) {
    // Every build's shipped files must reach players who have an earlier one, so every version
    // ever built into data/ is listed; a changed level file or picture needs its line added.
    std::ifstream list(fs::path(QUADRILLO_SOURCE_DIR) / "data" / ShippedVersionsName);
    ASSERT_TRUE(list) << "data/" << ShippedVersionsName << " is missing";
    const ShippedVersions versions = readShippedVersions(list);
    // Each shipped file is hashed as the build made it, while the list is read from the source
    // folder.
    const fs::path built = fs::path(QUADRILLO_BINARY_DIR) / "data";
    for (const char* name : ShippedFileNames) {
        ASSERT_TRUE(fs::exists(built / name)) << built / name << " was not built";
        // Each built file's digest must be listed exactly once under its name; the failure message
        // gives the shell command that appends its line.
        EXPECT_EQ(versions.count({name, sha256Hex(readFile(built / name))}), 1u)
            << name << " as built now is not in data/" << ShippedVersionsName
            << "; add it (keep the earlier lines) from the source folder with:\n  (cd "
            << built.string() << " && sha256sum " << name << ") >> data/" << ShippedVersionsName;
    }
}

TEST(Sha256, KnownDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the last block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [bytes, digest] : cases) {
        EXPECT_EQ(sha256Hex(bytes), digest) << bytes.size();
        // Fed in uneven pieces, as a file is read, the digest is the same.
        Sha256 pieces;
        // Step sizes run 1, 4, 13, 40, 24, 73, 26 and so on, so pieces cross block boundaries at
        // varied offsets; substr cuts the last piece short. Empty input makes no update at all.
        for (std::size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 % 97 + 1)
            pieces.update(std::string_view(bytes).substr(at, step));
        EXPECT_EQ(pieces.hex(), digest) << bytes.size();
    }
}

TEST(DataFolderPlace, ChosenFromTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The data-folder argument wins when set and not empty; otherwise the xdg value plus
    // /quadrillo is used only when absolute; otherwise home plus .local/share/quadrillo; with
    // nothing set, an empty path.
    const Case cases[] = {
        {"/tmp/mine", "/x", "/home/p", "/tmp/mine"},
        {"", "/x", "/home/p", "/x/quadrillo"},
        {nullptr, "/x", "/home/p", "/x/quadrillo"},
        {nullptr, "relative", "/home/p", "/home/p/.local/share/quadrillo"},
        {nullptr, "", "/home/p", "/home/p/.local/share/quadrillo"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDataFolder(c.dataDir, c.xdg, c.home), fs::path(c.expected));
}

TEST(DataFolderPlace, ShippedFilesBesideTheBuildOrTheInstalledProgram) {
    const fs::path root = test::makeScratchFolder("shippedplace");
    writeFile(root / "build" / "data" / "QUADR0.LEV", "l");
    writeFile(root / "usr" / "share" / "quadrillo" / "QUADR0.LEV", "l");
    fs::create_directories(root / "bare" / "bin");
    // Beside a build, the sibling data folder is found; beside an installed bin, share/quadrillo
    // under its parent; with neither, or an empty path, an empty path comes back.
    EXPECT_EQ(findShippedFolder(root / "build" / "bin"), root / "build" / "data");
    EXPECT_EQ(findShippedFolder(root / "usr" / "bin"), root / "usr" / "share" / "quadrillo");
    EXPECT_EQ(findShippedFolder(root / "bare" / "bin"), fs::path());
    EXPECT_EQ(findShippedFolder({}), fs::path());
    // Not a fixture, so the scratch root is removed here.
    fs::remove_all(root);
}
