// The headless back end: its virtual clock, the tone log, and the scripted keyboard.
#include "device/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

class Headless : public ::testing::Test {
  protected:
    Font font;
    HeadlessPlatform platform{font};
};

TEST_F(Headless, TimePassesOnlyWhenTheGameWaits) {
    EXPECT_EQ(platform.nowMicros(), 0);
    platform.pass(1500);
    platform.pause(10000); // 10 000 turns are 0.2 s
    platform.pollKey();
    EXPECT_EQ(platform.nowMicros(), 201500);
    for (int i = 0; i < 60; ++i)
        platform.showStep();
    EXPECT_EQ(platform.nowMicros(), 1201500) << "sixty display frames are one second";
}

TEST_F(Headless, SmallStepsOfTheClockAddUpToTheSample) {
    HeadlessPlatform other(font);
    for (int i = 0; i < 1000; ++i)
        platform.advance(7);
    other.advance(7000);
    EXPECT_EQ(platform.tonePlayer().samplesRendered(),
              7000 * HeadlessPlatform::SampleRate / 1000000);
    EXPECT_EQ(platform.tonePlayer().samplesRendered(), other.tonePlayer().samplesRendered());
}

TEST_F(Headless, FinishedTonesAreLoggedInOrderAsTheyEnd) {
    ToneQueue& tones = platform.tones();
    tones.push({440, 0.25});
    tones.push({0, 0.05});
    tones.push({523, 0.125});
    platform.pass(249999);
    EXPECT_TRUE(platform.takeFinishedTones().empty());
    platform.pass(1);
    std::vector<ToneEntry> log = platform.takeFinishedTones();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frequency, 440);
    platform.pause(50000); // a second
    log = platform.takeFinishedTones();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].frequency, 0);
    EXPECT_EQ(log[1].frequency, 523);
    EXPECT_DOUBLE_EQ(log[1].seconds, 0.125);
    EXPECT_TRUE(platform.tonePlayer().idle());
}

TEST_F(Headless, AFullQueueMakesTheGameWaitForTheSoundingEntryToEnd) {
    // Forty notes in one go: the first starts when the queue overflows, and the fortieth
    // fits only once the first has played out and the second has been taken.
    for (int i = 0; i < 40; ++i)
        platform.tones().push({100 + i, 0.1});
    EXPECT_EQ(platform.nowMicros(), 100000);
    std::vector<ToneEntry> log = platform.takeFinishedTones();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frequency, 100);
    EXPECT_EQ(platform.tones().size(), ToneQueue::Capacity);

    platform.tones().push({200, 1.0 / 3});
    EXPECT_EQ(platform.nowMicros(), 200000);
    platform.pass(38 * 100000 + 333334);
    EXPECT_EQ(platform.takeFinishedTones().size(), 40u);
}

TEST_F(Headless, TypedKeysComeInOrderAndAnEmptyPollIsCounted) {
    platform.typeKey("a");
    platform.typeKey(keys::Up);
    EXPECT_EQ(platform.pollKey(), "a");
    EXPECT_EQ(platform.pollKey(), keys::Up);
    EXPECT_EQ(platform.pollKey(), keys::None);
    EXPECT_EQ(platform.pollKey(), keys::None);
    EXPECT_EQ(platform.emptyPollsSinceKey(), 2);
    platform.typeKey("b");
    EXPECT_EQ(platform.pollKey(), "b");
    EXPECT_EQ(platform.emptyPollsSinceKey(), 0);
}

TEST_F(Headless, AKeyTypedByTheIdleHookSurvivesADrain) {
    int hookCalls = 0;
    platform.setIdleHook([&] {
        if (++hookCalls == 1) platform.typeKey("q");
    });
    platform.typeKey("x");
    platform.typeKey("y");
    platform.drainKeys();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(platform.keysWaiting(), 1u);
    EXPECT_EQ(platform.waitKey(), 'q');
    EXPECT_EQ(platform.nowMicros(), 0);
}

} // namespace
} // namespace quadrillo

namespace quadrillo {
namespace {

TEST(HeadlessWaits, IdlePassesCountTheQuietPassesUpToTheKey) {
    const struct {
        const char* name;
        int keyAtPoll; // the poll that finds a key; 0 for none
        std::int64_t maxPasses, quiet;
        KeyValue key;
    } cases[] = {
        {"a key at the fourth pass", 4, 10, 3, "x"},
        {"a key at the first pass", 1, 10, 0, "x"},
        {"no key within the passes", 0, 10, 10, ""},
        {"the key comes one pass too late", 11, 10, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Font font;
        HeadlessPlatform platform(font);
        int polls = 0;
        // The hook runs at an empty poll; the key it types is found by the next one.
        platform.setIdleHook([&] {
            if (++polls + 1 == c.keyAtPoll) platform.typeKey("x");
        });
        if (c.keyAtPoll == 1) platform.typeKey("x");
        int counted = 0;
        KeyValue key;
        EXPECT_EQ(platform.idlePasses(c.maxPasses, 1000, key, [&] { ++counted; }), c.quiet);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(counted, c.quiet) << "one call for every quiet pass";
        const std::int64_t passes = c.key.empty() ? c.quiet : c.quiet + 1;
        EXPECT_EQ(platform.nowMicros(), passes * 1000) << "every pass waits its time";
    }
}

// Waiting for room and then queueing a piece beyond the bound stops the clock where pushing the
// piece into the full queue entry by entry would: the menu keeps its time, tick for tick.
TEST(HeadlessWaits, WaitingForRoomMatchesAPushIntoTheFullQueue) {
    Font font;
    HeadlessPlatform waited(font), pushed(font);
    for (HeadlessPlatform* p : {&waited, &pushed})
        for (std::size_t i = 0; i < ToneQueue::Capacity; ++i)
            p->tones().push({200 + static_cast<int>(i), 0.05 + 0.001 * static_cast<double>(i)});
    const int piece = 8;
    EXPECT_TRUE(waited.waitForTones(ToneQueue::Capacity - piece));
    for (int i = 0; i < piece; ++i)
        waited.tones().pushOver({900, 0.05});
    for (int i = 0; i < piece; ++i)
        pushed.tones().push({900, 0.05});
    EXPECT_GT(pushed.nowMicros(), 0);
    EXPECT_EQ(waited.nowMicros(), pushed.nowMicros());
    EXPECT_EQ(waited.tones().size(), pushed.tones().size());
    EXPECT_EQ(waited.tones().size(), ToneQueue::Capacity);
}

} // namespace
} // namespace quadrillo
