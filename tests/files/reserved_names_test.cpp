// The names Windows keeps for devices or cannot hold, refused there before any file is made.
#include "files/SystemCalls.h"
#include "files/WholeFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quadrillo {
namespace {

TEST(ReservedWindowsNames, DevicesInAnyCaseWithAnyExtensionAndOddCharactersAreRefused) {
    struct Case {
        const char* name;
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {"CON.QDR", true},      {"con.qdr", true},     {"Nul", true},         {"AUX .QDR", true},
        {"PRN.part-a1b2c3", true}, {"COM1.QDR", true}, {"lpt9.QDR", true},    {"CONOUT$", true},
        {"COM0.QDR", false},    {"COM10.QDR", false},  {"CONSOLE.QDR", false}, {"NULL.QDR", false},
        {"ACON.QDR", false},    {"LEVEL1.QDR", false}, {"QUADR0.LEV", false}, {"a b.QDR", false},
        {"EGATITLE.", false},   {"A .QDR", false},     {"A<B.QDR", true},     {"A:B.QDR", true},
        {"A|B.QDR", true},      {"A?.QDR", true},      {"A*.QDR", true},      {"A\"B.QDR", true},
        {"A\\B.QDR", true},     {"A/B.QDR", true},     {"A\tB.QDR", true},    {"", true},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(isReservedWindowsName(c.name), c.refused) << '"' << c.name << '"';
}

// On Windows a save by such a name would write to a device (NUL swallows it and reports
// success) or fail in some odd way; it fails as a save to a full disk does, and leaves nothing.
TEST(ReservedWindowsNames, ASaveByADeviceNameIsADiskErrorOnWindows) {
#ifndef _WIN32
    GTEST_SKIP() << "Windows only: these are plain names on Linux";
#endif
    const std::filesystem::path dir = test::makeScratchFolder("reserved");
    for (const char* name : {"NUL.QDR", "con.QDR", "COM1.QDR", "A?.QDR"}) {
        std::string error;
        EXPECT_FALSE(replaceFile(dir / name, "25\r\n", error)) << name;
        EXPECT_NE(error, "") << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quadrillo
