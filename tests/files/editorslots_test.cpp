// The editor's slot file: where a slot lies, never-written slots, and saves and loads that fail
// whole.
#include "files/EditorSlots.h"
#include "files/LevelFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace quadrillo {
namespace {

class EditorSlots : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::makeScratchFolder("edt");
        path_ = (dir_ / EditorSlotsFileName).string();
        board_.set(1, 1, Wall);
        board_.set(2, 3, Start);
        board_.set(16, 24, 16); // a Block2 on a Target1
        board_.set(9, 9, MissingCell);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<unsigned char> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Board missingEverywhere() {
        Board b;
        b.fill(MissingCell);
        return b;
    }

    std::filesystem::path dir_;
    std::string path_;
    Board board_;
};

TEST_F(EditorSlots, SlotsRoundTripAtTheLevelFilesPlaces) {
    ASSERT_EQ(saveEditorSlot(7, board_, path_), SlotResult::Done);
    ASSERT_EQ(saveEditorSlot(42, board_, path_), SlotResult::Done);
    const std::vector<unsigned char> file = bytes();
    // Slot 42 is records 1009-1032: bytes 16128 to 16511, the end of the file.
    ASSERT_EQ(file.size(), 43u * 384u);
    EXPECT_EQ(file[42 * 384], Wall + 40);               // column 1, row 1
    EXPECT_EQ(file[42 * 384 + 2 * 16 + 1], Start + 40); // column 3, row 2
    EXPECT_EQ(file[42 * 384 + 8 * 16 + 8], 0);          // a -40 cell is a zero byte
    EXPECT_EQ(file[43 * 384 - 1], 16 + 40);             // column 24, row 16
    // Slots in between were never written and stay zero.
    EXPECT_EQ(file[8 * 384], 0);

    for (int slot : {7, 42}) {
        Board loaded;
        ASSERT_EQ(loadEditorSlot(slot, loaded, path_), SlotResult::Done);
        EXPECT_EQ(loaded, board_) << "slot " << slot;
    }
}

TEST_F(EditorSlots, NeverWrittenSlotsLoadAsMissingCells) {
    // From a missing file, which is left behind empty, and from beyond the end of a short one.
    Board loaded = board_;
    ASSERT_EQ(loadEditorSlot(5, loaded, path_), SlotResult::Done);
    EXPECT_EQ(loaded, missingEverywhere());
    ASSERT_TRUE(std::filesystem::exists(path_));
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);

    ASSERT_EQ(saveEditorSlot(0, board_, path_), SlotResult::Done);
    ASSERT_EQ(loadEditorSlot(99, loaded, path_), SlotResult::Done);
    EXPECT_EQ(loaded, missingEverywhere());
}

TEST_F(EditorSlots, SlotFileServesAsALevelFileFromSlotOne) {
    ASSERT_EQ(saveEditorSlot(3, board_, path_), SlotResult::Done);
    Board level;
    ASSERT_EQ(readLevel(level, 3, path_), ReadResult::Ok);
    EXPECT_EQ(level, board_);
}

TEST_F(EditorSlots, FailedSaveWritesNothingAndSaysSo) {
    ASSERT_EQ(saveEditorSlot(1, board_, path_), SlotResult::Done);
    const std::vector<unsigned char> before = bytes();

    // A code no byte can hold (a named file can load any number) would come back changed.
    for (BlockCode code : {BlockCode(-41), BlockCode(216), BlockCode(500)}) {
        Board odd = board_;
        odd.set(5, 5, code);
        EXPECT_EQ(saveEditorSlot(1, odd, path_), SlotResult::DiskError) << code;
    }
    EXPECT_EQ(bytes(), before);

    EXPECT_EQ(saveEditorSlot(100, board_, path_), SlotResult::DiskError);
    EXPECT_EQ(saveEditorSlot(-1, board_, path_), SlotResult::DiskError);
    EXPECT_EQ(bytes(), before);

    // A full disk.
    if (std::filesystem::exists("/dev/full")) {
        std::filesystem::remove(path_);
        std::filesystem::create_symlink("/dev/full", path_);
        EXPECT_EQ(saveEditorSlot(1, board_, path_), SlotResult::DiskError);
    }
}

TEST_F(EditorSlots, FailedLoadLeavesTheBoardWhole) {
    // The slot file's name taken by a folder: it cannot be opened or read.
    std::filesystem::create_directory(path_);
    Board kept = board_;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadEditorSlot(2, kept, path_), SlotResult::DiskError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quadrillo: " + path_ + ": Is a directory\n");
    EXPECT_EQ(kept, board_);
    testing::internal::CaptureStderr();
    EXPECT_EQ(saveEditorSlot(2, board_, path_), SlotResult::DiskError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quadrillo: " + path_ + ": not a file\n");
    EXPECT_EQ(loadEditorSlot(100, kept, path_), SlotResult::DiskError);
    EXPECT_EQ(kept, board_);
}

} // namespace
} // namespace quadrillo
