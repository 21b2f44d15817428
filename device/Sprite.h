// A captured rectangle of screen attributes, and the two stored layouts of the image files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quadrillo {

enum class PutRule { PutOr = 0, PutAnd = 1, PutInverse = 2, PutCopy = 3, PutXor = 4 };

enum class ColourMode { Colour16, Colour4 };

struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // attributes, row by row

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }

    // Stored layouts: 16-colour planes or 4-colour packed pixels, with the 4-byte header.
    static std::size_t storedSize(int width, int height, ColourMode mode);
    std::vector<std::uint8_t> toStored(ColourMode mode) const;
    // Reads a stored sprite from the start of `bytes`; `used` gets its size in bytes.
    // Returns false when the bytes are too short for the size the header gives.
    static bool fromStored(std::span<const std::uint8_t> bytes, ColourMode mode, Sprite& out,
                           std::size_t* used = nullptr);
};

} // namespace quadrillo
