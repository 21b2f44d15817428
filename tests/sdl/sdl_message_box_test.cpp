// The start-up message box's text: broken between words, the message's own lines kept.
#include "device/sdl/SdlMessageBox.h"

#include <gtest/gtest.h>

using namespace quadrillo;

TEST(MessageBox, LongMessagesAreBrokenBetweenWords) {
    struct Case {
        const char* message;
        std::size_t width;
        const char* expected;
    };
    // The width is the most characters a line may hold, so "exactly nine" (12) fits in 12, while
    // "one two three" (13) breaks at 9. A word longer than the width stands alone, unsplit, and
    // runs of spaces become one.
    const Case cases[] = {
        {"short", 20, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 12, "exactly nine"},
        {"first line\nsecond line", 40, "first line\nsecond line"},
        {"a /very/long/path/without/blanks b", 10, "a\n/very/long/path/without/blanks\nb"},
        {"spaces   between  words", 40, "spaces between words"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapForBox(c.message, c.width), c.expected) << c.message;
}
