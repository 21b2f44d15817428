// The browser's wait clock: late wake-ups are made good, a long absence is forgotten, and
// waits too short for a timer watch the clock instead.
#include "device/web/WaitClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quadrillo {
namespace {

// Runs `count` waits of `micros` as the back end does, on a page whose sleeps end `late`
// milliseconds after they were due (and never before 4 ms); returns the page's time at the end.
double runWaits(int count, std::int64_t micros, double late) {
    double now = 1000;
    WaitClock clock(now);
    for (int i = 0; i < count; ++i) {
        const double target = clock.start(micros, now);
        while (now < target) {
            int sleep = clock.sleepFor(target - now, now);
            if (sleep >= 0) {
                now += std::max(sleep, 4) + late;
                clock.yielded(now);
            } else {
                now += 0.05; // watching the clock
            }
        }
        clock.reached(target);
    }
    return now - 1000;
}

TEST(WaitClock, ManyShortWaitsTakeAsLongAsTheyAddUpTo) {
    // A thousand 1 ms passes (half a second of the player blinking twice) on a page that
    // wakes late: the game's time keeps pace with the page's, within one late wake-up.
    for (double late : {0.0, 1.5, 6.0}) {
        SCOPED_TRACE(late);
        double elapsed = runWaits(1000, 1000, late);
        EXPECT_GE(elapsed, 1000.0);
        EXPECT_LE(elapsed, 1000.0 + 4 + late + 1);
    }
    // Long waits too: ten fade pauses of 0.2 s.
    EXPECT_NEAR(runWaits(10, 200000, 3.0), 2000.0, 4.0);
}

TEST(WaitClock, ALongAbsenceIsForgottenNotCaughtUp) {
    WaitClock clock(0);
    // The tab was hidden for ten seconds: only the last quarter second is made good.
    double target = clock.start(1000, 10000);
    EXPECT_DOUBLE_EQ(target, 10000 - WaitClock::MostBehindMillis + 1);
}

TEST(WaitClock, AHiddenTabResumesWhereItStopped) {
    WaitClock clock(0);
    double target = clock.start(100000, 0); // a blink due at 100 ms
    // Hidden at 40 ms for ten seconds: the blink is still 60 ms away when the tab comes back.
    clock.interrupted(target, 40);
    clock.stoodStill(10000);
    EXPECT_DOUBLE_EQ(clock.start(60000, 10040), 10100);
}

TEST(WaitClock, AKeyEndsTheWaitWhereItCame) {
    WaitClock clock(0);
    double target = clock.start(16000, 0);
    clock.interrupted(target, 3);
    EXPECT_DOUBLE_EQ(clock.gameNow(), 3);
    EXPECT_DOUBLE_EQ(clock.start(1000, 3), 4);
}

TEST(WaitClock, HowEachWaitIsSpent) {
    struct Case {
        double left, sinceYield;
        int sleep;
    } cases[] = {
        {20, 0, 20},              // long enough to sleep: to the moment, never early
        {19.2, 0, 20}, {4, 0, 4}, // the shortest sleep
        {3.9, 5, -1},             // too short to sleep: watch the clock
        {3.9, 13, 0},             // ... unless the page has waited too long for a turn
        {0.5, 100, 0},
    };
    for (const Case& c : cases) {
        WaitClock clock(0);
        clock.yielded(100);
        EXPECT_EQ(clock.sleepFor(c.left, 100 + c.sinceYield), c.sleep)
            << "left " << c.left << ", since the last turn " << c.sinceYield;
    }
}

} // namespace
} // namespace quadrillo
