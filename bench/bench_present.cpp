// What a present costs the processor: the sharp scaling of the picture into the window.
#include "device/sdl/SharpScale.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace quadrillo {
namespace {

std::vector<std::uint32_t> stripes() {
    std::vector<std::uint32_t> source(320 * 200);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFFu);
    return source;
}

// A whole picture (a palette step, the menu's colour cycling) into a window of the given
// height at 4:3: 720 is three times across and 3.6 times down, 1080 is 4.5 by 5.4.
void WholePicture(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0)), width = height * 4 / 3;
    const std::vector<std::uint32_t> source = stripes();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width * height));
    SharpScaler scaler;
    scaler.setSize(320, 200, width, height);
    for (auto _ : state) {
        scaler.scale(source.data(), 0, height, window.data(), width);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(WholePicture)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

// One board row of cells (the player's blink, a move): 12 source rows.
void OneBoardRow(benchmark::State& state) {
    const std::vector<std::uint32_t> source = stripes();
    std::vector<std::uint32_t> window(960 * 720);
    SharpScaler scaler;
    scaler.setSize(320, 200, 960, 720);
    int first = 0, end = 0;
    scaler.outputRowsFor(96, 107, first, end);
    for (auto _ : state) {
        scaler.scale(source.data(), first, end, window.data(), 960);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(OneBoardRow)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quadrillo
