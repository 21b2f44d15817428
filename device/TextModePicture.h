// The 80-column text screen (the farewell) as pixels: the last 25 lines printed, grey on black.
#pragma once

#include "device/Screen.h"

#include <cstdint>
#include <vector>

namespace quadrillo {

inline constexpr int TextModeColumns = 80;
inline constexpr int TextModeRows = 25;
inline constexpr int TextModeWidth = TextModeColumns * 8;
inline constexpr int TextModeHeight = TextModeRows * 8;

// Fills `out` with TextModeWidth x TextModeHeight pixels of 0xRRGGBB, each ORed with `alpha`.
void textModeToRgb(const Screen& screen, std::vector<std::uint32_t>& out, std::uint32_t alpha = 0);

} // namespace quadrillo
