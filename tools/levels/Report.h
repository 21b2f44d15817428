// The ramp report: each level's optimal solution, blocks, mechanics and search effort, with the
// medians of each group of ten.
#pragma once

#include "files/LevelSource.h"

#include <iosfwd>
#include <vector>

namespace quadrillo {

struct ReportOptions {
    double timeLimitSeconds = 10;
    int jobs = 1;
    // Take each level's stored solution as it stands instead of proving it (quick: for looking
    // over candidates); nodes and milliseconds are then 0.
    bool storedOnly = false;
};

// Writes one line per level and the medians of each group of ten. A level the solver cannot
// prove optimal within the time limit, or whose stored solution is longer than the proof, is
// named on its line. Returns false when any level was not proven or disagrees with its solution.
bool writeReport(const std::vector<SourceLevel>& levels, const ReportOptions& options,
                 std::ostream& out);

} // namespace quadrillo
