// The game's own time in the browser: waits that overshoot are made good by the next ones.
#include "device/web/WaitClock.h"

#include <cmath>

namespace quadrillo {

double WaitClock::start(std::int64_t micros, double now) {
    if (gameNow_ < now - MostBehindMillis) gameNow_ = now - MostBehindMillis;
    return gameNow_ + static_cast<double>(micros > 0 ? micros : 0) / 1000.0;
}

int WaitClock::sleepFor(double left, double now) const {
    // To the moment (a timer never ends early): the late wake-up is made good by the waits
    // after it, and watching the clock for the last millisecond of every wait would cost the
    // page more than all its drawing while it waits.
    if (left >= ShortestSleepMillis) return static_cast<int>(std::ceil(left));
    return turnDue(now) ? 0 : -1;
}

} // namespace quadrillo
