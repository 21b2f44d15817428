// Reading the 8x8 console font (PSF version 1 or 2) from the bytes of its file.
#include "device/Font.h"

#include "device/Fatal.h"
#include "device/FontFile.h"
#include "device/Utf8Path.h"

#include <filesystem>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace quadrillo {

namespace {

std::uint32_t word32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

} // namespace

std::optional<Font> Font::load(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFontFile(path, bytes, error)) return std::nullopt;

    std::size_t dataStart = 0, glyphCount = 0, width = 0, height = 0, glyphBytes = 0;
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        // Version 1: two magic bytes, a mode byte (bit 0: 512 glyphs), the glyph height.
        dataStart = 4;
        glyphCount = (bytes[2] & 1) ? 512 : 256;
        width = 8;
        height = bytes[3];
        glyphBytes = height;
    } else if (bytes.size() >= 32 && bytes[0] == 0x72 && bytes[1] == 0xb5 && bytes[2] == 0x4a &&
               bytes[3] == 0x86) {
        // Version 2: eight little-endian words: magic, version, header size, flags, glyph
        // count, bytes per glyph, height, width.
        dataStart = word32(bytes, 8);
        glyphCount = word32(bytes, 16);
        glyphBytes = word32(bytes, 20);
        height = word32(bytes, 24);
        width = word32(bytes, 28);
    } else {
        error = "the font file " + path + " is not a PSF console font";
        return std::nullopt;
    }
    if (width != 8 || height != 8 || glyphBytes != 8) {
        error = "the font file " + path + " is not an 8x8 font";
        return std::nullopt;
    }
    if (glyphCount < 128 || dataStart > bytes.size() ||
        bytes.size() - dataStart < 128 * glyphBytes) {
        error = "the font file " + path + " is too short for 128 characters";
        return std::nullopt;
    }
    Font font;
    for (std::size_t c = 0; c < 128; ++c)
        for (std::size_t row = 0; row < 8; ++row)
            font.glyphs_[c][row] = bytes[dataStart + c * glyphBytes + row];
    return font;
}

// Where the font is looked for: the system's console fonts, or beside the programs on
// Windows, where the game ships it.
#ifdef _WIN32
std::string defaultFontFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return DefaultFontName;
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    return utf8Text(std::filesystem::path(name).parent_path() / DefaultFontName);
}
#else
std::string defaultFontFile() {
    return std::string("/usr/share/consolefonts/") + DefaultFontName;
}
#endif

Font Font::loadDefault() {
    std::string error;
    std::optional<Font> font = load(defaultFontFile(), error);
#ifdef _WIN32
    if (!font)
        fatalError(error + ": the game needs this 8x8 PC font, which comes with the game beside "
                           "its programs. Unpack the game's zip file again.");
#else
    if (!font)
        fatalError(error + ": the game needs this 8x8 PC font, which comes with the package " +
                   DefaultFontPackage + " (apt-get install " + DefaultFontPackage + ")");
#endif
    return *font;
}

} // namespace quadrillo
