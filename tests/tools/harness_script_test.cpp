// The runner's script language: what it accepts, and where it stops on a malformed line.
#include "tools/harness/Script.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quadrillo;
using namespace quadrillo::harness;

namespace {
// Parses `text` with parseScript, fails the test with the error's line and message if it is
// refused, and returns the commands gathered either way.
std::vector<Command> parse(const std::string& text) {
    std::istringstream in(text);
    std::vector<Command> out;
    ParseError error;
    EXPECT_TRUE(parseScript(in, out, error)) << "line " << error.line << ": " << error.message;
    return out;
}
} // namespace

TEST(HarnessScript, KeyNamesGiveTheGamesKeyValues) {
    // clang-format off
    const std::pair<const char*, KeyValue> cases[] = {
        {"up", keys::Up},         {"down", keys::Down},     {"left", keys::Left},
        {"right", keys::Right},   {"pgup", keys::PageUp},   {"pgdn", keys::PageDown},
        {"home", keys::Home},     {"end", keys::End},       {"tab", keys::Tab},
        {"shift-tab", keys::ShiftTab}, {"enter", keys::Enter}, {"backspace", keys::Backspace},
        {"esc", keys::Esc},       {"space", keys::Space},   {"a", "a"},
        {"A", "A"},               {"7", "7"},               {"#", "#"},
    };
    // clang-format on
    for (const auto& [name, value] : cases)
        EXPECT_EQ(keyForName(name), value) << name;
    // Names match by exact case, so "Up" is unknown; an unknown name, like a two-character one
    // that is no key name, gives the empty key value.
    EXPECT_EQ(keyForName("Up"), "");
    EXPECT_EQ(keyForName("ab"), "");
}

TEST(HarnessScript, CommandsCommentsAndBlankLines) {
    std::vector<Command> c = parse("# a comment\n\nkey right 3\ntype Ab1\nwait 250\nshot a.png\n"
                                   "text 25\nstate\ntones\r\nend\n");
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Command::Kind::Key);
    EXPECT_EQ(c[0].key, keys::Right);
    EXPECT_EQ(c[0].count, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].key, "A");
    EXPECT_EQ(c[2].key, "b");
    EXPECT_EQ(c[3].key, "1");
    EXPECT_EQ(c[4].kind, Command::Kind::Wait);
    EXPECT_EQ(c[4].count, 250);
    EXPECT_EQ(c[5].argument, "a.png");
    // The malformed cases below refuse "text 0" and "text 26".
    EXPECT_EQ(c[6].count, 25);
    EXPECT_EQ(c[7].kind, Command::Kind::State);
    EXPECT_EQ(c[8].kind, Command::Kind::Tones);
    EXPECT_EQ(c[9].kind, Command::Kind::End);
}

TEST(HarnessScript, MalformedLinesAreNamedByNumber) {
    const std::pair<const char*, int> cases[] = {
        {"state\nkey\n", 2}, {"key nosuchkey\n", 1}, {"key up 0\n", 1},    {"key up x\n", 1},
        {"wait\n", 1},       {"wait -5\n", 1},       {"\n\ntext 26\n", 3}, {"text 0\n", 1},
        {"shot\n", 1},       {"shot a b\n", 1},      {"state now\n", 1},   {"type two words\n", 1},
        {"jump\n", 1},       {"key up 2 3\n", 1},    {"disk\n", 1},        {"disk empty\n", 1},
    };
    for (const auto& [text, line] : cases) {
        std::istringstream in(text);
        std::vector<Command> out;
        ParseError error;
        EXPECT_FALSE(parseScript(in, out, error)) << text;
        EXPECT_EQ(error.line, line) << text;
        EXPECT_FALSE(error.message.empty());
    }
}
