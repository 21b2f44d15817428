// Solving a level: the searches run side by side, and the answer proved by a replay.
#include "solver/Solver.h"

#include "solver/Matching.h"
#include "solver/Replay.h"
#include "solver/Search.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace quadrillo::solver {

namespace {

// Gives the time since `start` in milliseconds on the steady clock, fractions kept; the caller
// rounds it only for printing.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

namespace {

// Runs the searches on studied facts and proves a solution by replaying it from `start`.
SolveResult solveFacts(const LevelFacts& facts, const Position& start, const SolveOptions& options,
                       std::chrono::steady_clock::time_point started) {
    SolveResult result;
    // The searches to run: the optimal one alone, or a portfolio for hard levels.
    std::vector<SearchMode> modes;
    if (options.optimal)
        modes.push_back(SearchMode::Optimal);
    else
        modes = {SearchMode::Weighted, SearchMode::Greedy};
    // Optimal always runs alone. Otherwise both modes run only when jobs is at least 2; with jobs
    // at 1 the list is cut to Weighted alone.
    const std::size_t threads = options.optimal ? 1 : options.jobs >= 2 ? modes.size() : 1;
    if (threads == 1) modes.resize(1);

    SearchLimits limits;
    limits.seconds = options.timeLimitSeconds;
    // The memory cap is shared evenly, so the searches together stay under it: 2048 MB shifted by
    // 20 is 2147483648 bytes, halved to 1073741824 for each of two searches.
    limits.memoryBytes = (options.maxMemoryMB << 20) / modes.size();
    // Shared by every search: a worker that ends with a definite status sets it, and the other
    // search ends with Unknown and stoppedBy "stopped".
    std::atomic<bool> stop{false};
    limits.stop = &stop;
    std::vector<SearchOutcome> outcomes(modes.size());
    if (modes.size() == 1) {
        outcomes[0] = runSearch(facts, modes[0], limits);
    } else {
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < modes.size(); ++i)
            workers.emplace_back([&, i] {
                outcomes[i] = runSearch(facts, modes[i], limits);
                if (outcomes[i].status != SolveStatus::Unknown) stop = true;
            });
        for (std::thread& t : workers)
            t.join();
    }

    // The first definite answer wins; the nodes are those of every search.
    for (const SearchOutcome& o : outcomes) {
        result.nodes += o.nodes;
        result.memoryBytes += o.memoryBytes;
        // Ties go to the earlier mode in the list (Weighted before Greedy), not to the search that
        // finished first.
        if (result.status == SolveStatus::Unknown && o.status != SolveStatus::Unknown) {
            result.status = o.status;
            result.steps = o.steps;
        }
    }
    if (result.status == SolveStatus::Unknown) {
        // The limit that stopped the searches ("stopped" only means another one gave up first).
        for (const SearchOutcome& o : outcomes)
            if (std::string_view(o.stoppedBy) != "stopped" && result.reason.empty())
                result.reason = o.stoppedBy;
    }
    if (result.status == SolveStatus::Solved) {
        // Never say solved without the game's own moves agreeing.
        const ReplayResult replay = replayFrom(start, result.steps);
        // The steps must move on every letter and end solved. With refuseWrap set, any step that
        // crossed an edge also rejects the solution.
        if (!replay.everyStepMoved || !replay.solved || (options.refuseWrap && replay.wrapped)) {
            result.status = SolveStatus::Unknown;
            result.reason =
                "the solution found does not solve the level when replayed: " + result.steps;
            result.steps.clear();
        } else {
            result.moves = replay.moves;
            result.pushes = replay.pushes;
        }
    }
    // Timed from before studyLevel in solveLevel, so the time includes working out the facts.
    result.ms = millisecondsSince(started);
    return result;
}

} // namespace

SolveResult solveLevel(const Board& levelBoard, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    auto facts = std::make_unique<LevelFacts>();
    if (!studyLevel(levelBoard, *facts, options.refuseWrap)) {
        SolveResult result;
        result.status = SolveStatus::Invalid;
        result.reason = "no start cell";
        result.ms = millisecondsSince(started);
        return result;
    }
    // Replays from the studied start, while solvePosition replays from the position it was given.
    return solveFacts(*facts, facts->start, options, started);
}

SolveResult solvePosition(const Position& start, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    auto facts = std::make_unique<LevelFacts>();
    studyPosition(start, *facts, options.refuseWrap);
    return solveFacts(*facts, start, options, started);
}

int startBound(const Board& levelBoard, bool refuseWrap) {
    auto facts = std::make_unique<LevelFacts>();
    if (!studyLevel(levelBoard, *facts, refuseWrap)) return -1;
    Matching matching(*facts);
    // bound takes a non-const pointer, so a copy is passed and facts->startBlocks keeps its sorted
    // contents.
    std::vector<std::uint16_t> blocks = facts->startBlocks;
    return matching.bound(blocks.data(), static_cast<int>(blocks.size()));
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
        return line + "unknown " +
               (r.reason == "time" || r.reason == "memory" ? r.reason + " " : std::string()) +
               counts;
    case SolveStatus::Invalid:
        return line + "invalid " + r.reason;
    }
    // Reached only for a status outside the four listed cases.
    return line;
}

} // namespace quadrillo::solver
