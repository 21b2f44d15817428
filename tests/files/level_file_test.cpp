// Column records and the level file: offsets, short and missing files, and read failures.
#include "files/LevelFile.h"
#include "tests/support/Posix.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quadrillo {
namespace {

TEST(ColumnRecord, CodesAreStoredAsCharactersWithTheFileOffset) {
    struct Case {
        BlockCode code;
        int offset;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {Floor, 40, '('},    {Wall, 40, 'A'},         {Start, 40, 'D'},
        {BlockAny, 40, '<'}, {ArrowNowhere, 40, 'N'}, {MissingCell, 40, 0},
        {Floor, 60, '<'},    {Wall, 60, 'U'},         {16, 60, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " at offset " + std::to_string(c.offset));
        Board board;
        board.set(7, 3, c.code);
        const ColumnRecord record = encodeColumn(board, 3, c.offset);
        EXPECT_EQ(record[6], c.byte);
        Board back;
        back.fill(Wall);
        decodeColumn(record, 3, c.offset, back);
        EXPECT_EQ(back.at(7, 3), c.code);
        EXPECT_EQ(back.at(1, 3), Floor);
        EXPECT_EQ(back.at(7, 2), Wall); // the other columns stay as they were
    }
    // A zero byte is what a missing record holds.
    Board back;
    decodeColumn(ColumnRecord{}, 5, 40, back);
    EXPECT_EQ(back.at(16, 5), -40);
    decodeColumn(ColumnRecord{}, 5, 60, back);
    EXPECT_EQ(back.at(1, 5), -60);
}

TEST(ColumnRecord, EveryCodeSurvivesARoundTrip) {
    Board board;
    int code = -40;
    for (int c = 1; c <= PlayCols; ++c)
        for (int r = 1; r <= PlayRows; ++r) {
            board.set(r, c, static_cast<BlockCode>(code));
            code = code == 38 ? -40 : code + 1;
        }
    Board back;
    for (int c = 1; c <= PlayCols; ++c)
        decodeColumn(encodeColumn(board, c, 40), c, 40, back);
    EXPECT_EQ(back, board);
}

class LevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::makeScratchFolder("lev");
        path_ = (dir_ / "QUADR0.LEV").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A byte pattern that tells every offset of the file apart: records 1-24 hold junk that
    // must never be read, and the byte at offset o decodes to (o / 16 + o % 16) % 39.
    static std::uint8_t byteAt(std::size_t o) {
        if (o < 384) return 0xff;
        return static_cast<std::uint8_t>(40 + (o / 16 + o % 16) % 39);
    }
    void writeFile(std::size_t size) const {
        std::vector<char> bytes(size);
        for (std::size_t o = 0; o < size; ++o)
            bytes[o] = static_cast<char>(byteAt(o));
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static BlockCode expected(int level, int row, int col, std::size_t fileSize) {
        const std::size_t o = 384u * static_cast<std::size_t>(level) +
                              16u * static_cast<std::size_t>(col - 1) +
                              static_cast<std::size_t>(row - 1);
        return o < fileSize ? static_cast<BlockCode>(byteAt(o) - 40) : MissingCell;
    }
    void expectLevel(int level, std::size_t fileSize) const {
        Board board;
        ASSERT_EQ(readLevel(board, level, path_), ReadResult::Ok);
        for (int r = 1; r <= PlayRows; ++r)
            for (int c = 1; c <= PlayCols; ++c)
                ASSERT_EQ(board.at(r, c), expected(level, r, c, fileSize))
                    << "level " << level << ", row " << r << ", column " << c;
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(LevelFileTest, LevelsAreReadFromTheirOffsets) {
    const std::size_t full = 2424u * 16u;
    writeFile(full);
    expectLevel(1, full);
    expectLevel(2, full);
    expectLevel(100, full);
    // Level 1 spans bytes 384-767: its first and last cells.
    Board board;
    ASSERT_EQ(readLevel(board, 1, path_), ReadResult::Ok);
    EXPECT_EQ(board.at(1, 1), byteAt(384) - 40);
    EXPECT_EQ(board.at(16, 24), byteAt(767) - 40);
    // Beyond a complete file there is nothing.
    expectLevel(101, full);
}

TEST_F(LevelFileTest, ShortFileServesTheLevelsItHoldsWhole) {
    const std::size_t size = 1200u * 16u; // levels 1-49 whole
    writeFile(size);
    expectLevel(49, size);
    Board board;
    ASSERT_EQ(readLevel(board, 50, path_), ReadResult::Ok);
    Board missing;
    missing.fill(MissingCell);
    EXPECT_EQ(board, missing);
}

TEST_F(LevelFileTest, RecordCutShortKeepsTheBytesThatArePresent) {
    // Level 2 ends in the middle of column 10 (its record 58), after row 5.
    const std::size_t size = 768u + 16u * 9u + 5u;
    writeFile(size);
    expectLevel(2, size);
    Board board;
    ASSERT_EQ(readLevel(board, 2, path_), ReadResult::Ok);
    EXPECT_NE(board.at(5, 10), MissingCell);
    EXPECT_EQ(board.at(6, 10), MissingCell);
    EXPECT_EQ(board.at(1, 11), MissingCell);
}

TEST_F(LevelFileTest, MissingFileReadsAsMissingCellsAndIsNotCreated) {
    Board board;
    board.set(3, 3, Wall);
    ASSERT_EQ(readLevel(board, 7, path_), ReadResult::Ok);
    Board missing;
    missing.fill(MissingCell);
    EXPECT_EQ(board, missing);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(LevelFileTest, ReadFailuresAreReportedWithTheReason) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("symbolic links: wine makes none, and Windows only with rights");
#else
    Board board;
    board.set(2, 2, Block3);
    const Board before = board;
    std::string trouble;
    // A folder, not a file.
    EXPECT_EQ(readLevel(board, 1, dir_.string(), &trouble), ReadResult::IoError);
    EXPECT_EQ(trouble, dir_.string() + " cannot be opened: Is a directory");
    EXPECT_EQ(board, before);
#ifndef _WIN32 // no FIFOs on Windows
    // A pipe where the level file belongs fails at once instead of waiting for a writer.
    const std::string pipe = (dir_ / "PIPE.LEV").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(readLevel(board, 1, pipe, &trouble), ReadResult::IoError);
    EXPECT_EQ(trouble, pipe + " cannot be opened: not a file");
    EXPECT_EQ(board, before);
#endif
    // The process's own memory file fails every read at these low offsets.
    if (std::filesystem::exists("/proc/self/mem")) {
        EXPECT_EQ(readLevel(board, 1, "/proc/self/mem", &trouble), ReadResult::IoError);
        EXPECT_EQ(trouble.rfind("/proc/self/mem cannot be read: ", 0), 0u) << trouble;
        EXPECT_EQ(board, before);
    }
    // A link to nothing reads as a missing file, but unlike one it is told about.
    trouble.clear();
    ASSERT_EQ(readLevel(board, 1, path_, &trouble), ReadResult::Ok);
    EXPECT_EQ(trouble, "");
    std::filesystem::create_symlink(dir_ / "gone", path_);
    ASSERT_EQ(readLevel(board, 1, path_, &trouble), ReadResult::Ok);
    EXPECT_EQ(trouble, path_ + " is a link to a file that is not there: every level is empty");
#endif
}

} // namespace
} // namespace quadrillo
