// Reading a font file whole: the desktop reads it through zlib, the browser build plain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quadrillo {

// A font file is a few kilobytes; anything beyond this is not a console font.
inline constexpr std::size_t FontFileLimit = 4u << 20;

// The whole (decompressed) file, or false with `error` set when it cannot be opened or read
// or is far too large.
bool readFontFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace quadrillo
