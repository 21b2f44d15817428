// Stored image files: the 7-byte header, the data it announces, and files that fall short.
#include "device/ImageFile.h"
#include "tests/support/Posix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace quadrillo {
namespace {

class ImageFile : public ::testing::Test {
  protected:
    // One folder per test and process: ctest may run the tests side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("quadrillo-image-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<std::uint8_t> image(int length, std::size_t dataBytes) {
        std::vector<std::uint8_t> bytes = {0xFD,
                                           0x00,
                                           0xA0,
                                           0x00,
                                           0x00,
                                           static_cast<std::uint8_t>(length & 0xff),
                                           static_cast<std::uint8_t>(length >> 8)};
        for (std::size_t i = 0; i < dataBytes; ++i)
            bytes.push_back(static_cast<std::uint8_t>(i * 13));
        return bytes;
    }
};

TEST_F(ImageFile, ReturnsTheDataTheHeaderAnnounces) {
    struct Case {
        int length;
        std::size_t present;
    };
    for (Case c : {Case{300, 300}, Case{300, 310}, Case{0, 0}, Case{9152, 9152}}) {
        std::string path = write("EGATITLE.", image(c.length, c.present));
        std::string error;
        auto data = tryLoadImageFile(path, error);
        ASSERT_TRUE(data) << error;
        ASSERT_EQ(data->size(), static_cast<std::size_t>(c.length));
        for (std::size_t i = 0; i < data->size(); ++i)
            ASSERT_EQ((*data)[i], static_cast<std::uint8_t>(i * 13));
        EXPECT_EQ(loadImageFile(path), *data);
    }
}

TEST_F(ImageFile, TheMarkerByteIsNotChecked) {
    std::vector<std::uint8_t> bytes = image(2, 2);
    bytes[0] = 0;
    std::string error;
    EXPECT_TRUE(tryLoadImageFile(write("X.", bytes), error));
}

TEST_F(ImageFile, ShortAndMissingFilesAreNamedInTheError) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    for (const Case& c : {Case{image(300, 299), "too short"}, Case{{0xFD, 0, 0}, "too short"},
                          Case{{}, "too short"}}) {
        std::string path = write("CGATITLE.", c.bytes);
        std::string error;
        EXPECT_FALSE(tryLoadImageFile(path, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    std::string missing = (dir / "NOSUCH.").string();
    EXPECT_FALSE(tryLoadImageFile(missing, error));
    EXPECT_EQ(error, "File not found: " + missing);
}

TEST_F(ImageFile, LoadingAMissingOrShortFileStopsTheProgram) {
    std::string missing = (dir / "EGATITLE.").string();
    EXPECT_EXIT(loadImageFile(missing), ::testing::ExitedWithCode(70),
                "File not found: .*EGATITLE\\.");
    std::string shortFile = write("CGATITLE.", image(104, 50));
    EXPECT_EXIT(loadImageFile(shortFile), ::testing::ExitedWithCode(70),
                "CGATITLE\\. is too short");
}

TEST_F(ImageFile, WhatIsNoFileStopsTheProgramAtOnceNamingIt) {
    // A pipe must not hold the start-up up waiting for a writer.
    const std::string folder = (dir / "CGATITLE.").string();
    std::filesystem::create_directory(folder);
#ifdef _WIN32 // no FIFOs on Windows
    for (const std::string& path : {folder}) {
#else
    const std::string pipe = (dir / "EGATITLE.").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {pipe, folder}) {
#endif
        std::string error;
        EXPECT_FALSE(tryLoadImageFile(path, error));
        EXPECT_EQ(error, path + ": not a file");
        EXPECT_EXIT(loadImageFile(path), ::testing::ExitedWithCode(70), "TITLE\\.: not a file");
    }
}

} // namespace
} // namespace quadrillo
