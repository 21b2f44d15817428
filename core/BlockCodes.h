// The block codes that a board cell can hold, by the names the game uses.
#pragma once

#include <cstdint>

namespace quadrillo {

using BlockCode = std::int16_t;

inline constexpr BlockCode Floor = 0;
inline constexpr BlockCode Block1 = 1;
inline constexpr BlockCode Block2 = 2;
inline constexpr BlockCode Block3 = 3;
inline constexpr BlockCode BlockAny = 20;
inline constexpr BlockCode Target1 = 21;
inline constexpr BlockCode Target2 = 22;
inline constexpr BlockCode Target3 = 23;
inline constexpr BlockCode TargetAny = 24;
inline constexpr BlockCode Wall = 25;
inline constexpr BlockCode Start = 28;
inline constexpr BlockCode CrumblingFloor = 29;
inline constexpr BlockCode WallAlt = 31;
inline constexpr BlockCode PlayerOnlyFloor = 32;
inline constexpr BlockCode HiddenWall = 33;
inline constexpr BlockCode ArrowUp = 34;
inline constexpr BlockCode ArrowDown = 35;
inline constexpr BlockCode ArrowLeft = 36;
inline constexpr BlockCode ArrowRight = 37;
inline constexpr BlockCode ArrowNowhere = 38;
// What every cell of a column decodes to when its record is missing from a level file.
inline constexpr BlockCode MissingCell = -40;

// A block, alone or on a target (1-20): counted in BlockCount and pushed by a move.
constexpr bool isBlock(BlockCode code) {
    return code >= 1 && code <= 20;
}
// A block standing on a target it fits (4-13): counted in CorrectCount.
constexpr bool isCorrectBlock(BlockCode code) {
    return code >= 4 && code <= 13;
}

} // namespace quadrillo
