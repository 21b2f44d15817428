// The game's own time in the browser: waits that overshoot are made good by the next ones.
#include "device/web/WaitClock.h"

namespace quadrillo {

double WaitClock::start(std::int64_t micros, double now) {
    if (gameNow_ < now - MostBehindMillis) gameNow_ = now - MostBehindMillis;
    return gameNow_ + static_cast<double>(micros > 0 ? micros : 0) / 1000.0;
}

int WaitClock::sleepFor(double left, double now) const {
    if (left >= ShortestSleepMillis) return static_cast<int>(left - 1);
    return turnDue(now) ? 0 : -1;
}

} // namespace quadrillo
