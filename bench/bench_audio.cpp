// The cost of the tone player: one second of sound through the audio callback's buffers.
#include "device/TonePlayer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using quadrillo::ToneEntry;
using quadrillo::TonePlayer;
using quadrillo::ToneQueue;

constexpr int Rate = 48000;
constexpr std::size_t Buffer = 1024;

// A second of a busy tune: sixty-fourth notes at tempo 255 with their eighth of silence.
void fillSecond(ToneQueue& queue, TonePlayer& player) {
    const double note = 240.0 / (255 * 64);
    for (int i = 0; i < 34; ++i) {
        if (queue.size() + 2 > ToneQueue::Capacity)
            player.render(nullptr, static_cast<std::size_t>(note * Rate));
        queue.push({262 + 37 * (i % 20), note * 7 / 8});
        queue.push({0, note / 8});
    }
}

// What the sound card's callback costs per second of sound.
void BM_CallbackSecondOfSound(benchmark::State& state) {
    ToneQueue queue;
    TonePlayer player(queue, Rate);
    std::vector<std::int16_t> buffer(Buffer);
    for (auto _ : state) {
        state.PauseTiming();
        queue.clear();
        state.ResumeTiming();
        // Keep the queue topped up the way the game does, between callbacks.
        std::size_t done = 0;
        int note = 0;
        while (done < static_cast<std::size_t>(Rate)) {
            while (queue.size() < ToneQueue::Capacity)
                queue.push({262 + 37 * (note++ % 20), 0.0147});
            player.render(buffer.data(), Buffer);
            done += Buffer;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * Rate);
    state.SetLabel("one second of sound per iteration");
}
BENCHMARK(BM_CallbackSecondOfSound)->Unit(benchmark::kMicrosecond);

// The headless clock passes time without samples: a second of the same music.
void BM_HeadlessSecondOfSound(benchmark::State& state) {
    ToneQueue queue;
    TonePlayer player(queue, Rate);
    for (auto _ : state) {
        fillSecond(queue, player);
        player.render(nullptr, Rate);
    }
    state.SetItemsProcessed(state.iterations() * Rate);
}
BENCHMARK(BM_HeadlessSecondOfSound)->Unit(benchmark::kMicrosecond);

} // namespace
