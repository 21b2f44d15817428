// The generator's random numbers: splitmix64, the same on every machine and library.
#pragma once

#include <cstdint>

namespace quadrillo {

inline std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 0 to n - 1 (0 when n is 1 or less).
inline int randomBelow(std::uint64_t& state, int n) {
    return n <= 1 ? 0 : static_cast<int>(nextRandom(state) % static_cast<std::uint64_t>(n));
}

} // namespace quadrillo
