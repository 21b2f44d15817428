// quadrillo-levels report: the solver's proof of every level, its measures, the medians of the
// ramp and the set's criteria.
#include "tools/levels/Report.h"

#include "solver/Solver.h"
#include "tools/levels/Criteria.h"
#include "tools/levels/Facts.h"
#include "tools/levels/Measures.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace quadrillo {

namespace {

using solver::SolveStatus;

// Holds everything the report knows about one level; writeReport gives each worker thread whole
// rows, so one Row is only ever written by the thread that measures it. `level` points into the
// caller's vector of levels, which must outlive the rows. A row whose level is not proven keeps
// its default measures and an empty `builtOn`.
struct Row {
    const SourceLevel* level = nullptr;
    solver::SolveResult proof;
    LevelFacts facts;
    LevelMeasures measures;
    std::string note; // about the stored solution
    bool good = false;
    std::string builtOn; // from the level's "built on:" note, else inferred
    bool builtOnNoted = false;
};

// "plain" when the note is empty; the first word of it otherwise ("crumbling | arrow" is
// built on crumbling).
std::string builtOnOf(const SourceLevel& level, const LevelMeasures& m, bool& noted) {
    // An empty note means the level says nothing, and the kind is then inferred from the measures
    // instead.
    std::string note = levelNote(level, "built on");
    noted = !note.empty();
    if (!noted) return inferredBuiltOn(m);
    // When none of the separators occurs, find_first_of gives npos and substr keeps the whole
    // note; for "crumbling | arrow" the first separator is at index 9, so the result is
    // "crumbling".
    const std::size_t end = note.find_first_of(" \t|,;");
    return note.substr(0, end);
}

// Takes the values by copy, so sorting here leaves the caller's vector in its order; an empty set
// gives 0 rather than failing.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An odd count picks the middle value; an even one averages the two middles, so {1, 3, 4, 8}
    // gives (3 + 4) / 2 = 3.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Fills one row: the proof, whether the level and its stored solution are good, the measures and
// the kind it is built on. It returns early, leaving `good` false and the measures at their
// defaults, whenever the level is not proven solved.
void measureRow(Row& row, const ReportOptions& options) {
    const SourceLevel& level = *row.level;
    solver::SolveResult& r = row.proof;
    // With storedOnly no search runs; the stored steps are replayed and taken as the proof, so the
    // pushes and moves are the stored solution's own and not a proven optimum.
    if (options.storedOnly) {
        const LevelFacts stored = levelFacts(level.board, level.solution);
        // A level without a stored solution line, or whose stored steps do not solve it, counts as
        // Unknown here.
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
        // The optimal solve honours the report's time and memory limits; hitting one leaves the
        // status Unknown with its reason.
        r = solver::solveLevel(level.board, solve);
    }
    if (r.status != SolveStatus::Solved) return;
    row.good = true;
    // The facts are taken from the proof's steps, which may differ from the stored solution.
    row.facts = levelFacts(level.board, r.steps);
    if (level.solutionLine > 0) {
        const LevelFacts stored = levelFacts(level.board, level.solution);
        // The replay must count one move per character of the stored steps; a stored solution that
        // solves the level but has fewer counted moves than characters is also marked as not
        // solving it.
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
    // Needs the measures first, since the inferred kind is chosen from their bindings.
    row.builtOn = builtOnOf(level, row.measures, row.builtOnNoted);
}

// `tried` false gives "-"; otherwise "no" when the strategy fails, "opt" when it reaches the
// proven optimum and "yes" when it solves with more pushes.
const char* strategyText(bool tried, bool solves, bool optimal) {
    if (!tried) return "-";
    return !solves ? "no" : optimal ? "opt" : "yes";
}

// The least change of a kind: its pushes, x for the solvability, ? when unknown.
std::string changeText(const KindBinding& k) {
    // A change of -1 means no binding was established.
    if (k.change < 0) return "?";
    // Any change at or above SolvabilityChange stands for a replacement that flips solvability, so
    // its size is not printed.
    if (k.change >= SolvabilityChange) return "x";
    return std::to_string(k.change);
}

// Each kind on the board with + (binds), - (does not) or ?t / ?m (a search ran out of time or
// memory: not counted as binding), its least change, and * where the solution uses it.
std::string bindsText(const LevelMeasures& m) {
    // Builds entries such as "arrow+3*" or "wrap?t", one per kind, separated by single spaces.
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
            // Only the first check of this kind that carries a reason decides the letter; when
            // none has one, the '?' stands alone.
            for (const MechanicCheck& c : m.mechanics)
                if (c.name.starts_with(k.kind + ">") && !c.reason.empty()) {
                    out += c.reason == "memory" ? 'm' : 't';
                    break;
                }
        }
        // An unknown binding prints no change, since its least change is not established.
        if (k.binds != Binding::Unknown) out += changeText(k);
        if (k.used) out += '*';
    }
    return out.empty() ? "-" : out;
}

// The human-readable key printed after the table; its wording of bounds, strategies and bindings
// repeats what the measures compute, so it must be kept in step when they change.
constexpr const char* Legend =
    "\nlegend\n"
    "  bound    the solver's bound at the start: every block's fewest pushes to a target it\n"
    "           fits, alone on the board, matched so that each block has a target of its own\n"
    "  slack    proven pushes minus the bound: how much the blocks must make way\n"
    "  wslack   proven pushes minus the walking bound: each block alone on the board, the\n"
    "           player anywhere for its first push and walking to the side of each later one,\n"
    "           the fewest pushes to each fitting target, matched so each block has its own\n"
    "  changes  pushes that move another block than the push before\n"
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
    "  r/b      reachable cells per block\n"
    "  untch    reachable cells the solution never touches\n"
    "  free     the cells the player can walk to from the start before the first push\n"
    "           (blocks as walls), the start not counted; at most 3 is a start boxed in\n"
    "  btw      y when the start opens between two blocks on its row: its neighbours left\n"
    "           and right (with the wrap) both hold a block\n"
    "  run      the most pushes in a row in one direction with no walk between\n"
    "  built    the kind the level is built on: its \"built on:\" note, else (marked ~) the\n"
    "           kind that binds hardest\n"
    "  near     the closest other level by wall layout (walls and their second picture) and\n"
    "           the fewest cells that differ over the four mirror images and every wrap shift\n"
    "  binds    each special kind on the board, solved with --optimal after replacing every\n"
    "           cell of it: arrow (by floor, and by wall), crumbling (floor), player-only\n"
    "           (floor, and wall), hidden (floor), colours (every target an any-target; only\n"
    "           with two colours or more among blocks and targets), wrap (the player's step and\n"
    "           a block's first step may not cross an edge; where some edge is open),\n"
    "           any-block (each a block of the board's plain colour, the one most blocks\n"
    "           carry), any-target (each a target of that colour). + when every replacement\n"
    "           changes the proven optimum or the solvability, - when one does not, ?t / ?m\n"
    "           when a search ran out of time / memory (not binding); then the least change in\n"
    "           pushes over the replacements (x: each decides the solvability), and * when the\n"
    "           proven solution uses the kind: a block carried by an arrow or the player on one,\n"
    "           the player on crumbling or player-only floor or next to a hidden wall, a block\n"
    "           of a colour on its own colour's target, the any-block pushed, a block on an\n"
    "           any-target, an edge crossed\n";

// The fields of the machine-readable form, one line per level.
constexpr const char* FieldLegend =
    "# level      the level's number\n"
    "# status     solved, unsolvable, unknown (then reason=time|memory) or invalid; the fields\n"
    "#            below follow only for solved\n"
    "# moves pushes  of the proven solution\n"
    "# blocks     blocks on the board\n"
    "# changes    pushes that move another block than the push before\n"
    "# nodes ms   the proof's positions expanded and milliseconds\n"
    "# bound slack   the solver's start bound (player anywhere) and pushes minus it\n"
    "# wbound wslack  the bound with the player walking between one block's pushes (-1: none)\n"
    "#            and pushes minus it\n"
    "# greedy orders  opt, yes, no (or - not tried): the naive strategies\n"
    "# idle       blocks the solution never pushes\n"
    "# reach touched untouched  reachable cells, those the solution touches, those it does not\n"
    "# share      touched in per cent of reach (whole)\n"
    "# perblock   reachable cells per block (one decimal)\n"
    "# free       cells the player walks to from the start before the first push (blocks as\n"
    "#            walls, the start not counted)\n"
    "# between    1 when the start's neighbours left and right both hold a block, else 0\n"
    "# run        the most pushes in a row in one direction, no walk between\n"
    "# near neardist  the closest other level by wall layout and how many wall cells differ\n"
    "# built      the kind the level is built on; builtfrom=note or inferred\n"
    "# idea       1 when the level's notes hold an \"idea:\" line\n"
    "# kinds      the special kinds on the board, comma-separated (- none)\n"
    "# KIND       for each kind on the board: the least change in pushes over its replacements\n"
    "#            (x: each decides the solvability, ?: unknown, 0: one changes nothing)\n"
    "# KIND.binds yes, no or unknown: every replacement changes the optimum or solvability\n"
    "# KIND.used  1 when the proven solution uses the kind, else 0\n"
    "# KIND.hard  1 when it binds by 4 pushes or more (or decides) and is used, else 0\n"
    "# KIND>REPL  each replacement: the change in pushes (+N or -N), x (solvability), ?time,\n"
    "#            ?memory\n"
    "# mixup      1 when crumbling and player-only floor are on the board and the solution fails\n"
    "#            with the two swapped, else 0\n"
    "# wrapshape  the openings through the edges: tunnel (one, one cell wide), wide (one,\n"
    "#            wider), tunnels (several across one pair of edges), cross (across both), -\n"
    "# hiddenfair with hidden walls: 1 when the plan proven with them as floor, followed until\n"
    "#            a hidden wall refuses a step, leaves the level solvable; 0 when not; - else\n"
    "# hiddenlost the pushes that plan costs (before the meeting plus the fewest after, minus\n"
    "#            the optimum); - when not known\n"
    "# stored     ok, worse (the stored solution is longer than the proof), bad (it does not\n"
    "#            solve the level) or none\n";

// Names a status for the machine form.
const char* statusWord(SolveStatus s) {
    switch (s) {
    case SolveStatus::Solved:
        return "solved";
    case SolveStatus::Unsolvable:
        return "unsolvable";
    case SolveStatus::Unknown:
        return "unknown";
    case SolveStatus::Invalid:
        return "invalid";
    }
    // Reached only for a value outside the four enumerators, which then reads as "unknown".
    return "unknown";
}

// A board with no blocks gives 0 rather than dividing by zero.
double perBlock(const LevelMeasures& m) {
    return m.blocks ? static_cast<double>(m.reachableCells) / m.blocks : 0;
}

// One level as named fields (see FieldLegend).
std::string fieldLine(const Row& row, const Closest& near, const std::vector<SourceLevel>& levels,
                      bool measures) {
    // The line always starts with the level number and status, so a reader can tell unsolved
    // levels apart before any measures.
    const SourceLevel& level = *row.level;
    const solver::SolveResult& r = row.proof;
    std::string out = "level=" + std::to_string(level.number) + " status=" + statusWord(r.status);
    const auto add = [&](const std::string& name, const std::string& value) {
        out += " " + name + "=" + value;
    };
    // Formats with one decimal into a fixed buffer; snprintf truncates rather than overflowing it.
    const auto num = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", v);
        return std::string(text);
    };
    // A level that is not solved carries only the reason (for Unknown), nodes and ms; every
    // measure below needs a proof.
    if (r.status != SolveStatus::Solved) {
        if (r.status == SolveStatus::Unknown && !r.reason.empty()) add("reason", r.reason);
        add("nodes", std::to_string(r.nodes));
        add("ms", num(r.ms));
        return out;
    }
    const LevelMeasures& m = row.measures;
    add("moves", std::to_string(r.moves));
    add("pushes", std::to_string(r.pushes));
    add("blocks", std::to_string(m.blocks));
    add("changes", std::to_string(m.shape.blockChanges));
    add("nodes", std::to_string(r.nodes));
    add("ms", num(r.ms));
    add("bound", std::to_string(m.bound));
    add("slack", std::to_string(m.slack));
    add("wbound", std::to_string(m.walkBound));
    add("wslack", std::to_string(m.walkSlack));
    // The greedy has no "tried" flag of its own, so without the measures it prints "-"; the orders
    // carry ordersTried, which is false when they were skipped.
    add("greedy", measures ? strategyText(true, m.greedySolves, m.greedyOptimal) : "-");
    add("orders", strategyText(m.ordersTried, m.ordersSolve, m.ordersOptimal));
    add("idle", std::to_string(m.idleBlocks));
    add("reach", std::to_string(m.reachableCells));
    add("touched", std::to_string(m.touchedCells));
    add("untouched", std::to_string(m.reachableCells - m.touchedCells));
    // Integer per cent rounded down: 37 touched of 120 reachable gives 3700 / 120 = 30.
    add("share", std::to_string(m.reachableCells ? m.touchedCells * 100 / m.reachableCells : 0));
    add("perblock", num(perBlock(m)));
    add("free", std::to_string(m.freeAroundStart));
    add("between", m.startBetweenBlocks ? "1" : "0");
    add("run", std::to_string(m.shape.longestRun));
    // The index in `near` is turned into the other level's own number, so the field does not
    // depend on the order of the file.
    add("near", near.other < 0 ? "-" : std::to_string(levels[near.other].number));
    add("neardist", near.other < 0 ? "-" : std::to_string(near.distance));
    add("built", row.builtOn);
    add("builtfrom", row.builtOnNoted ? "note" : "inferred");
    add("idea", levelNote(level, "idea").empty() ? "0" : "1");
    std::string kinds;
    for (const KindBinding& k : m.kinds)
        kinds += (kinds.empty() ? "" : ",") + k.kind;
    add("kinds", kinds.empty() ? "-" : kinds);
    // The per-kind fields come only with the measures, since without them no replacement was
    // solved.
    if (measures)
        for (const KindBinding& k : m.kinds) {
            // A kind that does not bind prints 0, whatever its least change, which matches the
            // legend's "0: one changes nothing".
            add(k.kind, k.binds == Binding::No ? "0" : changeText(k));
            add(k.kind + ".binds", k.binds == Binding::Yes  ? "yes"
                                   : k.binds == Binding::No ? "no"
                                                            : "unknown");
            add(k.kind + ".used", k.used ? "1" : "0");
            add(k.kind + ".hard", bindsHard(k) ? "1" : "0");
            for (const MechanicCheck& c : m.mechanics) {
                if (!c.name.starts_with(k.kind + ">")) continue;
                // Unknown gives "?time" or "?memory"; a flip of solvability gives "x"; a positive
                // change gets an explicit "+", while zero and negative changes print as the number
                // alone, for example "-2".
                std::string v = c.status == SolveStatus::Unknown ? "?" + c.reason
                                : c.delta >= SolvabilityChange   ? std::string("x")
                                : c.delta > 0                    ? "+" + std::to_string(c.delta)
                                                                 : std::to_string(c.delta);
                add(c.name, v);
            }
        }
    add("mixup", m.crumblingPlayerOnlyMixUp ? "1" : "0");
    add("wrapshape", m.wrapShape.empty() ? "-" : m.wrapShape);
    add("hiddenfair", m.hiddenFair < 0 ? "-" : std::to_string(m.hiddenFair));
    add("hiddenlost", m.hiddenLost < 0 ? "-" : std::to_string(m.hiddenLost));
    // The order of the tests matters: no stored line gives "none"; no note means it matched the
    // proof; the "does not solve" wording set by measureRow gives "bad"; a note on a still-good
    // row (stored no worse) gives "ok"; anything else is "worse".
    add("stored", level.solutionLine == 0                                ? "none"
                  : row.note.empty()                                     ? "ok"
                  : row.note.find("does not solve") != std::string::npos ? "bad"
                  : row.good                                             ? "ok"
                                                                         : "worse");
    return out;
}

using namespace criteria;

std::string str(int n) {
    return std::to_string(n);
}

// One line of the criteria: what is demanded, the figure it was judged on, and whether it passed.
struct Criterion {
    std::string name, figure;
    bool pass = false;
};

// Lists at most the first 20 level numbers and marks any more with " ...", keeping criterion lines
// short.
std::string levelList(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size() && i < 20; ++i)
        out += (i ? " " : "") + std::to_string(numbers[i]);
    if (numbers.size() > 20) out += " ...";
    return out;
}

// True only for Yes; a kind absent from the board or of Unknown binding counts as not binding.
bool binds(const LevelMeasures& m, const std::string& kind) {
    for (const KindBinding& k : m.kinds)
        if (k.kind == kind) return k.binds == Binding::Yes;
    return false;
}
// True when the kind was on the board, whether or not it binds.
bool hasKind(const LevelMeasures& m, const std::string& kind) {
    for (const KindBinding& k : m.kinds)
        if (k.kind == kind) return true;
    return false;
}

// The kinds a level teaches or is examined on: those on its board, the wrap only where the
// proven solution crosses an edge.
std::vector<std::string> taughtKinds(const Row& row) {
    // The wrap is taught only where the solution replayed into the facts crosses an edge, so an
    // open edge that is never used does not count.
    std::vector<std::string> kinds;
    for (const KindBinding& k : row.measures.kinds)
        if (k.kind != "wrap" || row.facts.wrap) kinds.push_back(k.kind);
    return kinds;
}

// The first block of criteria: walls apart, every level proven, bindings, slack, naive strategies,
// idle blocks, touched share, the ramp by tens, timing and the tutorial. Each entry names what is
// demanded, gives the figure and says whether it passes.
std::vector<Criterion> oldCriteria(const std::vector<Row>& rows, const std::vector<Closest>& near) {
    std::vector<Criterion> out;
    const std::string lateRange = str(LateFrom) + "-100";
    char text[160];
    const auto inRange = [](const Row& r, int lo, int hi) {
        return r.level->number >= lo && r.level->number <= hi;
    };

    // Walls apart.
    int nearest = 1000, a = 0, b = 0;
    // Finds the single closest pair over all levels; a level with no other (other < 0) is skipped,
    // and with none at all a and b stay 0 and nearest stays 1000, so the criterion passes.
    for (std::size_t i = 0; i < near.size(); ++i)
        if (near[i].other >= 0 && near[i].distance < nearest) {
            nearest = near[i].distance;
            a = rows[i].level->number;
            b = rows[near[i].other].level->number;
        }
    std::snprintf(text, sizeof text, "closest pair %d/%d at %d", a, b, nearest);
    // The criterion demands a distance strictly above WallsApart; a distance equal to it fails.
    out.push_back({"walls of every two levels differ in more than " + str(WallsApart) + " cells",
                   text, nearest > WallsApart});

    std::vector<int> unbound, unproven;
    int colourLevels = 0, colourBinds = 0, wrapBinds = 0;
    // Unbound levels are listed once each (the break); the wrap is left out of this check, and an
    // Unknown binding counts as not binding.
    for (const Row& r : rows) {
        if (r.proof.status != SolveStatus::Solved) unproven.push_back(r.level->number);
        for (const KindBinding& k : r.measures.kinds)
            if (k.kind != "wrap" && k.binds != Binding::Yes) {
                unbound.push_back(r.level->number);
                break;
            }
        // Only levels that carry colours count toward the colour share; binds adds 1 or 0.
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
    // Integer form of "at least half": 3 binding of 6 gives 6 >= 6 and passes; with no colour
    // level the test is 0 >= 0 and passes too.
    out.push_back({"colours bind in at least half the levels with several", text,
                   colourBinds * 2 >= colourLevels});
    std::snprintf(text, sizeof text, "%d levels", wrapBinds);
    out.push_back({"wrap binds in at least 15 levels", text, wrapBinds >= 15});

    std::vector<int> lowSlack, greedyWins, idle, sparse, slow;
    std::vector<double> slack6;
    int orders6 = 0, ordersFail6 = 0;
    double totalMs = 0;
    // Runs over every row, the unproven ones with their default measures included.
    for (const Row& r : rows) {
        const LevelMeasures& m = r.measures;
        const int n = r.level->number;
        // Levels up to EarlyLevels are exempt from the slack floor.
        if (n > EarlyLevels && m.slack < LeastSlack) lowSlack.push_back(n);
        if (n > GreedyFrom && m.greedySolves) greedyWins.push_back(n);
        if (m.idleBlocks > 0) idle.push_back(n);
        // Compared in integers to avoid dividing; the share applies only to rooms larger than
        // SmallRoom reachable cells.
        if (m.touchedCells * 100 < TouchedShare * m.reachableCells && m.reachableCells > SmallRoom)
            sparse.push_back(n);
        if (r.proof.ms > LevelSeconds * 1000.0) slow.push_back(n);
        totalMs += r.proof.ms;
        if (inRange(r, LateFrom, 100)) {
            slack6.push_back(m.slack);
            ++orders6;
            // A level whose orders were not tried counts as not failing, which the figure's text
            // says.
            ordersFail6 += m.ordersTried && !m.ordersSolve;
        }
    }
    out.push_back(
        {"slack at least " + str(LeastSlack) + " on every level after " + str(EarlyLevels),
         lowSlack.empty() ? "all" : "not on " + levelList(lowSlack), lowSlack.empty()});
    std::snprintf(text, sizeof text, "median %.1f", median(slack6));
    out.push_back({"median slack at least " + str(LateMedianSlack) + " over " + lateRange, text,
                   median(slack6) >= LateMedianSlack});
    out.push_back({"greedy fails on every level after " + str(GreedyFrom),
                   greedyWins.empty() ? "fails on all" : "solves " + levelList(greedyWins),
                   greedyWins.empty()});
    std::snprintf(text, sizeof text, "fails on %d of %d (not tried counts as solving)", ordersFail6,
                  orders6);
    // Requires at least one late level; fails count toward half as in the colour test, so 5 fails
    // of 10 passes.
    out.push_back({"one journey per block fails on at least half of " + lateRange, text,
                   orders6 > 0 && ordersFail6 * 2 >= orders6});
    out.push_back(
        {"no idle blocks", idle.empty() ? "none" : "on " + levelList(idle), idle.empty()});
    out.push_back({"touched at least " + str(TouchedShare) + " % of reachable, or at most " +
                       str(SmallRoom) + " reachable",
                   sparse.empty() ? "all" : "not on " + levelList(sparse), sparse.empty()});

    // The ramp: medians by ten never fall.
    std::vector<double> pushMedians, slackMedians;
    // Groups 1-10, 11-20, up to 91-100; only solved levels enter, and a group with none is
    // skipped, so the ramp compares just the groups present.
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
    // is_sorted demands non-decreasing order, so equal medians in two tens still count as rising.
    const auto rising = [](const std::vector<double>& v) {
        return std::is_sorted(v.begin(), v.end());
    };
    out.push_back({"medians by ten of pushes never fall (11-20 not below 1-10)",
                   rising(pushMedians) ? "rising" : "falling somewhere", rising(pushMedians)});
    out.push_back({"medians by ten of slack never fall",
                   rising(slackMedians) ? "rising" : "falling somewhere", rising(slackMedians)});
    std::snprintf(text, sizeof text, "%s%d s; all %.1f s", "each within ", LevelSeconds,
                  totalMs / 1000);
    // Passing needs both: no single level over LevelSeconds and the sum of all proof times within
    // SetSeconds.
    out.push_back({"every level proven within " + str(LevelSeconds) + " s, all within " +
                       str(SetSeconds) + " s",
                   slow.empty() ? text : "over " + str(LevelSeconds) + " s: " + levelList(slow),
                   slow.empty() && totalMs <= SetSeconds * 1000.0});

    // The tutorial: each of 1-10 teaches the kinds that first appear there, and they bind;
    // level 10 binds every kind it has.
    std::vector<std::string> seen;
    std::vector<int> tutorial;
    // Relies on the rows being in level order, since `seen` holds the kinds met in earlier rows.
    for (const Row& r : rows) {
        if (r.level->number > 10) continue;
        for (const std::string& k : taughtKinds(r)) {
            // A kind is fresh on the first level, in row order, that teaches it.
            const bool fresh = std::find(seen.begin(), seen.end(), k) == seen.end();
            if (fresh) seen.push_back(k);
            // Only a fresh kind is checked, except on level 10, where every taught kind is; for
            // example colours first met on level 4 must bind there, are not checked on level 6,
            // and must bind again on level 10.
            if ((fresh || r.level->number == 10) && !binds(r.measures, k)) {
                // The break lists a level once, however many of its kinds fail.
                tutorial.push_back(r.level->number);
                break;
            }
        }
    }
    out.push_back({"1-10: each rule taught binds where it is new, level 10 binds all it has",
                   tutorial.empty() ? "all" : "not on " + levelList(tutorial), tutorial.empty()});
    return out;
}

// Whether the kind counts for the set's hard binding on a level: every kind on the board, the
// wrap only where the proven solution crosses an edge.
bool judgedHere(const Row& row, const KindBinding& k) {
    // Unlike taughtKinds, this reads the wrap from the proven solution's shape in the measures.
    return k.kind != "wrap" || row.measures.shape.wrap;
}

// The criteria of the set the levels are designed against (density, depth, binding, variety,
// mechanics, fairness, ideas and ramp).
std::vector<Criterion> setCriteria(const std::vector<Row>& rows) {
    // The second block of criteria: density, room per block, walk slack, block changes, hard
    // binding, starts, runs, kinds in a row, mechanic counts, fairness, wrap shapes, ideas, the
    // late ramp and the finale.
    std::vector<Criterion> out;
    const std::string lateRange = str(LateFrom) + "-100";
    char text[200];
    const auto listed = [](const std::vector<int>& v, const char* none) {
        return v.empty() ? std::string(none) : "not on " + levelList(v);
    };
    std::vector<int> sparse, crowded, shallow, weak, longRuns, boxed, between, smallLate, noIdea,
        mixUps, repeats, unfairHidden;
    std::map<std::string, int> wrapShapes;
    int wrapLevels = 0;
    std::vector<double> perBlocks, wslack6;
    int deep6 = 0;
    std::map<std::string, int> hardLevels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const LevelMeasures& m = r.measures;
        const int n = r.level->number;
        // Unlike the older criteria, unproven levels are left out of every tally below.
        if (r.proof.status != SolveStatus::Solved) continue;
        // Integer comparison avoids a division, as in the older density check.
        if (n > EarlyLevels && m.touchedCells * 100 < DenseShare * m.reachableCells)
            sparse.push_back(n);
        perBlocks.push_back(perBlock(m));
        if (perBlock(m) > MostPerBlock) crowded.push_back(n);
        if (n > EarlyLevels && m.walkSlack < LeastSlack) shallow.push_back(n);
        // wslack6 and deep6 cover only the late range LateFrom to 100.
        if (n >= LateFrom && n <= 100) {
            wslack6.push_back(m.walkSlack);
            deep6 += m.walkSlack >= DeepWalkSlack;
        }
        for (const KindBinding& k : m.kinds) {
            if (!judgedHere(r, k)) continue;
            if (!bindsHard(k)) {
                // Rows are visited one level at a time, so checking the last entry keeps each
                // level listed once even when several of its kinds are weak.
                if (weak.empty() || weak.back() != n) weak.push_back(n);
            } else {
                // Counts levels, not kinds, because a kind appears at most once in a level's list.
                ++hardLevels[k.kind];
            }
        }
        if (m.shape.longestRun >= LongRun) longRuns.push_back(n);
        if (m.freeAroundStart <= BoxedInStart) boxed.push_back(n);
        if (m.startBetweenBlocks) between.push_back(n);
        // After RampFrom a level falls short when either its pushes or its blocks are too few.
        if (n > RampFrom && (r.proof.pushes < RampPushes || m.blocks < RampBlocks))
            smallLate.push_back(n);
        if (levelNote(*r.level, "idea").empty()) noIdea.push_back(n);
        if (m.crumblingPlayerOnlyMixUp) mixUps.push_back(n);
        const bool hidden = std::any_of(m.kinds.begin(), m.kinds.end(),
                                        [](const KindBinding& k) { return k.kind == "hidden"; });
        // A level with hidden walls counts as unfair unless hiddenFair is exactly 1, so a search
        // that hit its limit (-1) is listed too.
        if (hidden && m.hiddenFair != 1) unfairHidden.push_back(n);
        // A wrap shape counts only where the proven solution actually crosses an edge.
        if (m.shape.wrap && !m.wrapShape.empty()) {
            ++wrapLevels;
            ++wrapShapes[m.wrapShape];
        }
        // The level is one too many when the MostInARow before it share its kind.
        bool run = i >= static_cast<std::size_t>(MostInARow) && r.builtOn != "plain";
        // Compares with the MostInARow rows just before, whatever their status; an unproven row
        // keeps an empty builtOn, so it breaks a run. If MostInARow were 3, a fourth crumbling
        // level in a row is listed, and so is a fifth; "plain" levels never count.
        for (int back = 1; run && back <= MostInARow; ++back)
            run = rows[i - back].builtOn == r.builtOn;
        if (run) repeats.push_back(n);
    }
    out.push_back({"after " + str(EarlyLevels) + " the solution touches at least " +
                       str(DenseShare) + " % of the reachable cells",
                   listed(sparse, "all"), sparse.empty()});
    std::snprintf(text, sizeof text, "median %.1f", median(perBlocks));
    out.push_back({"median reachable cells per block at most " + str(MedianPerBlock), text,
                   median(perBlocks) <= MedianPerBlock});
    out.push_back({"reachable cells per block at most " + str(MostPerBlock) + " on every level",
                   listed(crowded, "all"), crowded.empty()});
    out.push_back(
        {"walk slack at least " + str(LeastSlack) + " on every level after " + str(EarlyLevels),
         listed(shallow, "all"), shallow.empty()});
    std::snprintf(text, sizeof text, "median %.1f", median(wslack6));
    out.push_back({"median walk slack at least " + str(LateMedianWalkSlack) + " over " + lateRange,
                   text, median(wslack6) >= LateMedianWalkSlack});
    std::snprintf(text, sizeof text, "%d levels", deep6);
    out.push_back({"walk slack at least " + str(DeepWalkSlack) + " on at least " + str(DeepLevels) +
                       " of " + lateRange,
                   text, deep6 >= DeepLevels});

    std::vector<double> changeMedians;
    // The same grouping by tens as the older ramp, here over block changes of solved levels.
    for (int first = 1; first <= 100; first += 10) {
        std::vector<double> c;
        for (const Row& r : rows)
            if (r.level->number >= first && r.level->number <= first + 9 &&
                r.proof.status == SolveStatus::Solved)
                c.push_back(r.measures.shape.blockChanges);
        if (!c.empty()) changeMedians.push_back(median(c));
    }
    const bool rising = std::is_sorted(changeMedians.begin(), changeMedians.end());
    out.push_back({"medians by ten of block changes never fall",
                   rising ? "rising" : "falling somewhere", rising});

    out.push_back({"every special kind (colours, any-block, any-target, the wrap where crossed) "
                   "binds by 4 pushes or decides, and the solution uses it",
                   listed(weak, "all"), weak.empty()});
    // The figure is the count, followed by the levels when there are any.
    std::snprintf(text, sizeof text, "%zu", boxed.size());
    out.push_back({"at most " + str(MostBoxedIn) + " boxed-in starts (at most " +
                       str(BoxedInStart) + " cells to walk to before a push)",
                   std::string(text) + (boxed.empty() ? "" : ": " + levelList(boxed)),
                   boxed.size() <= static_cast<std::size_t>(MostBoxedIn)});
    std::snprintf(text, sizeof text, "%zu", between.size());
    out.push_back({"at most " + str(MostBetween) + " levels open between two blocks on one row",
                   std::string(text) + (between.empty() ? "" : ": " + levelList(between)),
                   between.size() <= static_cast<std::size_t>(MostBetween)});
    std::snprintf(text, sizeof text, "%zu", longRuns.size());
    out.push_back({"at most " + str(MostLongRuns) + " levels with a run of " + str(LongRun) +
                       " or more identical pushes",
                   std::string(text) + (longRuns.empty() ? "" : ": " + levelList(longRuns)),
                   longRuns.size() <= static_cast<std::size_t>(MostLongRuns)});
    out.push_back(
        {"no more than " + str(MostInARow) + " levels in a row built on the same special kind",
         repeats.empty() ? "none" : "one too many in a row: " + levelList(repeats),
         repeats.empty()});

    std::string counts, name = "levels where each mechanic binds hard:";
    bool enough = true;
    // MechanicCounts pairs a kind with its least number of levels; operator[] gives 0 for a kind
    // that bound hard nowhere.
    for (const auto& [kind, least] : MechanicCounts) {
        name += std::string(counts.empty() ? " " : ", ") + kind + " " + str(least);
        const int have = hardLevels[kind];
        // The figure reads, per kind, levels found over levels demanded, for example "arrow 7/5".
        counts += (counts.empty() ? "" : ", ") + std::string(kind) + " " + std::to_string(have) +
                  "/" + std::to_string(least);
        enough = enough && have >= least;
    }
    out.push_back({name, counts, enough});
    out.push_back({"crumbling and player-only floor never mistaken (the solution survives the "
                   "swap)",
                   listed(mixUps, "all"), mixUps.empty()});
    out.push_back({"a hidden wall is met before any push it makes wrong (the plan that takes it "
                   "for floor can still be finished where the wall refuses a step)",
                   listed(unfairHidden, "all"), unfairHidden.empty()});
    std::string shapes;
    for (const auto& [shape, count] : wrapShapes)
        shapes += (shapes.empty() ? "" : ", ") + shape + " " + std::to_string(count);
    // Only the plain "tunnel" shape is capped; "tunnels", "wide" and "cross" are not.
    const int tunnels = wrapShapes.count("tunnel") ? wrapShapes.at("tunnel") : 0;
    out.push_back({"the wrap in at least " + str(WrapShapes) +
                       " shapes of opening, one straight tunnel on at most " +
                       str(MostTunnelShare) + " % of the levels that cross an edge",
                   shapes.empty() ? "no level crosses an edge" : shapes,
                   static_cast<int>(wrapShapes.size()) >= WrapShapes &&
                       tunnels * 100 <= MostTunnelShare * wrapLevels});
    out.push_back({"every level has its idea in its notes", listed(noIdea, "all"), noIdea.empty()});
    out.push_back({"after " + str(RampFrom) + " at least " + str(RampPushes) + " pushes and " +
                       str(RampBlocks) + " blocks",
                   listed(smallLate, "all"), smallLate.empty()});

    // The finale: top five of the set by walk slack and by block changes.
    const Row* last = nullptr;
    // With several rows numbered 100, the last one is taken.
    for (const Row& r : rows)
        if (r.level->number == 100) last = &r;
    if (last && last->proof.status == SolveStatus::Solved) {
        int aboveSlack = 0, aboveChanges = 0;
        for (const Row& r : rows) {
            if (r.proof.status != SolveStatus::Solved) continue;
            // A rank is one plus the levels strictly above, so ties share a rank and do not push
            // level 100 down.
            aboveSlack += r.measures.walkSlack > last->measures.walkSlack;
            aboveChanges += r.measures.shape.blockChanges > last->measures.shape.blockChanges;
        }
        std::snprintf(text, sizeof text, "walk slack rank %d, block changes rank %d",
                      aboveSlack + 1, aboveChanges + 1);
        out.push_back(
            {"level 100 in the top " + str(ShowpieceRank) + " by walk slack and by block changes",
             text, aboveSlack < ShowpieceRank && aboveChanges < ShowpieceRank});
    } else {
        out.push_back(
            {"level 100 in the top " + str(ShowpieceRank) + " by walk slack and by block changes",
             "no level 100 proven", false});
    }
    return out;
}

// The summary after the machine form's level lines: each line a comment.
void flushTail(std::ostream& out, const std::ostringstream& tail, bool machine) {
    // The human form writes straight to `out`, so there is nothing buffered to pass on.
    if (!machine) return;
    std::istringstream lines(tail.str());
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) out << (l[0] == '#' ? "" : "# ") << l << "\n";
}

} // namespace

// Writes the machine form's field key on its own, without any report.
void writeFieldLegend(std::ostream& out) {
    out << FieldLegend;
}

// Returns true when every level is proven and good and, if options.criteria is set, every
// criterion passes. Levels are measured first, on all threads, then printed in file order with the
// closest-level data, then the summary and criteria.
bool writeReport(const std::vector<SourceLevel>& levels, const ReportOptions& options,
                 std::ostream& out) {
    // The rows are sized once and never resized, so the pointers into `levels` and the threads'
    // references to rows stay valid.
    std::vector<Row> rows(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        rows[i].level = &levels[i];
    // Levels are measured side by side; each is printed in order afterwards.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ on the atomic hands each index to exactly one thread, and a thread stops once the
        // index passes the last row.
        for (std::size_t i = next++; i < rows.size(); i = next++)
            measureRow(rows[i], options);
    };
    std::vector<std::thread> workers;
    // jobs of 1 or less starts no extra thread; the calling thread always works too.
    for (int j = 1; j < options.jobs; ++j)
        workers.emplace_back(work);
    work();
    // Every row must be filled before anything reads it, hence the joins before the closest levels
    // and the printing.
    for (std::thread& t : workers)
        t.join();

    std::vector<Board> boards;
    for (const SourceLevel& level : levels)
        boards.push_back(level.board);
    // Compares the walls of every board, proven or not, so each level still has a nearest
    // neighbour.
    const std::vector<Closest> near = closestLevels(boards);

    bool allGood = true;
    char line[640];
    if (!options.machine)
        out << "level  moves pushes blocks changes      nodes        ms bound slack wslack greedy"
               " orders idle  touched    r/b untch free btw run   near  built        binds        "
               "                             mechanics\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const SourceLevel& level = *row.level;
        const solver::SolveResult& r = row.proof;
        // One level that is unproven, or whose stored solution is bad or worse, makes the result
        // false.
        allGood = allGood && row.good && r.status == SolveStatus::Solved;
        // The machine form prints a line for every level, unsolved ones included; the human form
        // prints the solver's own result line for those.
        if (options.machine) out << fieldLine(row, near[i], levels, options.measures) << "\n";
        if (r.status != SolveStatus::Solved) {
            if (!options.machine) out << solver::resultLine(level.number, r) << "\n";
            continue;
        }
        const LevelMeasures& m = row.measures;
        if (!options.machine) {
            const std::string nearText = near[i].other < 0
                                             ? std::string("-")
                                             : std::to_string(levels[near[i].other].number) + ":" +
                                                   std::to_string(near[i].distance);
            const int share = m.reachableCells ? m.touchedCells * 100 / m.reachableCells : 0;
            const std::string built = row.builtOn + (row.builtOnNoted ? "" : "~");
            // Written into a 640-byte buffer; snprintf truncates a longer line rather than
            // overflowing it.
            std::snprintf(
                line, sizeof line,
                "%5d %6d %6d %6d %7d %10llu %9.1f %5d %5d %6d %6s %6s %4d %4d%%/%-3d "
                "%6.1f %5d %4d %3s %3d %6s  %-12s %-40s  ",
                level.number, r.moves, r.pushes, m.blocks, m.shape.blockChanges,
                static_cast<unsigned long long>(r.nodes), r.ms, m.bound, m.slack, m.walkSlack,
                options.measures ? strategyText(true, m.greedySolves, m.greedyOptimal) : "-",
                strategyText(m.ordersTried, m.ordersSolve, m.ordersOptimal), m.idleBlocks, share,
                m.reachableCells, perBlock(m), m.reachableCells - m.touchedCells, m.freeAroundStart,
                m.startBetweenBlocks ? "y" : "-", m.shape.longestRun, nearText.c_str(),
                built.c_str(), options.measures ? bindsText(m).c_str() : "-");
            out << line << mechanicsText(row.facts) << row.note << "\n";
        }
        // Details print one line per replaced copy, with its solve outcome and whether it changed
        // the result.
        if (options.details)
            for (const MechanicCheck& c : m.mechanics) {
                // A SolveResult is rebuilt from the check so that the solver's own result-line
                // format can be reused.
                solver::SolveResult v;
                v.status = c.status;
                v.pushes = c.pushes;
                v.moves = c.moves;
                v.nodes = c.nodes;
                v.ms = c.ms;
                v.reason = c.reason;
                // The line quadrillo-solve prints, without the solution.
                std::string text = solver::resultLine(level.number, v);
                // The cut keeps only the text before " solution"; when the text has no "
                // solution", find gives npos and the whole line is kept.
                text = text.substr(0, text.find(" solution"));
                const char* verdict = c.status == SolveStatus::Unknown ? " unknown: "
                                      : c.changes                      ? " changes: "
                                                                       : " same: ";
                // In the machine form the detail lines start with '#', so a parser reading level
                // lines can skip them.
                out << (options.machine ? "#     " : "      ") << c.name << verdict
                    << text.substr(text.find(' ', 6) + 1) << "\n";
            }
    }
    // Without the summary, only the levels' own results decide the return; the criteria are never
    // checked.
    if (!options.summary) return allGood;
    // In the machine form everything after the level lines is a comment.
    std::ostringstream tail;
    // In the machine form everything goes into `tail`, which flushTail writes out as '#' lines.
    std::ostream& rest = options.machine ? static_cast<std::ostream&>(tail) : out;
    rest << (options.machine ? FieldLegend : Legend);

    rest << "\ngroup    median pushes  median slack   greedy fails  median nodes  median ms\n";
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
                // Counts the levels greedy does not solve; without the measures greedySolves is
                // never set, so this count would mean nothing, and the column shows "-" instead.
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
        rest << line;
    }
    // Without the measures no bindings exist, so the mechanic table and both criteria blocks are
    // skipped, and the return ignores the criteria.
    if (!options.measures) {
        flushTail(out, tail, options.machine);
        return allGood;
    }

    rest << "\nmechanic     on levels  binds on\n";
    // Lists six kinds; any-block and any-target have no line in this table.
    for (const char* kind : {"arrow", "crumbling", "player-only", "hidden", "colours", "wrap"}) {
        int on = 0, bound = 0;
        for (const Row& row : rows)
            if (hasKind(row.measures, kind)) {
                ++on;
                bound += binds(row.measures, kind);
            }
        std::snprintf(line, sizeof line, "%-12s %9d %9d\n", kind, on, bound);
        rest << line;
    }

    rest << "\ncriteria\n";
    // Both criteria blocks feed the same flag, so a failure in either counts.
    bool criteriaMet = true;
    for (const Criterion& c : oldCriteria(rows, near)) {
        rest << (c.pass ? "  PASS  " : "  FAIL  ") << c.name << ": " << c.figure << "\n";
        criteriaMet = criteriaMet && c.pass;
    }
    rest << "\ncriteria of the set\n";
    for (const Criterion& c : setCriteria(rows)) {
        rest << (c.pass ? "  PASS  " : "  FAIL  ") << c.name << ": " << c.figure << "\n";
        criteriaMet = criteriaMet && c.pass;
    }
    flushTail(out, tail, options.machine);
    // The criteria decide the result only when options.criteria asks for it; otherwise they are
    // printed for information.
    return allGood && (!options.criteria || criteriaMet);
}

} // namespace quadrillo
