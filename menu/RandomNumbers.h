// The game's pseudo-random numbers in [0, 1): seeded once, the same sequence on every run.
#pragma once

#include <cstdint>

namespace quadrillo {

class RandomNumbers {
  public:
    explicit RandomNumbers(std::uint64_t seed = 0) { this->seed(seed); }
    void seed(std::uint64_t seed) { state_ = seed; }

    // The next number, 0 <= r < 1, with 53 random bits.
    double next() {
        // A splitmix step: a counter run through a mixing function, good enough for a starfield
        // and small enough to read.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

  private:
    std::uint64_t state_ = 0;
};

} // namespace quadrillo
