// quadrillo-levels report: the solver's proof of every level and the medians of the ramp.
#include "tools/levels/Report.h"

#include "solver/Solver.h"
#include "tools/levels/Facts.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace quadrillo {

namespace {

struct Row {
    int number = 0;
    int pushes = 0;
    double nodes = 0, ms = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

bool writeReport(const std::vector<SourceLevel>& levels, const ReportOptions& options,
                 std::ostream& out) {
    solver::SolveOptions solve;
    solve.optimal = true;
    solve.timeLimitSeconds = options.timeLimitSeconds;
    solve.jobs = options.jobs;
    bool allGood = true;
    std::vector<Row> rows;
    char line[256];
    out << "level  moves pushes blocks changes      nodes        ms  mechanics\n";
    for (const SourceLevel& level : levels) {
        solver::SolveResult r;
        if (options.storedOnly) {
            const LevelFacts stored = levelFacts(level.board, level.solution);
            r.status = level.solutionLine > 0 && stored.solved ? solver::SolveStatus::Solved
                                                               : solver::SolveStatus::Unknown;
            r.steps = level.solution;
            r.moves = stored.moves;
            r.pushes = stored.pushes;
        } else {
            r = solver::solveLevel(level.board, solve);
        }
        if (r.status != solver::SolveStatus::Solved) {
            out << solver::resultLine(level.number, r) << "\n";
            allGood = false;
            continue;
        }
        const LevelFacts facts = levelFacts(level.board, r.steps);
        std::snprintf(line, sizeof line, "%5d %6d %6d %6d %7d %10llu %9.1f  ", level.number,
                      r.moves, r.pushes, facts.blocks, facts.blockChanges,
                      static_cast<unsigned long long>(r.nodes), r.ms);
        out << line << mechanicsText(facts);
        if (level.solutionLine > 0) {
            const LevelFacts stored = levelFacts(level.board, level.solution);
            if (!stored.solved || stored.moves != static_cast<int>(level.solution.size())) {
                out << "  (the stored solution does not solve the level)";
                allGood = false;
            } else if (stored.pushes != r.pushes || stored.moves != r.moves) {
                out << "  (stored solution: " << stored.moves << " moves, " << stored.pushes
                    << " pushes)";
                if (stored.pushes > r.pushes ||
                    (stored.pushes == r.pushes && stored.moves > r.moves))
                    allGood = false;
            }
        }
        out << "\n";
        rows.push_back({level.number, r.pushes, static_cast<double>(r.nodes), r.ms});
    }
    out << "\ngroup    median pushes  median nodes  median ms\n";
    for (int first = 1; first <= 100; first += 10) {
        std::vector<double> pushes, nodes, ms;
        for (const Row& row : rows)
            if (row.number >= first && row.number < first + 10) {
                pushes.push_back(row.pushes);
                nodes.push_back(row.nodes);
                ms.push_back(row.ms);
            }
        if (pushes.empty()) continue;
        std::snprintf(line, sizeof line, "%3d-%-3d %14.1f %13.0f %10.1f\n", first, first + 9,
                      median(pushes), median(nodes), median(ms));
        out << line;
    }
    return allGood;
}

} // namespace quadrillo
