// The type-ahead and the rule for held keys: a repeat answers no wait that began after its key
// went down, and no fresh press is lost.
#include "device/TypeAhead.h"

#include "type_ahead_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

constexpr int Right = 1, Letter = 2;

TEST(TypeAhead, RepeatsOfAKeyHeldAcrossAWaitAreDroppedFreshPressesKept) {
    // Each step: d = press, r = repeat, u = release, i = ignoreHeld (a wait begins).
    const struct {
        const char* name;
        std::string steps; // an action, then its key (R or L) unless the action is i
        std::vector<KeyValue> delivered;
    } cases[] = {
        {"repeats go on while nobody waits", "dRrRrR", {"R", "R", "R"}},
        {"held through the wait: the press counts, no repeats after it", "dRirRrR", {"R"}},
        {"repeats queued before the wait are dropped", "dRrRrRi", {"R"}},
        {"a fresh press of another key answers", "dRirRdLrR", {"R", "L"}},
        {"a fresh press of the held key repeats again", "dRuRidRrR", {"R", "R", "R"}},
        {"let go and pressed again, it repeats again", "dRiuRdRrR", {"R", "R", "R"}},
        {"two held keys: both fall silent", "dRdLirLrR", {"R", "L"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypeAhead keys;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const char action = c.steps[i];
            if (action == 'i') {
                keys.ignoreHeld();
                continue;
            }
            const char name = c.steps[++i];
            const int code = name == 'R' ? Right : Letter;
            if (action == 'u')
                keys.release(code);
            else
                keys.press(code, action == 'r', std::string(1, name));
        }
        EXPECT_EQ(takeAll(keys), c.delivered);
    }
}

TEST(TypeAhead, AFullBufferDropsWhatComesAndKeysWithoutValueAreNotQueued) {
    TypeAhead keys;
    EXPECT_FALSE(keys.press(Letter, false, keys::None)) << "a Ctrl combination gives nothing";
    for (std::size_t i = 0; i < TypeAhead::Limit; ++i)
        EXPECT_TRUE(keys.press(Letter, false, std::string(1, static_cast<char>('a' + i % 26))));
    EXPECT_FALSE(keys.press(Right, false, keys::Right));
    const std::vector<KeyValue> got = takeAll(keys);
    ASSERT_EQ(got.size(), TypeAhead::Limit);
    EXPECT_EQ(got.front(), "a");
    EXPECT_TRUE(keys.empty());
}

} // namespace
} // namespace quadrillo
