// quadrillo-solve: solves the levels of a level source, level file, slot file or named file.
#include "files/EditorSlots.h"
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "files/NamedFiles.h"
#include "files/RecordFile.h"
#include "files/TerminalText.h"
#include "solver/Solver.h"
#include "tools/options/OptionReader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace quadrillo;

namespace {

// Exit status is 0 when every level read is solved, and for --help. It is 1 when any level ends
// other than Solved, and 2 for a bad command line or a file or level that cannot be read.
constexpr int ExitSolved = 0;
constexpr int ExitNotAllSolved = 1;
constexpr int ExitUsage = 2;

void usage() {
    std::cerr << "usage: quadrillo-solve [--optimal] [--time-limit SECONDS] [--jobs N] "
                 "[--max-memory MB] FILE [LEVEL...]\n"
                 "  FILE: a level source (levels.txt), a level file (QUADR0.LEV, levels 1-100),\n"
                 "        the editor's slot file (QUADREDT.LEV, slots 0-99) or a named file "
                 "(NAME.QDR)\n";
}

// A board, with the level number its result line is printed under.
struct NumberedBoard {
    int level = 0;
    Board board;
};

std::string upper(std::string s) {
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// from_chars must use every character, so only digits with an optional leading minus pass; "12x",
// "+3" and an empty string fail.
bool parseInt(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Levels of a record file (the level file or the slot file): `first` is the lowest number it
// holds (1 for levels, 0 for slots), and each level is a block of 24 records.
bool readRecordLevels(const std::string& path, int first, int last, std::vector<int> wanted,
                      std::vector<NumberedBoard>& out) {
    RecordFile file;
    if (file.open(path, RecordFile::OpenMode::ReadOnly) != IoStatus::Ok) {
        std::cerr << path << ": cannot be read"
                  << (file.lastError().empty() ? "" : ": " + file.lastError()) << "\n";
        return false;
    }
    int records = 0;
    if (file.recordCount(records) != IoStatus::Ok) {
        std::cerr << path << ": cannot be read: " << file.lastError() << "\n";
        return false;
    }
    // The open file serves only to count records; each level is then read by path through
    // readLevel.
    file.close();
    // With no levels asked for, this takes each number from `first` up to `last`, stopping early
    // once blockRecord(n, 1) exceeds the record count. `wanted` is a copy, so the caller's list is
    // untouched.
    if (wanted.empty())
        for (int n = first; n <= last && blockRecord(n, 1) <= records; ++n)
            wanted.push_back(n);
    for (int n : wanted) {
        // A number outside the file's range fails the whole read, e.g. a slot of EditorSlotCount
        // or more.
        if (n < first || n > last) {
            std::cerr << path << ": holds levels " << first << "-" << last << ", not " << n << "\n";
            return false;
        }
        NumberedBoard b{n, {}};
        if (readLevel(b.board, n, path) != ReadResult::Ok) {
            std::cerr << path << ": level " << n << " cannot be read\n";
            return false;
        }
        out.push_back(b);
    }
    return true;
}

bool readSourceLevels(const std::string& path, const std::vector<int>& wanted,
                      std::vector<NumberedBoard>& out) {
    // Bounded, and only a regular file: a pipe, /dev/zero or a huge file is refused at once.
    std::string text, readError;
    if (readLevelSourceFile(path, text, readError) != TextRead::Ok) {
        std::cerr << readError << "\n";
        return false;
    }
    std::vector<SourceLevel> levels;
    SourceError error;
    if (!parseLevelSource(text, levels, error)) {
        std::cerr << path << (error.line > 0 ? ":" + std::to_string(error.line) : "") << ": "
                  << error.message << "\n";
        return false;
    }
    // With no levels asked for, every parsed level is taken, in the order parseLevelSource gives
    // them, under its own number.
    if (wanted.empty()) {
        for (const SourceLevel& l : levels)
            out.push_back({l.number, l.board});
        return true;
    }
    for (int n : wanted) {
        // The first level carrying the number is used; a number listed twice is solved and printed
        // twice.
        auto it = std::find_if(levels.begin(), levels.end(),
                               [n](const SourceLevel& l) { return l.number == n; });
        if (it == levels.end()) {
            std::cerr << path << ": has no level " << n << "\n";
            return false;
        }
        out.push_back({n, it->board});
    }
    return true;
}

bool readNamedLevel(const std::string& path, const std::vector<int>& wanted,
                    std::vector<NumberedBoard>& out) {
    // An empty list means level 1; any other number is refused.
    for (int n : wanted)
        if (n != 1) {
            std::cerr << path << ": a named file holds one board, level 1\n";
            return false;
        }
    const std::filesystem::path p(path);
    // The name as given, so that a message names the file as the player wrote it.
    NamedFilePlace place{p.parent_path(), p.filename().string()};
    NamedFileLoader loader(place, false);
    NumberedBoard b{1, {}};
    std::string tag, error;
    if (!loader.load(b.board, tag, error)) {
        std::cerr << error << "\n"; // the message names the file
        return false;
    }
    out.push_back(b);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Names and lines quoted from the input reach the terminal escaped.
    const TerminalSafeStream safeErrors(std::cerr);
    solver::SolveOptions options;
    std::string file;
    std::vector<int> wanted;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A fresh reader is made at i for each argument. Jobs and memory go through int copies
        // because whole() takes an int.
        OptionReader o{args, i};
        int jobs = options.jobs, memory = static_cast<int>(options.maxMemoryMB);
        // Any time above 0 seconds.
        if (o.number("--time-limit", options.timeLimitSeconds, std::numeric_limits<double>::min(),
                     1e9) ||
            o.whole("--jobs", jobs, 1, 64) || o.whole("--max-memory", memory, 1, 1 << 20)) {
            // The option matched but its value was missing or bad; the reader has already printed
            // why.
            if (!o.ok) return ExitUsage;
            options.jobs = jobs;
            options.maxMemoryMB = static_cast<std::size_t>(memory);
            // This moves past the value the reader consumed, so the loop's ++i reaches the next
            // argument.
            i = o.i;
        } else if (arg == "--optimal") {
            options.optimal = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return ExitSolved;
        } else if (!arg.empty() && arg[0] == '-' && file.empty()) {
            std::cerr << "quadrillo-solve: unknown option " << arg << "\n";
            usage();
            return ExitUsage;
        } else if (file.empty()) {
            file = arg;
        } else {
            long long n = 0;
            // This bounds only the syntax; each reader checks the numbers against what its file
            // holds.
            if (!parseInt(arg, n) || n < 0 || n > 100000) {
                std::cerr << "quadrillo-solve: a level is a number, not " << arg << "\n";
                return ExitUsage;
            }
            wanted.push_back(static_cast<int>(n));
        }
    }
    if (file.empty()) {
        usage();
        return ExitUsage;
    }

    std::vector<NumberedBoard> boards;
    // Names are compared upper-cased. The slot file is matched first so its .LEV name is not taken
    // for a level file, and any other extension, or none, is read as a level source.
    const std::string name = upper(std::filesystem::path(file).filename().string());
    const std::string ext = upper(std::filesystem::path(file).extension().string());
    bool read = false;
    if (name == EditorSlotsFileName)
        read = readRecordLevels(file, 0, EditorSlotCount - 1, wanted, boards);
    else if (ext == ".LEV")
        read = readRecordLevels(file, 1, LevelFileLevels, wanted, boards);
    else if (ext == NamedFileExtension)
        read = readNamedLevel(file, wanted, boards);
    else
        read = readSourceLevels(file, wanted, boards);
    // A read failure exits with the usage status; the reader has already printed the reason.
    if (!read) return ExitUsage;

    // Several levels are shared out over the jobs, one level to a job; a single level gets
    // every job for its own searches.
    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(options.jobs), boards.size());
    solver::SolveOptions each = options;
    if (workers > 1) each.jobs = 1;
    std::vector<solver::SolveResult> results(boards.size());
    std::vector<char> done(boards.size(), 0);
    // Each post-increment of the atomic hands a distinct index to one thread, so no level is
    // solved twice.
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    std::size_t printed = 0;
    bool allSolved = true;
    auto work = [&] {
        for (std::size_t i = next++; i < boards.size(); i = next++) {
            // Solving runs outside the lock; only the bookkeeping below is serialised.
            results[i] = solver::solveLevel(boards[i].board, each);
            // Lines come out in the order the levels were asked for, as soon as they can.
            std::lock_guard<std::mutex> lock(printing);
            done[i] = 1;
            // This prints the unbroken run of finished levels starting at `printed`. If level 2
            // finishes before 0 and 1, it waits, and whichever thread fills the last gap prints
            // all that are ready.
            while (printed < boards.size() && done[printed]) {
                const solver::SolveResult& r = results[printed];
                // An Unknown result with a reason also gets a line on standard error, before its
                // result line.
                if (r.status == solver::SolveStatus::Unknown && !r.reason.empty())
                    std::cerr << "quadrillo-solve: level " << boards[printed].level << ": "
                              << r.reason << "\n";
                std::cout << solver::resultLine(boards[printed].level, results[printed]) << "\n"
                          << std::flush;
                // `allSolved` and `printed` change only under the lock, and `allSolved` is read
                // only after every thread has joined.
                if (results[printed].status != solver::SolveStatus::Solved) allSolved = false;
                ++printed;
            }
        }
    };
    if (workers <= 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < workers; ++t)
            threads.emplace_back(work);
        for (std::thread& t : threads)
            t.join();
    }
    return allSolved ? ExitSolved : ExitNotAllSolved;
}
