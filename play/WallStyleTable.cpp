// WallStyleTable: within each run of 25 levels the styles go 1-7 three times, then four 1s.
#include "play/WallStyleTable.h"

#include <array>

namespace quadrillo {

namespace {

constexpr std::array<int, 101> makeWallStyleTable() {
    std::array<int, 101> table{};
    for (int level = 1; level <= 100; ++level) {
        int p = (level - 1) % 25 + 1;
        table[level] = p <= 21 ? (p - 1) % 7 + 1 : 1;
    }
    return table;
}

constexpr std::array<int, 101> WallStyleTable = makeWallStyleTable();

} // namespace

int wallStyleForLevel(int level) {
    if (level < 1 || level > 100) return 1;
    return WallStyleTable[level];
}

} // namespace quadrillo
