// The solver on a fixed set of hard boards: positions expanded per second and memory held.
#include "files/LevelSource.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace quadrillo {
namespace {

std::vector<SourceLevel> levelsOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<SourceLevel> parsed;
    SourceError error;
    parseLevelSource(text.str(), parsed, error);
    return parsed;
}

// The memory a search held, in all and per position expanded.
void memoryCounters(benchmark::State& state, const solver::SolveResult& result) {
    state.counters["memory_MB"] = static_cast<double>(result.memoryBytes) / (1 << 20);
    state.counters["bytes_per_node"] =
        result.nodes ? static_cast<double>(result.memoryBytes) / static_cast<double>(result.nodes)
                     : 0;
}

const std::vector<SourceLevel>& benchLevels() {
    static const std::vector<SourceLevel> levels =
        levelsOf(QUADRILLO_SOURCE_DIR "/bench/solver-levels.txt");
    return levels;
}

// Arguments: the level (1-based) and whether the search is optimal.
void BM_Solve(benchmark::State& state) {
    const auto& levels = benchLevels();
    const auto index = static_cast<std::size_t>(state.range(0) - 1);
    if (index >= levels.size()) {
        state.SkipWithError("bench/solver-levels.txt is missing or short");
        return;
    }
    solver::SolveOptions options;
    options.optimal = state.range(1) != 0;
    options.timeLimitSeconds = 60;
    solver::SolveResult result;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        result = solver::solveLevel(levels[index].board, options);
        nodes += result.nodes;
    }
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["nodes_per_s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["pushes"] = result.pushes;
    memoryCounters(state, result);
    state.counters["solved"] = result.status == solver::SolveStatus::Solved ? 1 : 0;
}
BENCHMARK(BM_Solve)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1}})
    ->ArgNames({"level", "optimal"})
    ->Unit(benchmark::kMillisecond);

// The shipped levels' proofs (data/levels.txt), the arguments the level's number and the memory
// limit: the widest open rooms, where most positions are made per position expanded. Under the
// small limit the search soon keeps every position in normal form.
void BM_ShippedLevel(benchmark::State& state) {
    static const std::vector<SourceLevel> levels =
        levelsOf(QUADRILLO_SOURCE_DIR "/data/levels.txt");
    const auto index = static_cast<std::size_t>(state.range(0) - 1);
    if (index >= levels.size()) {
        state.SkipWithError("data/levels.txt is missing or short");
        return;
    }
    solver::SolveOptions options;
    options.optimal = true;
    options.timeLimitSeconds = 60;
    options.maxMemoryMB = static_cast<std::size_t>(state.range(1));
    solver::SolveResult result;
    for (auto _ : state)
        result = solver::solveLevel(levels[index].board, options);
    state.counters["solved"] = result.status == solver::SolveStatus::Solved ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["pushes"] = result.pushes;
    memoryCounters(state, result);
}
BENCHMARK(BM_ShippedLevel)
    ->ArgsProduct({{66, 75, 77, 92, 96, 98}, {2048, 16}})
    ->ArgNames({"level", "limit_MB"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quadrillo
