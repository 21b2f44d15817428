// The 80-column text screen as pixels, for every back end that shows it.
#include "device/TextModePicture.h"

namespace quadrillo {

namespace {
constexpr std::uint32_t TextInk = 0xAAAAAA; // light grey on black, as the text screen
} // namespace

void textModeToRgb(const Screen& screen, std::vector<std::uint32_t>& out, std::uint32_t alpha) {
    const auto width = static_cast<std::size_t>(TextModeWidth);
    out.assign(width * TextModeHeight, alpha);
    // The last 25 lines printed, as the text screen scrolls.
    const std::vector<std::string>& lines = screen.textModeLines();
    std::size_t first = lines.size() > TextModeRows ? lines.size() - TextModeRows : 0;
    for (std::size_t row = 0; first + row < lines.size(); ++row) {
        const std::string& line = lines[first + row];
        for (std::size_t col = 0; col < line.size() && col < TextModeColumns; ++col) {
            const Glyph& glyph = screen.fontGlyph(static_cast<unsigned char>(line[col]));
            for (std::size_t gy = 0; gy < 8; ++gy) {
                std::uint32_t* p = &out[(row * 8 + gy) * width + col * 8];
                for (int gx = 0; gx < 8; ++gx)
                    if (glyph[gy] & (0x80 >> gx)) p[gx] = alpha | TextInk;
            }
        }
    }
}

} // namespace quadrillo
