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
