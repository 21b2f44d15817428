// The built-in data items of the menu tune, read once at start-up to build the tune's strings.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quadrillo {

// 581 items of music, then the end mark "*", then a second "*" that is never read.
inline constexpr std::size_t MenuTuneItemCount = 583;
extern const std::array<std::string_view, MenuTuneItemCount> MenuTuneData;

} // namespace quadrillo
