// The 8x8 PC font (characters 0-127), read from a PSF console font file at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quadrillo {

using Glyph = std::array<std::uint8_t, 8>; // top row first; the most significant bit is leftmost

// The game's font: the console font of the package console-data on Linux, and on Windows the
// copy of it that ships beside the programs.
inline constexpr const char* DefaultFontName = "cp850-8x8.psf.gz";
inline constexpr const char* DefaultFontPackage = "console-data";
std::string defaultFontFile();

class Font {
  public:
    // Reads a PSF (version 1 or 2) font, gzip-compressed or not, from a UTF-8 path. Returns
    // nothing and sets `error` when the file is missing or unreadable or not an 8x8 font.
    static std::optional<Font> load(const std::string& path, std::string& error);
    // The default font; stops the program with a message naming the file and what to install
    // when it cannot be read.
    static Font loadDefault();

    const Glyph& glyph(int code) const { return glyphs_[code & 127]; }

  private:
    std::array<Glyph, 128> glyphs_{};
};

} // namespace quadrillo
