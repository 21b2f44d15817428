// Speed of the software screen: a full board of cells put with XOR, and the shown page to RGB.
#include "device/Screen.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace quadrillo {
namespace {

// The fonts' glyphs do not matter here; an empty font keeps the benchmark free of files.
const Font& blankFont() {
    static const Font font{};
    return font;
}

Sprite cellSprite() {
    Sprite s{12, 12, {}};
    for (int i = 0; i < 144; ++i)
        s.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / 12) % 16));
    return s;
}

// A full board redraw: 16 rows by 24 columns of 12x12 cells, each put with PutXor.
void FullBoardXor(benchmark::State& state) {
    Screen screen(blankFont());
    Sprite cell = cellSprite();
    for (auto _ : state) {
        for (int r = 1; r <= 16; ++r)
            for (int c = 1; c <= 24; ++c)
                screen.putSprite(12 * c + 4, 12 * r - 12, cell, PutRule::PutXor);
        benchmark::DoNotOptimize(screen.page(0).data());
    }
    state.SetItemsProcessed(state.iterations() * 384);
}
BENCHMARK(FullBoardXor);

// What a back end does before presenting: the shown page through the palette into RGB.
void ShownPageToRgb(benchmark::State& state) {
    Screen screen(blankFont());
    Sprite cell = cellSprite();
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 24; ++c)
            screen.putSprite(12 * c + 4, 12 * r - 12, cell, PutRule::PutCopy);
    std::vector<std::uint32_t> rgb(ScreenWidth * ScreenHeight);
    for (auto _ : state) {
        screen.shownToRgb(rgb.data(), ScreenWidth, 0xff000000u);
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(rgb.size() * sizeof(std::uint32_t)));
}
BENCHMARK(ShownPageToRgb);

// A flood fill of the whole screen, the largest fill the game's drawing code could ask for.
void FullScreenFloodFill(benchmark::State& state) {
    Screen screen(blankFont());
    int paint = 1;
    for (auto _ : state) {
        screen.floodFill(160, 100, paint, paint);
        paint = paint % 15 + 1;
    }
}
BENCHMARK(FullScreenFloodFill);

} // namespace
} // namespace quadrillo
