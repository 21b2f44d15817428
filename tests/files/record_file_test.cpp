// Numbered 16-byte records: zero bytes past the end, growth on write, and every failure reported.
#include "files/RecordFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace quadrillo {
namespace {

// Each test gets its own scratch folder; RECORDS.LEV inside it is not created until a test makes
// it.
class RecordFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::makeScratchFolder("rec");
        path_ = (dir_ / "RECORDS.LEV").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void writeBytes(const std::vector<unsigned char>& bytes) const {
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Reads the whole file as raw bytes to check its size and its contents.
    std::vector<unsigned char> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    std::string path_;
};

// A Record whose bytes are all `value`; distinct fill bytes make it easy to see where each record
// landed.
Record filled(std::uint8_t value) {
    Record r;
    r.fill(value);
    return r;
}

TEST_F(RecordFileTest, MissingFileIsNotFoundReadOnlyAndCreatedEmptyOtherwise) {
    RecordFile file;
    // Opening read-only must neither create the file nor leave the object open.
    EXPECT_EQ(file.open(path_, RecordFile::OpenMode::ReadOnly), IoStatus::NotFound);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(std::filesystem::exists(path_));

    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    EXPECT_TRUE(file.writable());
    // The 7s show that a read past the end overwrites the record with zeros and does not leave it
    // untouched.
    Record r = filled(7);
    EXPECT_EQ(file.read(1, r), IoStatus::Ok);
    EXPECT_EQ(r, Record{});
    EXPECT_EQ(file.close(), IoStatus::Ok);
    // Reading does not grow the file: it stays at zero bytes.
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);
}

TEST_F(RecordFileTest, WritingPastTheEndGrowsTheFileAndGapsReadAsZero) {
    RecordFile file;
    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    // Record numbers count from 1 and record n starts at byte (n-1)*16. Writing record 3 first
    // grows the file to 48 bytes and leaves record 2 as a gap.
    ASSERT_EQ(file.write(3, filled('C')), IoStatus::Ok);
    ASSERT_EQ(file.write(1, filled('A')), IoStatus::Ok);
    int count = 0;
    ASSERT_EQ(file.recordCount(count), IoStatus::Ok);
    EXPECT_EQ(count, 3);

    Record r;
    ASSERT_EQ(file.read(2, r), IoStatus::Ok);
    EXPECT_EQ(r, Record{});
    ASSERT_EQ(file.read(3, r), IoStatus::Ok);
    EXPECT_EQ(r, filled('C'));
    // A record far past the end reads as zeros without error.
    ASSERT_EQ(file.read(1000, r), IoStatus::Ok);
    EXPECT_EQ(r, Record{});
    ASSERT_EQ(file.close(), IoStatus::Ok);

    const std::vector<unsigned char> b = bytes();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[32], 'C');
    EXPECT_EQ(b[47], 'C');
}

TEST_F(RecordFileTest, RecordCutShortReadsZeroInTheMissingBytes) {
    // The 20 bytes hold record 1 whole and 4 bytes of record 2.
    std::vector<unsigned char> content(20, 'x'); // record 1 whole, 4 bytes of record 2
    writeBytes(content);
    RecordFile file;
    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadOnly), IoStatus::Ok);
    Record r;
    ASSERT_EQ(file.read(2, r), IoStatus::Ok);
    Record want{};
    for (int i = 0; i < 4; ++i)
        want[i] = 'x';
    EXPECT_EQ(r, want);
    int count = 0;
    ASSERT_EQ(file.recordCount(count), IoStatus::Ok);
    // recordCount rounds a partial record up: 20 bytes count as 2.
    EXPECT_EQ(count, 2);
}

TEST_F(RecordFileTest, SeveralRecordsInOneWrite) {
    writeBytes(std::vector<unsigned char>(16 * 6, '.'));
    RecordFile file;
    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    const std::vector<Record> records = {filled('1'), filled('2'), filled('3')};
    // Three records from record 2 on fill bytes 16..63. Records 1, 5 and 6 keep their dots, and
    // the file keeps its 96 bytes.
    ASSERT_EQ(file.writeRecords(2, records), IoStatus::Ok);
    ASSERT_EQ(file.flush(), IoStatus::Ok);
    ASSERT_EQ(file.close(), IoStatus::Ok);
    const std::vector<unsigned char> b = bytes();
    ASSERT_EQ(b.size(), 96u);
    const std::string text(b.begin(), b.end());
    EXPECT_EQ(text, std::string(16, '.') + std::string(16, '1') + std::string(16, '2') +
                        std::string(16, '3') + std::string(32, '.'));
}

TEST_F(RecordFileTest, BadRequestsAreErrorsThatChangeNothing) {
    writeBytes(std::vector<unsigned char>(32, 'k'));
    RecordFile file;
    Record r;
    EXPECT_EQ(file.read(1, r), IoStatus::Error); // not open
    EXPECT_EQ(file.write(1, r), IoStatus::Error);

    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    // Zero and negative record numbers are refused for reads and writes alike.
    for (int n : {0, -1, -1000}) {
        EXPECT_EQ(file.read(n, r), IoStatus::Error) << n;
        EXPECT_EQ(file.write(n, filled('z')), IoStatus::Error) << n;
    }
    // A record number at the int maximum is refused too, and it must leave a message in lastError.
    EXPECT_EQ(file.write(0x7fffffff, filled('z')), IoStatus::Error);
    EXPECT_FALSE(file.lastError().empty());
    file.close();

    ASSERT_EQ(file.open(path_, RecordFile::OpenMode::ReadOnly), IoStatus::Ok);
    EXPECT_FALSE(file.writable());
    EXPECT_EQ(file.write(1, filled('z')), IoStatus::Error);
    file.close();
    // None of the refused calls touched the 32 bytes.
    EXPECT_EQ(bytes(), std::vector<unsigned char>(32, 'k'));
}

TEST_F(RecordFileTest, FolderInsteadOfAFileIsAnError) {
    RecordFile file;
    EXPECT_EQ(file.open(dir_.string(), RecordFile::OpenMode::ReadOnly), IoStatus::Error);
    EXPECT_EQ(file.open(dir_.string(), RecordFile::OpenMode::ReadWriteCreate), IoStatus::Error);
    EXPECT_FALSE(file.isOpen());
    // A missing parent folder counts as NotFound even in the creating mode; the folder is not
    // made.
    EXPECT_EQ(file.open((dir_ / "no-such-folder" / "X.LEV").string(),
                        RecordFile::OpenMode::ReadWriteCreate),
              IoStatus::NotFound);
}

TEST_F(RecordFileTest, FullDiskIsReportedNotSwallowed) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    RecordFile file;
    ASSERT_EQ(file.open("/dev/full", RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    // Every write to /dev/full fails with ENOSPC. Both the single write and the 24-record write
    // must return Error rather than report success.
    EXPECT_EQ(file.write(1, filled('q')), IoStatus::Error);
    EXPECT_FALSE(file.lastError().empty());
    const std::vector<Record> records(24, filled('q'));
    EXPECT_EQ(file.writeRecords(1, records), IoStatus::Error);
}

TEST_F(RecordFileTest, FileThatRefusesWritingOpensForReading) {
    writeBytes(std::vector<unsigned char>(16, 'r'));
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    std::string path = path_;
    RecordFile probe;
    if (probe.open(path, RecordFile::OpenMode::ReadWriteCreate) == IoStatus::Ok &&
        probe.writable()) {
        // The super-user may write any file; a system file that no one may write serves instead.
        path = "/sys/devices/system/cpu/online";
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no file here refuses writing";
    }
    probe.close();
    RecordFile file;
    ASSERT_EQ(file.open(path, RecordFile::OpenMode::ReadWriteCreate), IoStatus::Ok);
    // The creating mode falls back to read-only on such a file, and says so through writable().
    EXPECT_FALSE(file.writable());
    Record r;
    EXPECT_EQ(file.read(1, r), IoStatus::Ok);
    // The read returns the file's own bytes, not the zeros a missing record gives.
    EXPECT_NE(r, Record{});
    EXPECT_EQ(file.write(1, filled('w')), IoStatus::Error);
    file.close();
    // Windows removes no read-only file, and the fixture removes its folder.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace quadrillo
