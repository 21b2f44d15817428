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
        {"\x7f\x9b", "\\x7f\\x9b"}, // DEL, a C1 CSI byte
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"}, // UTF-8
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                        // a C1 CSI written in UTF-8
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"}, // overlong, a surrogate
        {"\xe2\x82"
         "A \xc3",
         "\\xe2\\x82A \\xc3"}, // cut short, in the middle and at the end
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
        out << "bad.txt\x1b[31m: line 1\n" << 42 << " caf\xc3\xa9 \xc3";
    }
    out << "\x1b";
    EXPECT_EQ(out.str(), "bad.txt\\x1b[31m: line 1\n42 caf\xc3\xa9 \\xc3\x1b");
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
