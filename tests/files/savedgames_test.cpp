// The saved-game file: slot layout, letters, empty slots, and saves that fail whole.
#include "files/LevelFile.h"
#include "files/SavedGames.h"
#include "tests/support/Posix.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace quadrillo {
namespace {

class SavedGames : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::makeScratchFolder("sav");
        path_ = (dir_ / "QUADRSAV.LEV").string();
        board_.set(1, 1, Wall);
        board_.set(3, 2, Block2);
        board_.set(16, 24, 16); // a Block2 on a Target1
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<unsigned char> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    std::string path_;
    Board board_;
    SavedGameInfo info_{12, 5, 2, 7, 9};
};

TEST_F(SavedGames, SlotHoldsColumnsWithOffsetSixtyAndTheInfoRecord) {
    ASSERT_EQ(saveGameSlot(2, board_, info_, path_), SaveResult::Saved);
    const std::vector<unsigned char> file = bytes();
    ASSERT_EQ(file.size(), 3u * 400u);  // slot 2 ends at record 75
    const std::size_t slot = 800;       // byte offset 400 x s
    EXPECT_EQ(file[slot + 0], 'U');     // row 1 of column 1: Wall + 60
    EXPECT_EQ(file[slot + 1], '<');     // Floor + 60
    EXPECT_EQ(file[slot + 16 + 2], 62); // row 3 of column 2: Block2
    EXPECT_EQ(file[slot + 16 * 23 + 15], 76);
    const std::vector<unsigned char> info(file.begin() + slot + 384, file.begin() + slot + 400);
    // clang-format off
    const std::vector<unsigned char> want = {12 + 40, 5 + 60, 2 + 50, 7 + 45, 9 + 36, ' ', ' ', ' ',
                                             ' ',     ' ',    ' ',    ' ',    ' ',    ' ', ' ', ' '};
    // clang-format on
    EXPECT_EQ(info, want);

    Board staging;
    SavedGameInfo got;
    ASSERT_EQ(loadGameSlot(2, staging, got, path_), LoadResult::Loaded);
    EXPECT_EQ(staging, board_);
    EXPECT_EQ(got, info_);
}

TEST_F(SavedGames, EmptyTestGameAndDamagedSlotsAreNotSaved) {
    SavedGameInfo testGame = info_;
    testGame.level = 0;
    ASSERT_EQ(saveGameSlot(3, board_, testGame, path_), SaveResult::Saved);
    EXPECT_EQ(bytes()[3 * 400 + 384], 40);
    SavedGameInfo offBoard = info_;
    offBoard.playerRow = 0;
    ASSERT_EQ(saveGameSlot(4, board_, offBoard, path_), SaveResult::Saved);

    Board staging;
    SavedGameInfo got;
    for (int slot : {1, 3, 4, 26})
        EXPECT_EQ(loadGameSlot(slot, staging, got, path_), LoadResult::NotSaved) << slot;
}

TEST_F(SavedGames, MissingFileIsCreatedEmptyByALoad) {
    Board staging;
    SavedGameInfo got;
    EXPECT_EQ(loadGameSlot(1, staging, got, path_), LoadResult::NotSaved);
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(SavedGames, SlotLettersAreCaseBlind) {
    const struct {
        int ch, slot;
    } cases[] = {{'a', 1}, {'A', 1}, {'z', 26}, {'Z', 26}, {'m', 13}, {'1', 0},
                 {' ', 0}, {0, 0},   {'[', 0},  {'`', 0},  {27, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(savedGameSlotForKey(c.ch), c.slot) << c.ch;
}

TEST_F(SavedGames, CountsThatDoNotFitLeaveTheOldSlotAsItWas) {
    ASSERT_EQ(saveGameSlot(1, board_, info_, path_), SaveResult::Saved);
    const std::vector<unsigned char> before = bytes();
    Board full;
    full.fill(Block1);
    SavedGameInfo tooMany{1, 196, 0, 1, 1};
    EXPECT_EQ(saveGameSlot(1, full, tooMany, path_), SaveResult::DoesNotFit);
    SavedGameInfo tooManyCorrect{1, 100, 206, 1, 1};
    EXPECT_EQ(saveGameSlot(1, full, tooManyCorrect, path_), SaveResult::DoesNotFit);
    EXPECT_EQ(bytes(), before);
    SavedGameInfo largestThatFits{1, 195, 195, 24, 16};
    EXPECT_EQ(saveGameSlot(1, full, largestThatFits, path_), SaveResult::Saved);
}

TEST_F(SavedGames, FullDiskAndUnreadableFileAreDiskErrorsThatSayWhy) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* saveReason; // on standard error after the file's name
        const char* loadReason; // nullptr: the load is not tried
    };
    const Case cases[] = {
#ifndef _WIN32 // no links under wine, nor a full device
        // A link is never written through, even to the device that is always full.
        {"a link to a full device", [&] { std::filesystem::create_symlink("/dev/full", path_); },
         ": a link", nullptr},
#endif
#ifndef _WIN32 // no FIFOs on Windows
        // Nor can a pipe be read or written as one; neither dialog waits on it.
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0); }, ": not a file",
         ": not a file"},
#endif
        // A folder of that name can be opened by nobody as a record file.
        {"a folder", [&] { std::filesystem::create_directory(path_); }, ": not a file",
         ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path_);
        c.make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(saveGameSlot(1, board_, info_, path_), SaveResult::DiskError);
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.rfind("quadrillo: " + path_, 0), 0u) << told;
        EXPECT_NE(told.find(c.saveReason), std::string::npos) << told;
        if (!c.loadReason) continue;
        Board staging;
        SavedGameInfo got;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadGameSlot(1, staging, got, path_), LoadResult::DiskError);
        told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.rfind("quadrillo: " + path_, 0), 0u) << told;
        EXPECT_NE(told.find(c.loadReason), std::string::npos) << told;
    }
}

} // namespace
} // namespace quadrillo
