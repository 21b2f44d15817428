// Bytes from files made safe for a terminal, and the game's notes on standard error.
#include "files/TerminalText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quadrillo {
namespace {

TEST(TerminalText, EveryByteThatCouldDriveATerminalIsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"level 3: 12 x 24, tab\there\n", "level 3: 12 x 24, tab\there\n"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {std::string("nul\0cr\r", 7), "nul\\x00cr\\x0d"},
        {"\x7f\x9b\xc3\xa9", "\\x7f\\x9b\\xc3\\xa9"}, // DEL, a C1 CSI, UTF-8 bytes
    };
    for (const auto& [raw, safe] : cases) {
        EXPECT_EQ(safeForTerminal(raw), safe);
        EXPECT_EQ(safeForTerminal(safe), safe); // a message escaped twice reads the same
    }
}

TEST(TerminalText, AStreamPassesOnlySafeBytesWhileTheGuardLives) {
    std::ostringstream out;
    {
        const TerminalSafeStream guard(out);
        out << "bad.txt\x1b[31m: line 1\n" << 42;
    }
    out << "\x1b";
    EXPECT_EQ(out.str(), "bad.txt\\x1b[31m: line 1\n42\x1b");
}

TEST(TerminalText, ANoteToldOnceIsNotRepeated) {
    testing::internal::CaptureStderr();
    tellOnceOnStderr("QUADR0.LEV cannot be opened: not a file");
    tellOnceOnStderr("QUADR0.LEV cannot be opened: not a file");
    tellOnceOnStderr("QUADR0.LEV cannot be read: \x1b[2J");
    tellOnStderr("QUADRSAV.LEV: write-protected");
    tellOnStderr("QUADRSAV.LEV: write-protected");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quadrillo: QUADR0.LEV cannot be opened: not a file\n"
              "quadrillo: QUADR0.LEV cannot be read: \\x1b[2J\n"
              "quadrillo: QUADRSAV.LEV: write-protected\n"
              "quadrillo: QUADRSAV.LEV: write-protected\n");
}

} // namespace
} // namespace quadrillo
