// The ramp report: each level's optimal solution, blocks, mechanics and search effort, the
// measures of its puzzle (slack, naive strategies, special cells that bind, idle blocks,
// touched cells, the closest wall layout), the medians of each group of ten and the set's
// criteria.
#pragma once

#include "files/LevelSource.h"

#include <cstddef>
#include <iosfwd>
#include <vector>

namespace quadrillo {

struct ReportOptions {
    double timeLimitSeconds = 10;   // each optimal solve (the level's own and each replaced copy)
    int jobs = 1;                   // levels measured side by side
    std::size_t maxMemoryMB = 2048; // each solve
    // Take each level's stored solution as it stands instead of proving it (quick: for looking
    // over candidates); nodes and milliseconds are then 0.
    bool storedOnly = false;
    bool measures = true;  // the naive strategies and the replaced copies (the slow part)
    bool criteria = false; // the set's criteria decide the result too
    bool details = false;  // a line for each replaced copy's solve under its level
    // One line per level of named fields (NAME=VALUE, blank-separated: see the tool's README)
    // instead of the table; the legend, medians and criteria follow as lines starting '#'.
    bool machine = false;
    bool summary = true; // the legend, the medians, the mechanics and the criteria
};

// The machine-readable fields' legend: one "# NAME  meaning" line per field.
void writeFieldLegend(std::ostream& out);

// Writes one line per level, a legend, the medians of each group of ten, the count of levels
// where each mechanic binds and the criteria summary. A level the solver cannot prove optimal
// within the limits, or whose stored solution is longer than the proof, is named on its line.
// Returns false when any level was not proven or disagrees with its solution, and with
// `criteria` also when a criterion fails.
bool writeReport(const std::vector<SourceLevel>& levels, const ReportOptions& options,
                 std::ostream& out);

} // namespace quadrillo
