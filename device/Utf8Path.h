// Paths to and from UTF-8 text, the same on every system: on Windows a path is UTF-16 inside,
// and the narrow conversions of std::filesystem go through the ANSI code page, which cannot hold
// every name a player's folder may have.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quadrillo {

inline std::filesystem::path utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace quadrillo
