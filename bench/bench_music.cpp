// How long the interpreter takes to turn the game's music strings into queue entries.
#include "device/Music.h"
#include "presentation/Tunes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quadrillo;

// A queue that never makes the interpreter wait: the stand-in player takes an entry whenever
// it is full, so only the interpreting is measured.
struct Sink {
    ToneQueue queue;
    std::size_t taken = 0;
    Sink() {
        queue.setFullHandler([this] {
            ToneEntry e;
            while (queue.pop(e))
                ++taken;
        });
    }
};

// One pass of the menu tune, string by string, as the menu queues it.
void BM_PlayMenuTune(benchmark::State& state) {
    Sink sink;
    MusicPlayer player(sink.queue);
    const auto& tune = menuTune();
    for (auto _ : state) {
        for (std::size_t k = 1; k <= 145; ++k)
            player.playMusic(tune[k]);
    }
    benchmark::DoNotOptimize(sink.taken);
    state.SetItemsProcessed(state.iterations() * 572); // notes
}
BENCHMARK(BM_PlayMenuTune);

// The longest single string of the game: one menu idle pass never costs more than this.
void BM_PlayCompletionString(benchmark::State& state) {
    Sink sink;
    MusicPlayer player(sink.queue);
    player.playMusic(completionTune()[0]);
    const std::string_view longest = completionTune()[3];
    for (auto _ : state)
        player.playMusic(longest);
    benchmark::DoNotOptimize(sink.taken);
}
BENCHMARK(BM_PlayCompletionString);

} // namespace
