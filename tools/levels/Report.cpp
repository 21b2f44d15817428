// quadrillo-levels report: the solver's proof of every level, its measures, the medians of the
// ramp and the set's criteria.
#include "tools/levels/Report.h"

#include "solver/Solver.h"
#include "tools/levels/Facts.h"
#include "tools/levels/Measures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

namespace quadrillo {

namespace {

using solver::SolveStatus;

struct Row {
    const SourceLevel* level = nullptr;
    solver::SolveResult proof;
    LevelFacts facts;
    LevelMeasures measures;
    std::string note; // about the stored solution
    bool good = false;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void measureRow(Row& row, const ReportOptions& options) {
    const SourceLevel& level = *row.level;
    solver::SolveResult& r = row.proof;
    if (options.storedOnly) {
        const LevelFacts stored = levelFacts(level.board, level.solution);
        r.status =
            level.solutionLine > 0 && stored.solved ? SolveStatus::Solved : SolveStatus::Unknown;
        r.steps = level.solution;
        r.moves = stored.moves;
        r.pushes = stored.pushes;
    } else {
        solver::SolveOptions solve;
        solve.optimal = true;
        solve.timeLimitSeconds = options.timeLimitSeconds;
        solve.maxMemoryMB = options.maxMemoryMB;
        r = solver::solveLevel(level.board, solve);
    }
    if (r.status != SolveStatus::Solved) return;
    row.good = true;
    row.facts = levelFacts(level.board, r.steps);
    if (level.solutionLine > 0) {
        const LevelFacts stored = levelFacts(level.board, level.solution);
        if (!stored.solved || stored.moves != static_cast<int>(level.solution.size())) {
            row.note = "  (the stored solution does not solve the level)";
            row.good = false;
        } else if (stored.pushes != r.pushes || stored.moves != r.moves) {
            row.note = "  (stored solution: " + std::to_string(stored.moves) + " moves, " +
                       std::to_string(stored.pushes) + " pushes)";
            if (stored.pushes > r.pushes || (stored.pushes == r.pushes && stored.moves > r.moves))
                row.good = false;
        }
    }
    MeasureOptions m;
    m.timeLimitSeconds = options.timeLimitSeconds;
    m.maxMemoryMB = options.maxMemoryMB;
    // Without the slow measures the cheap ones (bound, slack, idle, touched) still show.
    m.mechanics = m.strategies = options.measures;
    row.measures = measureLevel(level.board, r, m);
}

const char* strategyText(bool tried, bool solves, bool optimal) {
    if (!tried) return "-";
    return !solves ? "no" : optimal ? "opt" : "yes";
}

// Each kind on the board with + (binds), - (does not) or ?t / ?m (a search ran out of time or
// memory: not counted as binding).
std::string bindsText(const LevelMeasures& m) {
    std::string out;
    for (const KindBinding& k : m.kinds) {
        if (!out.empty()) out += ' ';
        out += k.kind;
        if (k.binds == Binding::Yes) {
            out += '+';
        } else if (k.binds == Binding::No) {
            out += '-';
        } else {
            out += '?';
            for (const MechanicCheck& c : m.mechanics)
                if (c.name.starts_with(k.kind + ">") && !c.reason.empty()) {
                    out += c.reason == "memory" ? 'm' : 't';
                    break;
                }
        }
    }
    return out.empty() ? "-" : out;
}

constexpr const char* Legend =
    "\nlegend\n"
    "  bound    the solver's bound at the start: every block's fewest pushes to a target it\n"
    "           fits, alone on the board, matched so that each block has a target of its own\n"
    "  slack    proven pushes minus the bound: how much the blocks must make way\n"
    "  greedy   naive greedy: take the block (not standing right at the start, never pushed\n"
    "           before) that is cheapest, in pushes and then the player's moves, to bring alone\n"
    "           onto a free fitting target in one go while every other block stays put; do it\n"
    "           and never touch that block again. opt: solves at the proven optimum, yes:\n"
    "           solves with more pushes, no: gets stuck\n"
    "  orders   every order of the blocks not standing right at the start (at most 8 blocks,\n"
    "           so at most 8! orders, and at most 20000 one-block solves; - when not tried),\n"
    "           each block making one journey, fewest pushes then moves, onto the nearest free\n"
    "           fitting target while the others stay put; opt / yes / no as for greedy. Every\n"
    "           solution either finds is replayed through the game's rules\n"
    "  idle     blocks the proven solution never pushes\n"
    "  touched  cells the solution touches (the player's and the pushed blocks'), in per cent\n"
    "           of the cells reachable from the start over every cell that is not a wall (with\n"
    "           the wrap, blocks ignored), then that count\n"
    "  near     the closest other level by wall layout (walls and their second picture) and\n"
    "           the fewest cells that differ over the four mirror images and every wrap shift\n"
    "  binds    each special kind on the board, solved with --optimal after replacing every\n"
    "           cell of it: arrow (by floor, and by wall), crumbling (floor), player-only\n"
    "           (floor, and wall), hidden (floor), colours (every target an any-target; only\n"
    "           with two colours or more among blocks and targets), wrap (the player's step and\n"
    "           a block's first step may not cross an edge; where some edge is open). + when\n"
    "           every replacement changes the proven optimum or the solvability, - when one\n"
    "           does not, ?t / ?m when a search ran out of time / memory (not binding)\n";

struct Criterion {
    std::string name, figure;
    bool pass = false;
};

std::string levelList(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size() && i < 20; ++i)
        out += (i ? " " : "") + std::to_string(numbers[i]);
    if (numbers.size() > 20) out += " ...";
    return out;
}

bool binds(const LevelMeasures& m, const std::string& kind) {
    for (const KindBinding& k : m.kinds)
        if (k.kind == kind) return k.binds == Binding::Yes;
    return false;
}
bool hasKind(const LevelMeasures& m, const std::string& kind) {
    for (const KindBinding& k : m.kinds)
        if (k.kind == kind) return true;
    return false;
}

// The kinds a level teaches or is examined on: those on its board, the wrap only where the
// proven solution crosses an edge.
std::vector<std::string> taughtKinds(const Row& row) {
    std::vector<std::string> kinds;
    for (const KindBinding& k : row.measures.kinds)
        if (k.kind != "wrap" || row.facts.wrap) kinds.push_back(k.kind);
    return kinds;
}

std::vector<Criterion> criteria(const std::vector<Row>& rows, const std::vector<Closest>& near) {
    std::vector<Criterion> out;
    char text[160];
    const auto inRange = [](const Row& r, int lo, int hi) {
        return r.level->number >= lo && r.level->number <= hi;
    };

    // Walls apart.
    int nearest = 1000, a = 0, b = 0;
    for (std::size_t i = 0; i < near.size(); ++i)
        if (near[i].other >= 0 && near[i].distance < nearest) {
            nearest = near[i].distance;
            a = rows[i].level->number;
            b = rows[near[i].other].level->number;
        }
    std::snprintf(text, sizeof text, "closest pair %d/%d at %d", a, b, nearest);
    out.push_back({"walls of every two levels differ in more than 20 cells", text, nearest > 20});

    std::vector<int> unbound, unproven;
    int colourLevels = 0, colourBinds = 0, wrapBinds = 0;
    for (const Row& r : rows) {
        if (r.proof.status != SolveStatus::Solved) unproven.push_back(r.level->number);
        for (const KindBinding& k : r.measures.kinds)
            if (k.kind != "wrap" && k.binds != Binding::Yes) {
                unbound.push_back(r.level->number);
                break;
            }
        if (hasKind(r.measures, "colours")) {
            ++colourLevels;
            colourBinds += binds(r.measures, "colours");
        }
        wrapBinds += binds(r.measures, "wrap");
    }
    out.push_back({"every level proven", unproven.empty() ? "all" : "not: " + levelList(unproven),
                   unproven.empty()});
    out.push_back({"every special cell kind binds on every level",
                   unbound.empty() ? "all bind" : "not on " + levelList(unbound), unbound.empty()});
    std::snprintf(text, sizeof text, "%d of %d levels with several colours", colourBinds,
                  colourLevels);
    out.push_back({"colours bind in at least half the levels with several", text,
                   colourBinds * 2 >= colourLevels});
    std::snprintf(text, sizeof text, "%d levels", wrapBinds);
    out.push_back({"wrap binds in at least 15 levels", text, wrapBinds >= 15});

    std::vector<int> lowSlack, greedyWins, idle, sparse, slow;
    std::vector<double> slack6;
    int orders6 = 0, ordersFail6 = 0;
    double totalMs = 0;
    for (const Row& r : rows) {
        const LevelMeasures& m = r.measures;
        const int n = r.level->number;
        if (n > 20 && m.slack < 2) lowSlack.push_back(n);
        if (n > 30 && m.greedySolves) greedyWins.push_back(n);
        if (m.idleBlocks > 0) idle.push_back(n);
        if (m.touchedCells * 100 < 40 * m.reachableCells && m.reachableCells > 120)
            sparse.push_back(n);
        if (r.proof.ms > 10000) slow.push_back(n);
        totalMs += r.proof.ms;
        if (inRange(r, 61, 100)) {
            slack6.push_back(m.slack);
            ++orders6;
            ordersFail6 += m.ordersTried && !m.ordersSolve;
        }
    }
    out.push_back({"slack at least 2 on every level after 20",
                   lowSlack.empty() ? "all" : "not on " + levelList(lowSlack), lowSlack.empty()});
    std::snprintf(text, sizeof text, "median %.1f", median(slack6));
    out.push_back({"median slack at least 4 over 61-100", text, median(slack6) >= 4});
    out.push_back({"greedy fails on every level after 30",
                   greedyWins.empty() ? "fails on all" : "solves " + levelList(greedyWins),
                   greedyWins.empty()});
    std::snprintf(text, sizeof text, "fails on %d of %d (not tried counts as solving)", ordersFail6,
                  orders6);
    out.push_back({"one journey per block fails on at least half of 61-100", text,
                   orders6 > 0 && ordersFail6 * 2 >= orders6});
    out.push_back(
        {"no idle blocks", idle.empty() ? "none" : "on " + levelList(idle), idle.empty()});
    out.push_back({"touched at least 40 % of reachable, or at most 120 reachable",
                   sparse.empty() ? "all" : "not on " + levelList(sparse), sparse.empty()});

    // The ramp: medians by ten never fall.
    std::vector<double> pushMedians, slackMedians;
    for (int first = 1; first <= 100; first += 10) {
        std::vector<double> p, s;
        for (const Row& r : rows)
            if (inRange(r, first, first + 9) && r.proof.status == SolveStatus::Solved) {
                p.push_back(r.proof.pushes);
                s.push_back(r.measures.slack);
            }
        if (p.empty()) continue;
        pushMedians.push_back(median(p));
        slackMedians.push_back(median(s));
    }
    const auto rising = [](const std::vector<double>& v) {
        return std::is_sorted(v.begin(), v.end());
    };
    out.push_back({"medians by ten of pushes never fall (11-20 not below 1-10)",
                   rising(pushMedians) ? "rising" : "falling somewhere", rising(pushMedians)});
    out.push_back({"medians by ten of slack never fall",
                   rising(slackMedians) ? "rising" : "falling somewhere", rising(slackMedians)});
    std::snprintf(text, sizeof text, "%s; all %.1f s", slow.empty() ? "each within 10 s" : "",
                  totalMs / 1000);
    out.push_back({"every level proven within 10 s, all within 60 s",
                   slow.empty() ? text : "over 10 s: " + levelList(slow),
                   slow.empty() && totalMs <= 60000});

    // The tutorial: each of 1-10 teaches the kinds that first appear there, and they bind;
    // level 10 binds every kind it has.
    std::vector<std::string> seen;
    std::vector<int> tutorial;
    for (const Row& r : rows) {
        if (r.level->number > 10) continue;
        for (const std::string& k : taughtKinds(r)) {
            const bool fresh = std::find(seen.begin(), seen.end(), k) == seen.end();
            if (fresh) seen.push_back(k);
            if ((fresh || r.level->number == 10) && !binds(r.measures, k)) {
                tutorial.push_back(r.level->number);
                break;
            }
        }
    }
    out.push_back({"1-10: each rule taught binds where it is new, level 10 binds all it has",
                   tutorial.empty() ? "all" : "not on " + levelList(tutorial), tutorial.empty()});
    return out;
}

} // namespace

bool writeReport(const std::vector<SourceLevel>& levels, const ReportOptions& options,
                 std::ostream& out) {
    std::vector<Row> rows(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        rows[i].level = &levels[i];
    // Levels are measured side by side; each is printed in order afterwards.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < rows.size(); i = next++)
            measureRow(rows[i], options);
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < options.jobs; ++j)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers)
        t.join();

    std::vector<Board> boards;
    for (const SourceLevel& level : levels)
        boards.push_back(level.board);
    const std::vector<Closest> near = closestLevels(boards);

    bool allGood = true;
    char line[512];
    out << "level  moves pushes blocks changes      nodes        ms bound slack greedy orders"
           " idle  touched   near  binds                                     mechanics\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const SourceLevel& level = *row.level;
        const solver::SolveResult& r = row.proof;
        if (r.status != SolveStatus::Solved) {
            out << solver::resultLine(level.number, r) << "\n";
            allGood = false;
            continue;
        }
        const LevelMeasures& m = row.measures;
        const std::string nearText = near[i].other < 0
                                         ? std::string("-")
                                         : std::to_string(levels[near[i].other].number) + ":" +
                                               std::to_string(near[i].distance);
        const int share = m.reachableCells ? m.touchedCells * 100 / m.reachableCells : 0;
        std::snprintf(
            line, sizeof line,
            "%5d %6d %6d %6d %7d %10llu %9.1f %5d %5d %6s %6s %4d %4d%%/%-3d %6s  %-40s  ",
            level.number, r.moves, r.pushes, row.facts.blocks, row.facts.blockChanges,
            static_cast<unsigned long long>(r.nodes), r.ms, m.bound, m.slack,
            options.measures ? strategyText(true, m.greedySolves, m.greedyOptimal) : "-",
            strategyText(m.ordersTried, m.ordersSolve, m.ordersOptimal), m.idleBlocks, share,
            m.reachableCells, nearText.c_str(), options.measures ? bindsText(m).c_str() : "-");
        out << line << mechanicsText(row.facts) << row.note << "\n";
        if (options.details)
            for (const MechanicCheck& c : m.mechanics) {
                solver::SolveResult v;
                v.status = c.status;
                v.pushes = c.pushes;
                v.moves = c.moves;
                v.nodes = c.nodes;
                v.ms = c.ms;
                v.reason = c.reason;
                // The line quadrillo-solve prints, without the solution.
                std::string text = solver::resultLine(level.number, v);
                text = text.substr(0, text.find(" solution"));
                const char* verdict = c.status == SolveStatus::Unknown ? " unknown: "
                                      : c.changes                      ? " changes: "
                                                                       : " same: ";
                out << "      " << c.name << verdict << text.substr(text.find(' ', 6) + 1) << "\n";
            }
        allGood = allGood && row.good;
    }
    out << Legend;

    out << "\ngroup    median pushes  median slack   greedy fails  median nodes  median ms\n";
    for (int first = 1; first <= 100; first += 10) {
        std::vector<double> pushes, slack, nodes, ms;
        int greedy = 0;
        for (const Row& row : rows)
            if (row.level->number >= first && row.level->number < first + 10 &&
                row.proof.status == SolveStatus::Solved) {
                pushes.push_back(row.proof.pushes);
                slack.push_back(row.measures.slack);
                nodes.push_back(static_cast<double>(row.proof.nodes));
                ms.push_back(row.proof.ms);
                greedy += !row.measures.greedySolves;
            }
        if (pushes.empty()) continue;
        // Without the measures the greedy was not tried.
        const std::string fails = options.measures
                                      ? std::to_string(greedy) + "/" + std::to_string(pushes.size())
                                      : std::string("-");
        std::snprintf(line, sizeof line, "%3d-%-3d %14.1f %13.1f %14s %13.0f %10.1f\n", first,
                      first + 9, median(pushes), median(slack), fails.c_str(), median(nodes),
                      median(ms));
        out << line;
    }
    if (!options.measures) return allGood;

    out << "\nmechanic     on levels  binds on\n";
    for (const char* kind : {"arrow", "crumbling", "player-only", "hidden", "colours", "wrap"}) {
        int on = 0, bound = 0;
        for (const Row& row : rows)
            if (hasKind(row.measures, kind)) {
                ++on;
                bound += binds(row.measures, kind);
            }
        std::snprintf(line, sizeof line, "%-12s %9d %9d\n", kind, on, bound);
        out << line;
    }

    out << "\ncriteria\n";
    bool criteriaMet = true;
    for (const Criterion& c : criteria(rows, near)) {
        out << (c.pass ? "  PASS  " : "  FAIL  ") << c.name << ": " << c.figure << "\n";
        criteriaMet = criteriaMet && c.pass;
    }
    return allGood && (!options.criteria || criteriaMet);
}

} // namespace quadrillo
