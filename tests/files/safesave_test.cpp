// Saves that cannot lose the old file: named files, saved games and editor slots are replaced
// whole through a temporary, refused when write-protected, and survive a kill at any moment.
#include "files/EditorSlots.h"
#include "files/NamedFiles.h"
#include "files/SavedGames.h"
#include "files/WholeFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace quadrillo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A board that differs for each `variant`, every code one that all three files can hold.
Board boardFor(int variant) {
    Board b;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            b.set(r, c, static_cast<BlockCode>((r * 5 + c * 3 + variant) % 38));
    return b;
}

// One of the three kinds of save, writing board `variant` into the folder.
struct Saver {
    const char* name;
    const char* fileName;
    std::function<bool(const fs::path& folder, int variant)> save;
};

std::vector<Saver> savers() {
    return {
        {"NamedFile", "KEEP.QDR",
         [](const fs::path& folder, int variant) {
             std::string error;
             const std::string tag = "TAG" + std::to_string(variant % 10);
             return saveNamedFile(NamedFilePlace{folder, "KEEP.QDR"}, boardFor(variant), &tag,
                                  error);
         }},
        {"SavedGame", SavedGamesFileName,
         [](const fs::path& folder, int variant) {
             const SavedGameInfo info{static_cast<std::int16_t>(1 + variant % 100), 3, 1, 2, 2};
             return saveGameSlot(3, boardFor(variant), info,
                                 (folder / SavedGamesFileName).string()) == SaveResult::Saved;
         }},
        {"EditorSlot", EditorSlotsFileName,
         [](const fs::path& folder, int variant) {
             return saveEditorSlot(7, boardFor(variant), (folder / EditorSlotsFileName).string()) ==
                    SlotResult::Done;
         }},
    };
}

std::vector<std::string> temporariesIn(const fs::path& folder, const std::string& fileName) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (isTemporaryName(entry.path().filename().string(), fileName))
            found.push_back(entry.path().filename().string());
    return found;
}

ReplaceStep failingStep = ReplaceStep::Create;
int failStep(ReplaceStep step) {
    return step == failingStep ? ENOSPC : 0;
}

class SafeSaves : public ::testing::TestWithParam<Saver> {
  protected:
    void SetUp() override {
        dir_ = test::makeScratchFolder("safe");
        path_ = dir_ / GetParam().fileName;
    }
    void TearDown() override {
        setReplaceFault(nullptr);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    fs::path path_;
};

INSTANTIATE_TEST_SUITE_P(Files, SafeSaves, testing::ValuesIn(savers()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SafeSaves, AFailureAtAnyStepLeavesTheOldFileWholeAndNoTemporary) {
    ASSERT_TRUE(GetParam().save(dir_, 1));
    const std::string old = readAll(path_);
    for (ReplaceStep step : {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Sync,
                             ReplaceStep::Close, ReplaceStep::Rename}) {
        failingStep = step;
        setReplaceFault(failStep);
        EXPECT_FALSE(GetParam().save(dir_, 2)) << int(step);
        setReplaceFault(nullptr);
        EXPECT_EQ(readAll(path_), old) << int(step);
        EXPECT_TRUE(temporariesIn(dir_, GetParam().fileName).empty()) << int(step);
    }
    ASSERT_TRUE(GetParam().save(dir_, 2));
    EXPECT_NE(readAll(path_), old);
}

TEST_P(SafeSaves, WriteProtectedFileIsRefusedAndAReplaceKeepsTheMode) {
    // A new file is made as the player's umask says.
    const mode_t umaskBefore = ::umask(077);
    const bool saved = GetParam().save(dir_, 1);
    ::umask(umaskBefore);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string old = readAll(path_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(GetParam().save(dir_, 2));
    EXPECT_EQ(readAll(path_), old);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::group_read);

    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write;
    fs::permissions(path_, mode);
    ASSERT_TRUE(GetParam().save(dir_, 2));
    EXPECT_NE(readAll(path_), old);
    EXPECT_EQ(fs::status(path_).permissions(), mode);
}

TEST_P(SafeSaves, LinksWhereTheTemporaryOrTheFileGoesAreNeverWrittenThrough) {
    const fs::path outside = dir_ / "outside";
    writeAll(outside, "keep me");
    // The names a save once used and one of the pattern it uses now.
    const std::string name = GetParam().fileName;
    for (const std::string& link : {name + ".part", name + ".part-AAAAAA", name + ".tmp"})
        fs::create_symlink(outside, dir_ / link);
    ASSERT_TRUE(GetParam().save(dir_, 1));
    EXPECT_EQ(readAll(outside), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));

    // The file itself a link: refused, and neither the link nor its target changes.
    fs::remove(path_);
    fs::create_symlink(outside, path_);
    EXPECT_FALSE(GetParam().save(dir_, 2));
    EXPECT_EQ(readAll(outside), "keep me");
    EXPECT_TRUE(fs::is_symlink(path_));
}

TEST_P(SafeSaves, StaleTemporariesAreClearedByTheNextSave) {
    const std::string name = GetParam().fileName;
    writeAll(dir_ / (name + ".part-x1Y2z3"), "left by a crash");
    writeAll(dir_ / (name + ".part-notours"), "a player's file");
    writeAll(dir_ / ("OTHER.LEV.part-x1Y2z3"), "another file's");
    ASSERT_TRUE(GetParam().save(dir_, 1));
    EXPECT_FALSE(fs::exists(dir_ / (name + ".part-x1Y2z3")));
    EXPECT_TRUE(fs::exists(dir_ / (name + ".part-notours")));
    EXPECT_TRUE(fs::exists(dir_ / "OTHER.LEV.part-x1Y2z3"));
}

// Another program's save holds the folder's lock: this save waits for it, clears nothing of
// its temporary meanwhile, and goes on when it is done.
TEST_P(SafeSaves, ASaveWaitsWhileAnotherProgramSavesIntoTheFolder) {
    const std::string theirs = GetParam().fileName + std::string(".part-Th31rs");
    writeAll(dir_ / theirs, "another program's save under way");
    const int lock = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::atomic<bool> saved{false};
    std::thread saver([&] { saved = GetParam().save(dir_, 1); });
    const timespec pause{0, 300'000'000L};
    ::nanosleep(&pause, nullptr);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_TRUE(fs::exists(dir_ / theirs));
    // Their save ends: its temporary is gone (renamed) and the lock let go.
    fs::remove(dir_ / theirs);
    ::close(lock);
    saver.join();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::exists(path_));
}

// A child saves two boards in turn as fast as it can and is killed at a varying moment; the file
// must then be the one or the other (or missing before the first save), and the next save must
// leave no temporary behind.
TEST_P(SafeSaves, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    ASSERT_TRUE(GetParam().save(dir_, 1));
    const std::string one = readAll(path_);
    ASSERT_TRUE(GetParam().save(dir_, 2));
    const std::string two = readAll(path_);
    ASSERT_NE(one, two);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                GetParam().save(dir_, 1 + i % 2);
        }
        const timespec pause{0, 200'000L + 97'000L * round};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readAll(path_);
        EXPECT_TRUE(now == one || now == two)
            << "round " << round << ", " << now.size() << " bytes";
        EXPECT_LE(temporariesIn(dir_, GetParam().fileName).size(), 1u) << round;
    }
    ASSERT_TRUE(GetParam().save(dir_, 1));
    EXPECT_EQ(readAll(path_), one);
    EXPECT_TRUE(temporariesIn(dir_, GetParam().fileName).empty());
}

// A save past the program's file-size limit (ulimit -f) fails as a disk error: the program goes
// on, the old file is whole and no temporary is left.
TEST_P(SafeSaves, ASavePastTheFileSizeLimitIsADiskError) {
    ASSERT_TRUE(GetParam().save(dir_, 1));
    const std::string old = readAll(path_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(GetParam().save(dir_, 2) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the save claimed success";
    EXPECT_EQ(readAll(path_), old);
    EXPECT_TRUE(temporariesIn(dir_, GetParam().fileName).empty());
}

// A file system that keeps no modes refuses fchmod although the temporary already has the only
// mode it can have: that is no error. Where the mode really differs the refusal still is one.
TEST_P(SafeSaves, ARefusedModeChangeIsNoErrorWhereTheModeIsAlreadyRight) {
    const mode_t umaskBefore = ::umask(022);
    ASSERT_TRUE(GetParam().save(dir_, 1));
    setReplaceFault([](ReplaceStep step) { return step == ReplaceStep::Mode ? ENOSYS : 0; });
    EXPECT_TRUE(GetParam().save(dir_, 2)); // 0644 already
    EXPECT_TRUE(GetParam().save(dir_, 3));
    const std::string saved = readAll(path_);
    fs::permissions(path_, fs::perms::group_write, fs::perm_options::add); // 0664: umask differs
    EXPECT_FALSE(GetParam().save(dir_, 4));
    setReplaceFault(nullptr);
    ::umask(umaskBefore);
    EXPECT_EQ(readAll(path_), saved);
    EXPECT_TRUE(temporariesIn(dir_, GetParam().fileName).empty());
}

// Every save, not only the first, works on a real FAT disk (no modes: fchmod fails there). The
// image is mounted through FUSE where this machine allows it.
TEST_P(SafeSaves, EverySaveWorksOnAFatDisk) {
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0 ||
        std::system("command -v mkfs.vfat >/dev/null && command -v fusefat >/dev/null") != 0)
        GTEST_SKIP() << "needs root, /dev/fuse, mkfs.vfat and fusefat (scripts/setup.sh)";
    const fs::path image = dir_ / "fat.img", mount = dir_ / "drive";
    fs::create_directory(mount);
    const std::string make = "truncate -s 4M '" + image.string() + "' && mkfs.vfat '" +
                             image.string() + "' >/dev/null && fusefat -o rw+ '" + image.string() +
                             "' '" + mount.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "this machine refused the FUSE mount";
    struct Unmount {
        std::string command;
        ~Unmount() { (void)std::system(command.c_str()); }
    } unmount{"umount '" + mount.string() + "' 2>/dev/null || fusermount -u '" + mount.string() +
              "'"};
    for (int variant = 1; variant <= 3; ++variant) {
        EXPECT_TRUE(GetParam().save(mount, variant)) << "save " << variant;
        ASSERT_TRUE(GetParam().save(dir_, variant));
        EXPECT_EQ(readAll(mount / GetParam().fileName), readAll(path_)) << "save " << variant;
    }
    EXPECT_TRUE(temporariesIn(mount, GetParam().fileName).empty());
}

// Several games save their own slots of one saved-game file at once. Where the folder cannot be
// opened for reading, the save lock must still hold: no game's last save may be undone by
// another's, and a temporary a crash left is cleared.
TEST(SaveLock, NoSaveIsLostWhereTheFolderCannotBeOpened) {
    struct Case {
        const char* name;
        bool unlistable;     // mode 0300: the games may enter and write, not list
        bool failLockFolder; // opening the folder fails (no descriptors left, say)
    } cases[] = {{"write-only folder", true, false}, {"open of the folder fails", false, true}};
    constexpr int Games = 3, Saves = 40;
    for (const Case& c : cases) {
        const fs::path dir = test::makeScratchFolder("lock");
        const fs::path file = dir / SavedGamesFileName;
        writeAll(dir / (std::string(SavedGamesFileName) + ".part-000000"), "left by a crash");
        // Root reads every folder: the games then run as a user the mode binds.
        const bool dropUser = c.unlistable && ::geteuid() == 0;
        if (dropUser) {
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        }
        if (c.unlistable) fs::permissions(dir, fs::perms::owner_write | fs::perms::owner_exec);
        std::vector<pid_t> games;
        for (int g = 0; g < Games; ++g) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child != 0) {
                games.push_back(child);
                continue;
            }
            if (dropUser && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            if (c.failLockFolder)
                setReplaceFault(
                    [](ReplaceStep step) { return step == ReplaceStep::LockFolder ? EMFILE : 0; });
            int failed = 0;
            for (int i = 0; i < Saves; ++i) {
                const SavedGameInfo info{static_cast<std::int16_t>(1 + g * 30 + i), 3, 1, 2, 2};
                if (saveGameSlot(g + 1, boardFor(i), info, file.string()) != SaveResult::Saved)
                    ++failed;
            }
            ::_exit(failed ? 1 : 0);
        }
        for (pid_t child : games) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        }
        fs::permissions(dir, fs::perms::owner_all);
        for (int g = 0; g < Games; ++g) {
            Board board;
            SavedGameInfo info;
            ASSERT_EQ(loadGameSlot(g + 1, board, info, file.string()), LoadResult::Loaded);
            EXPECT_EQ(info.level, 1 + g * 30 + Saves - 1) << c.name << ": game " << g;
            EXPECT_EQ(board, boardFor(Saves - 1)) << c.name << ": game " << g;
        }
        EXPECT_TRUE(temporariesIn(dir, SavedGamesFileName).empty()) << c.name;
        fs::remove_all(dir);
    }
}

// Only where no lock can be had at all is the save made unlocked, and that is told once.
TEST(SaveLock, ASaveWithNoLockAtAllIsMadeAndToldOnce) {
    const fs::path dir = test::makeScratchFolder("nolock");
    setReplaceFault([](ReplaceStep step) {
        return step == ReplaceStep::LockFolder || step == ReplaceStep::LockFile ? ENOLCK : 0;
    });
    testing::internal::CaptureStderr();
    std::string error;
    const bool first = replaceFile(dir / "A.QDR", "one", error);
    const bool second = replaceFile(dir / "A.QDR", "two", error);
    const std::string told = testing::internal::GetCapturedStderr();
    setReplaceFault(nullptr);
    EXPECT_TRUE(first && second) << error;
    EXPECT_EQ(readAll(dir / "A.QDR"), "two");
    const auto at = told.find("cannot be locked");
    EXPECT_NE(at, std::string::npos) << told;
    EXPECT_EQ(told.find("cannot be locked", at + 1), std::string::npos) << told;
    fs::remove_all(dir);
}

// A save that waits in vain for another program's lock says which folder it waited on, even
// when it was given a bare name (ten seconds of waiting).
TEST(SaveLock, ASaveThatWaitsInVainNamesTheFolder) {
    const fs::path dir = test::makeScratchFolder("busy");
    const int lock = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    std::string error;
    const bool saved = replaceFile("A.QDR", "bytes", error);
    fs::current_path(before);
    ::close(lock);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "A.QDR: another program has been saving into " + dir.string() +
                         " for over ten seconds");
    fs::remove_all(dir);
}

TEST(SlotFiles, ASaveChangesOnlyItsSlotsBytes) {
    const fs::path dir = test::makeScratchFolder("slots");
    // Every byte of the old files distinct from its neighbours, so a shifted record shows.
    std::string old;
    for (int i = 0; i < 60 * 24 * RecordSize + 5; ++i)
        old += static_cast<char>(i * 7 + i / 256);
    struct Case {
        std::string file;
        std::size_t from, size; // the bytes the save may change
        std::function<bool(const std::string&)> save;
    } cases[] = {
        {SavedGamesFileName, std::size_t(RecordsPerSavedGame * 4 * RecordSize),
         std::size_t(RecordsPerSavedGame * RecordSize),
         [](const std::string& path) {
             return saveGameSlot(4, boardFor(3), SavedGameInfo{9, 1, 1, 3, 3}, path) ==
                    SaveResult::Saved;
         }},
        {EditorSlotsFileName, std::size_t(24 * 17 * RecordSize), std::size_t(24 * RecordSize),
         [](const std::string& path) {
             return saveEditorSlot(17, boardFor(3), path) == SlotResult::Done;
         }},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.file).string();
        writeAll(path, old);
        ASSERT_TRUE(c.save(path)) << c.file;
        const std::string now = readAll(path);
        ASSERT_EQ(now.size(), old.size()) << c.file;
        EXPECT_EQ(now.substr(0, c.from), old.substr(0, c.from)) << c.file;
        EXPECT_EQ(now.substr(c.from + c.size), old.substr(c.from + c.size)) << c.file;
        EXPECT_NE(now.substr(c.from, c.size), old.substr(c.from, c.size)) << c.file;
    }
    fs::remove_all(dir);
}

TEST(SlotFiles, ALoadThroughADanglingLinkCreatesNothing) {
    const fs::path dir = test::makeScratchFolder("dangling");
    const fs::path target = dir / "elsewhere" / "made.LEV";
    fs::create_directories(target.parent_path());
    fs::create_symlink(target, dir / SavedGamesFileName);
    fs::create_symlink(target, dir / EditorSlotsFileName);

    Board board = boardFor(1);
    SavedGameInfo info;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadGameSlot(1, board, info, (dir / SavedGamesFileName).string()),
              LoadResult::DiskError);
    EXPECT_EQ(loadEditorSlot(1, board, (dir / EditorSlotsFileName).string()),
              SlotResult::DiskError);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(board, boardFor(1));
    // The player is told what stands there, not the system's word for a loop of links.
    EXPECT_EQ(told.find("symbolic links"), std::string::npos) << told;
    EXPECT_NE(told.find(SavedGamesFileName + std::string(": a link to a file that does not exist")),
              std::string::npos)
        << told;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    fs::remove_all(dir);
}

// A load where no slot file is and none can be made says why it cannot be made, not that the
// file is missing.
TEST(SlotFiles, ALoadWhereTheFileCannotBeMadeSaysWhy) {
    const fs::path dir = test::makeScratchFolder("readonly");
    // Root writes into every folder: the load then runs as a user the mode binds.
    const bool dropUser = ::geteuid() == 0;
    if (dropUser) {
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (dropUser && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::dup2(pipeEnds[1], 2);
        Board board;
        SavedGameInfo info;
        const bool diskError = loadGameSlot(1, board, info, (dir / SavedGamesFileName).string()) ==
                               LoadResult::DiskError;
        ::_exit(diskError ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(told.find("cannot be made: Permission denied"), std::string::npos) << told;
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
}

} // namespace
} // namespace quadrillo
