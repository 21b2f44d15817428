// The password table and the wall styles of the levels.
#include "game/PasswordTable.h"
#include "play/WallStyleTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace quadrillo {
namespace {

// For each level from 1 to 100, the password must be 8 letters from a to z. The 100 words must all
// differ, and levelForPassword must map each word back to its level.
TEST(PasswordTable, HundredDifferentWordsOfEightLowerCaseLetters) {
    const auto& table = passwordTable();
    std::set<std::string> seen;
    for (int level = 1; level <= 100; ++level) {
        const std::string word = table[level];
        ASSERT_EQ(word.size(), 8u) << level;
        for (char ch : word)
            EXPECT_TRUE(ch >= 'a' && ch <= 'z') << word;
        seen.insert(word);
        EXPECT_EQ(levelForPassword(word), level);
    }
    EXPECT_EQ(seen.size(), 100u);
}

// Only an exact match opens a level. An empty string, the first 7 letters, a ninth letter added, a
// capital first letter and eight dots all give 0.
TEST(PasswordTable, OnlyTheExactWordOpensALevel) {
    const std::string first = passwordTable()[1];
    std::string upper = first;
    // This shifts the first letter from lower to upper case by its distance from 'a'.
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    for (const std::string& entry :
         {std::string(), first.substr(0, 7), first + "a", upper, std::string("........")})
        EXPECT_EQ(levelForPassword(entry), 0) << entry;
}

// Worked cases: levels 1-21 cycle through styles 1-7, with 8 and 15 back at 1, and 22-25 stay at
// 1. The next quarter restarts at 26 with style 1 and 27 with style 2, through 46 at style 7 and
// 47 at 1. The same holds up to 96 at 7, then 97-100 at 1. Levels 0 and 101 fall back to style 1.
TEST(WallStyleTable, StylesRunOneToSevenThreeTimesThenOnesInEachQuarter) {
    const struct {
        int level, style;
    } cases[] = {{1, 1},  {2, 2},  {7, 7},  {8, 1},   {14, 7}, {15, 1}, {21, 7},
                 {22, 1}, {25, 1}, {26, 1}, {27, 2},  {32, 7}, {46, 7}, {47, 1},
                 {76, 1}, {96, 7}, {97, 1}, {100, 1}, {0, 1},  {101, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(wallStyleForLevel(c.level), c.style) << c.level;
}

} // namespace
} // namespace quadrillo
