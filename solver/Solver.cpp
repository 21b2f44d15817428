// Solving a level: the searches run side by side, and the answer proved by a replay.
#include "solver/Solver.h"

#include "solver/Replay.h"
#include "solver/Search.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quadrillo::solver {

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

SolveResult solveLevel(const Board& levelBoard, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    SolveResult result;
    auto facts = std::make_unique<LevelFacts>();
    if (!studyLevel(levelBoard, *facts)) {
        result.status = SolveStatus::Invalid;
        result.reason = "no start cell";
        result.ms = millisecondsSince(started);
        return result;
    }

    // The searches to run: the optimal one alone, or a portfolio for hard levels.
    std::vector<SearchMode> modes;
    if (options.optimal)
        modes.push_back(SearchMode::Optimal);
    else
        modes = {SearchMode::Weighted, SearchMode::Greedy};
    const std::size_t threads = options.optimal ? 1 : options.jobs >= 2 ? modes.size() : 1;
    if (threads == 1) modes.resize(1);

    SearchLimits limits;
    limits.seconds = options.timeLimitSeconds;
    limits.memoryBytes = (options.maxMemoryMB << 20) / modes.size();
    std::atomic<bool> stop{false};
    limits.stop = &stop;
    std::vector<SearchOutcome> outcomes(modes.size());
    if (modes.size() == 1) {
        outcomes[0] = runSearch(*facts, modes[0], limits);
    } else {
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < modes.size(); ++i)
            workers.emplace_back([&, i] {
                outcomes[i] = runSearch(*facts, modes[i], limits);
                if (outcomes[i].status != SolveStatus::Unknown) stop = true;
            });
        for (std::thread& t : workers)
            t.join();
    }

    // The first definite answer wins; the nodes are those of every search.
    for (const SearchOutcome& o : outcomes) {
        result.nodes += o.nodes;
        result.memoryBytes += o.memoryBytes;
        if (result.status == SolveStatus::Unknown && o.status != SolveStatus::Unknown) {
            result.status = o.status;
            result.steps = o.steps;
        }
    }
    if (result.status == SolveStatus::Solved) {
        // Never say solved without the game's own moves agreeing.
        const ReplayResult replay = replaySteps(levelBoard, result.steps);
        if (!replay.everyStepMoved || !replay.solved) {
            result.status = SolveStatus::Unknown;
            result.reason =
                "the solution found does not solve the level when replayed: " + result.steps;
            result.steps.clear();
        } else {
            result.moves = replay.moves;
            result.pushes = replay.pushes;
        }
    }
    result.ms = millisecondsSince(started);
    return result;
}

std::string resultLine(int level, const SolveResult& r) {
    std::string line = "level " + std::to_string(level) + " ";
    const std::string counts = "nodes " + std::to_string(r.nodes) + " ms " +
                               std::to_string(static_cast<long long>(r.ms + 0.5));
    switch (r.status) {
    case SolveStatus::Solved:
        return line + "solved moves " + std::to_string(r.moves) + " pushes " +
               std::to_string(r.pushes) + " " + counts + " solution " +
               (r.steps.empty() ? std::string("-") : r.steps);
    case SolveStatus::Unsolvable:
        return line + "unsolvable " + counts;
    case SolveStatus::Unknown:
        return line + "unknown " + counts;
    case SolveStatus::Invalid:
        return line + "invalid " + r.reason;
    }
    return line;
}

} // namespace quadrillo::solver
