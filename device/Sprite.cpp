// The two stored layouts of a sprite: four bit planes per row (16 colours) or packed pairs of
// bits (4 colours), each after a 4-byte header of width and height.
#include "device/Sprite.h"

namespace quadrillo {

namespace {

// Gives the bytes per stored row. The 16-colour layout has four planes of one bit per pixel, each
// rounded up to whole bytes, so width 10 needs 4 * 2 = 8 bytes. The 4-colour layout packs four
// 2-bit pixels per byte, so width 10 needs 3 bytes.
std::size_t rowBytes(int width, ColourMode mode) {
    std::size_t w = static_cast<std::size_t>(width);
    return mode == ColourMode::Colour16 ? 4 * ((w + 7) / 8) : (w + 3) / 4;
}

// Writes the value low byte first, which is the order fromStored reads the header back in.
void putWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

} // namespace

std::size_t Sprite::storedSize(int width, int height, ColourMode mode) {
    // A negative size gives only the header, so the reserve and the row count never go negative.
    if (width < 0 || height < 0) return 4;
    return 4 + static_cast<std::size_t>(height) * rowBytes(width, mode);
}

std::vector<std::uint8_t> Sprite::toStored(ColourMode mode) const {
    std::vector<std::uint8_t> out;
    out.reserve(storedSize(width, height, mode));
    // A sprite whose pixels fall short of its size stores the missing ones as 0.
    auto pixel = [this](int x, int y) -> int {
        std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x);
        return i < pixels.size() ? pixels[i] : 0;
    };
    // The 4-colour header holds bits per row, so width 10 is stored as 20.
    putWord(out, mode == ColourMode::Colour16 ? width : width * 2);
    putWord(out, height);
    for (int y = 0; y < height; ++y) {
        if (mode == ColourMode::Colour16) {
            for (int plane = 0; plane < 4; ++plane) {
                // Each plane keeps one bit of every attribute, with the leftmost pixel in bit 7.
                // Bits past the width in the last byte stay 0.
                for (int x0 = 0; x0 < width; x0 += 8) {
                    std::uint8_t byte = 0;
                    for (int i = 0; i < 8 && x0 + i < width; ++i)
                        if ((pixel(x0 + i, y) >> plane) & 1)
                            byte |= static_cast<std::uint8_t>(0x80 >> i);
                    out.push_back(byte);
                }
            }
        } else {
            for (int x0 = 0; x0 < width; x0 += 4) {
                std::uint8_t byte = 0;
                for (int i = 0; i < 4 && x0 + i < width; ++i)
                    byte |= static_cast<std::uint8_t>((pixel(x0 + i, y) & 3) << (6 - 2 * i));
                out.push_back(byte);
            }
        }
    }
    return out;
}

bool Sprite::fromStored(std::span<const std::uint8_t> bytes, ColourMode mode, Sprite& out,
                        std::size_t* used) {
    if (bytes.size() < 4) return false;
    // The header is read low byte first, the same order putWord writes.
    int first = bytes[0] | (bytes[1] << 8);
    int height = bytes[2] | (bytes[3] << 8);
    // The 4-colour header counts bits per row; an odd count has no whole last pixel.
    int width = mode == ColourMode::Colour16 ? first : first / 2;
    std::size_t size = storedSize(width, height, mode);
    // This length check comes before any row is read, so every row pointer below stays inside
    // `bytes`.
    if (bytes.size() < size) return false;

    Sprite sprite;
    sprite.width = width;
    sprite.height = height;
    sprite.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::size_t perRow = rowBytes(width, mode);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes.data() + 4 + static_cast<std::size_t>(y) * perRow;
        for (int x = 0; x < width; ++x) {
            std::uint8_t value = 0;
            if (mode == ColourMode::Colour16) {
                // A plane takes a quarter of the row, so plane p of a row starts p * planeBytes
                // bytes in.
                std::size_t planeBytes = perRow / 4;
                for (int plane = 0; plane < 4; ++plane) {
                    std::uint8_t byte = row[static_cast<std::size_t>(plane) * planeBytes +
                                            static_cast<std::size_t>(x / 8)];
                    if ((byte >> (7 - x % 8)) & 1) value |= static_cast<std::uint8_t>(1 << plane);
                }
            } else {
                std::uint8_t byte = row[x / 4];
                value = static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3);
            }
            sprite.pixels[y * width + x] = value;
        }
    }
    // `out` and `used` change only on success; every early false return leaves both as they were.
    out = std::move(sprite);
    if (used) *used = size;
    return true;
}

} // namespace quadrillo
