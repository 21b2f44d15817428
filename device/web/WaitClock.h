// The game's own time in the browser, where a sleep never ends early and often ends late.
#pragma once

#include <cstdint>

namespace quadrillo {

// The game's time runs on from where its last wait ended, not from when the page woke it, so
// a sleep that overshot is made good by the waits after it and counted passes keep their pace
// on average. Times are the page's milliseconds.
class WaitClock {
  public:
    // A page that gets no turn for longer than this stutters: even a busy loop yields then.
    static constexpr double LongestTurnMillis = 12;
    // Further behind than this (a hidden tab, a slow machine) is forgotten, not caught up.
    static constexpr double MostBehindMillis = 250;
    // setTimeout waits at least about this long, so shorter waits are spent on the clock.
    static constexpr double ShortestSleepMillis = 4;

    explicit WaitClock(double now) : gameNow_(now), lastYield_(now) {}

    // Starts a wait of `micros` at `now`; returns the moment it ends.
    double start(std::int64_t micros, double now);
    // The wait ended at its target, or early at `now` for a key.
    void reached(double target) { gameNow_ = target; }
    void interrupted(double target, double now) { gameNow_ = target < now ? target : now; }

    // What to do with `left` milliseconds still to wait: sleep that many whole milliseconds,
    // give the page a turn at once (0), or watch the clock (-1).
    int sleepFor(double left, double now) const;
    void yielded(double now) { lastYield_ = now; }
    // The page was hidden for `millis`: the game's time stood still and goes on from there.
    void stoodStill(double millis) {
        gameNow_ += millis;
        lastYield_ += millis;
    }
    bool turnDue(double now) const { return now - lastYield_ > LongestTurnMillis; }

    double gameNow() const { return gameNow_; }

  private:
    double gameNow_;
    double lastYield_;
};

} // namespace quadrillo
