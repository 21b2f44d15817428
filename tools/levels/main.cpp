// quadrillo-levels: the level tools: compile, print and check a source, draw a contact sheet,
// report the ramp, generate candidate levels.
#include "core/BlockCodes.h"
#include "core/RuleTables.h"
#include "device/headless/Png.h"
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "files/RecordFile.h"
#include "files/TerminalText.h"
#include "files/WholeFile.h"
#include "tools/levels/Criteria.h"
#include "tools/levels/Design.h"
#include "tools/levels/Generate.h"
#include "tools/levels/Measures.h"
#include "tools/levels/Report.h"
#include "tools/levels/Rooms.h"
#include "tools/levels/Sheet.h"
#include "tools/levels/Trim.h"
#include "tools/options/OptionReader.h"
#include "tools/options/OutputFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace quadrillo;

namespace {

// Status 1 is for input that fails to load, check, prove or write. Status 2 is for a command line
// or path refused before any work, and readText and loadLevelFile also leave with it directly
// through std::exit.
constexpr int ExitOk = 0;
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;

// Printed to standard error, so it never mixes with the levels, reports or pairs that other
// commands write to standard output.
void usage() {
    std::cerr
        << "usage: quadrillo-levels compile SOURCE OUT.LEV   build a level file from a level "
           "source\n"
           "       quadrillo-levels print LEVELFILE [N]      print level N (or every level) "
           "as source\n"
           "       quadrillo-levels check SOURCE             parse a source and report each "
           "level\n"
           "       quadrillo-levels sheet FILE OUT.png [--edition 16|4] [--half] [--per-row N]\n"
           "                                                 draw every level of a source or "
           "level file\n"
           "       quadrillo-levels report FILE [--time-limit S] [--jobs N] [--max-memory MB]\n"
           "           [--stored] [--no-measures] [--criteria] [--details] [--machine]\n"
           "                                                 prove every level best, measure it "
           "and show the ramp\n"
           "       quadrillo-levels generate (ROOMS.txt | --rooms N [--open-edges]) OUT.txt\n"
           "           [--seed N] [--tries N] [--keep N] [--targets N] [--target-kinds abc*]\n"
           "           [--any-kinds 123?] [--pulls N] [--time-limit S]\n"
           "           [--min-floor N] [--max-floor N]       candidate levels, proven and "
           "ranked\n"
           "       quadrillo-levels design (ROOMS.txt | --rooms N [--open-edges]) OUT.txt\n"
           "           [--seed N] [--tries N] [--keep N] [--targets N] [--target-kinds abc*]\n"
           "           [--any-kinds 123?] [--pulls N] [--time-limit S] [--min-slack N]\n"
           "           [--min-pushes N] [--max-pushes N] [--greedy-fails] [--climb N]\n"
           "                                                 levels designed in drawn rooms\n"
           "       quadrillo-levels trim SOURCE OUT.txt [--time-limit S] [--jobs N] [--keep-any]\n"
           "                                                 wall up floor no solution needs\n"
           "       quadrillo-levels pairs FILE...            every two rooms (over all the files) "
           "whose walls\n"
           "                                                 differ in no more than the figure\n"
           "       quadrillo-levels thresholds                the set's figures as NAME=VALUE\n"
           "       quadrillo-levels measure FILE [--time-limit S] [--jobs N] [--stored] "
           "[--details]\n"
           "           [--legend]                            every measure, one line of named "
           "fields per level\n";
}

// A level source is read bounded; a pipe, a device or a huge file ends the tool at once with
// status 2, as a bad argument does.
bool readText(const std::string& path, std::string& text) {
    std::string error;
    const TextRead read = readLevelSourceFile(path, text, error);
    if (read != TextRead::Ok) std::cerr << error << "\n";
    // A refused source ends the process here without returning. Any other failure returns false
    // after the message, and callers report that as status 1.
    if (read == TextRead::Refused) std::exit(ExitUsage);
    return read == TextRead::Ok;
}

// Refuses (status 2) an output that is a link, a folder, a pipe or a device, before any work.
bool refuseOddTarget(const std::string& out) {
    std::string error;
    // True means refuse: the message is printed and the caller leaves with status 2. The commands
    // that write a file call this before loading input, so a bad output path costs no work.
    if (isReplaceableTarget(out, error)) return false;
    std::cerr << error << "\n";
    return true;
}

bool loadSource(const std::string& path, std::vector<SourceLevel>& levels) {
    std::string text;
    if (!readText(path, text)) return false;
    SourceError error;
    if (!parseLevelSource(text, levels, error)) {
        // A positive line number points at the source line of the fault; otherwise only the path
        // prefixes the message.
        if (error.line > 0)
            std::cerr << path << ":" << error.line << ": " << error.message << "\n";
        else
            std::cerr << path << ": " << error.message << "\n";
        return false;
    }
    return true;
}

struct LevelSummary {
    // Tallies from summarise: start cells, block cells, blocks already correct, and target cells.
    int starts = 0, blocks = 0, correct = 0, targets = 0;
};

LevelSummary summarise(const Board& b) {
    LevelSummary s;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if (code == Start) ++s.starts;
            if (isBlock(code)) ++s.blocks;
            if (isCorrectBlock(code)) ++s.correct;
            // The tests are not exclusive, so one cell may add to more than one tally.
            if ((code >= 4 && code <= 19) || (code >= Target1 && code <= TargetAny)) ++s.targets;
        }
    return s;
}

// A built-in level must have exactly one start cell, or the game cannot begin it sensibly.
bool checkStarts(const std::string& path, const std::vector<SourceLevel>& levels) {
    // Every level is checked, not just until the first fault, so one run lists each level with
    // zero or several '@' cells.
    bool ok = true;
    for (const SourceLevel& level : levels) {
        const int starts = summarise(level.board).starts;
        if (starts != 1) {
            std::cerr << path << ":" << level.line << ": level " << level.number << " has "
                      << starts << " start cells ('@'); it needs exactly one\n";
            ok = false;
        }
    }
    return ok;
}

int compile(const std::string& src, const std::string& out) {
    // The target is vetted before the source is read, and the build stops with status 1 if any
    // level lacks exactly one start.
    if (refuseOddTarget(out)) return ExitUsage;
    std::vector<SourceLevel> levels;
    if (!loadSource(src, levels) || !checkStarts(src, levels)) return ExitError;

    // Level 0's place is never read by the game: it holds plain floor.
    std::vector<Record> records;
    Board floor;
    // One blank Board supplies level 0's columns, so the first source level's records start after
    // those ColumnsPerBlock records.
    for (int c = 1; c <= ColumnsPerBlock; ++c)
        records.push_back(encodeColumn(floor, c, LevelFileOffset));
    // Levels are written in source order, ColumnsPerBlock records each, so a level's place in the
    // file follows its position in the source rather than its number.
    for (const SourceLevel& level : levels)
        for (int c = 1; c <= ColumnsPerBlock; ++c)
            records.push_back(encodeColumn(level.board, c, LevelFileOffset));

    // Replaced whole, as the game saves, so a failed build never leaves half a file.
    std::string bytes;
    for (const Record& record : records)
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    std::string error;
    if (!replaceFile(out, bytes, error)) {
        std::cerr << error << "\n";
        return ExitError;
    }
    return ExitOk;
}

bool parseLevelNumber(const std::string& s, int& n) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole string must be a number from 1 to LevelFileLevels. from_chars skips no spaces and
    // takes no '+', so '5' passes while ' 5', '+5', '5x' and '0' fail.
    return ec == std::errc{} && end == s.data() + s.size() && n >= 1 && n <= LevelFileLevels;
}

// The levels a level file holds in full; `first`..`last` limits them (0 = no limit).
bool loadLevelFile(const std::string& path, std::vector<SourceLevel>& levels, int only = 0) {
    RecordFile file;
    // The open failure is reported first. The status check below then decides between returning
    // false, which gives status 1, and leaving with status 2.
    if (file.open(path, RecordFile::OpenMode::ReadOnly) != IoStatus::Ok) {
        std::cerr << path << ": " << file.lastError() << "\n";
        // What is no file at all (a pipe, a device, a folder) is refused as a bad argument is.
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            std::exit(ExitUsage);
        return false;
    }
    std::error_code ec;
    // The size decides how many levels are complete; a size error returns false before any record
    // is read.
    const auto sizeBytes = static_cast<long long>(std::filesystem::file_size(path, ec));
    if (ec) {
        std::cerr << path << ": " << ec.message() << "\n";
        return false;
    }
    // A level is in the file when its last record is there in full.
    int complete = 0;
    // Counts levels from 1 while the position blockRecord gives for the level's last column, times
    // RecordSize, is within the file. It stops at LevelFileLevels or at the first level that
    // fails, so a truncated file yields levels 1 to complete.
    while (complete < LevelFileLevels &&
           static_cast<long long>(blockRecord(complete + 1, ColumnsPerBlock)) * RecordSize <=
               sizeBytes)
        ++complete;
    // A requested level beyond the complete ones is an error naming the range the file holds. With
    // only zero, complete may be 0 and the loop below reads nothing.
    if (only > complete) {
        std::cerr << path << ": level " << only << " is not in the file (it holds "
                  << (complete == 0 ? std::string("no complete level")
                                    : "levels 1-" + std::to_string(complete))
                  << ")\n";
        return false;
    }
    // With only set, first and last are both that level, so exactly one is read; otherwise levels
    // 1 to complete are read.
    const int first = only ? only : 1;
    const int last = only ? only : complete;
    for (int n = first; n <= last; ++n) {
        SourceLevel level;
        level.number = n;
        for (int c = 1; c <= ColumnsPerBlock; ++c) {
            Record r{};
            // Any failed record read returns false. Levels already pushed stay in the vector, but
            // every caller stops on false.
            if (file.read(blockRecord(n, c), r) != IoStatus::Ok) {
                std::cerr << path << ": " << file.lastError() << "\n";
                return false;
            }
            decodeColumn(r, c, LevelFileOffset, level.board);
        }
        levels.push_back(level);
    }
    return true;
}

bool isLevelFileName(const std::string& path) {
    // The extension must be exactly a dot and the three letters L, E, V in any case. 'x.lev' and
    // 'X.Lev' match, while 'x.level' or a name without an extension is read as a source.
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext.size() == 4 && (ext[1] == 'L' || ext[1] == 'l') &&
           (ext[2] == 'E' || ext[2] == 'e') && (ext[3] == 'V' || ext[3] == 'v');
}

// A level file (.LEV) or a level source, whichever the name says.
bool loadAny(const std::string& path, std::vector<SourceLevel>& levels) {
    return isLevelFileName(path) ? loadLevelFile(path, levels) : loadSource(path, levels);
}

int print(const std::string& path, const std::string* which) {
    int only = 0;
    // The level number is checked before the file is opened, so a bad number ends with status 2
    // whatever the path.
    if (which && !parseLevelNumber(*which, only)) {
        std::cerr << "'" << *which << "' is not a level number 1-" << LevelFileLevels << "\n";
        return ExitUsage;
    }
    std::vector<SourceLevel> levels;
    if (!loadLevelFile(path, levels, only)) return ExitError;
    std::string text;
    for (const SourceLevel& level : levels) {
        // Levels are joined by one blank line and held in memory, so a printLevel failure part way
        // writes nothing to standard output.
        if (!text.empty()) text += "\n";
        SourceError error;
        if (!printLevel(level.number, level.board, text, error)) {
            std::cerr << path << ": " << error.message << "\n";
            return ExitError;
        }
    }
    std::cout << text;
    std::cout.flush();
    // The stream state after the flush catches a closed or full standard output as status 1.
    return std::cout ? ExitOk : ExitError;
}

int sheet(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        usage();
        return ExitUsage;
    }
    bool four = false, half = false;
    // Five boards to a row by default. Options start at args[3], after the input and output names.
    int perRow = 5;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--half") {
            half = true;
        } else if (args[i] == "--edition" && i + 1 < args.size() &&
                   (args[i + 1] == "16" || args[i + 1] == "4")) {
            four = args[++i] == "4";
        } else if (args[i] == "--per-row" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), perRow);
            // The check rejects on the parse error code and on the range, so '7x', '0' and '21'
            // all end with status 2.
            if (ec != std::errc{} || end != v.data() + v.size() || perRow < 1 || perRow > 20) {
                std::cerr << "'" << v << "' is not a number of boards per row 1-20\n";
                return ExitUsage;
            }
        } else {
            std::cerr << "unknown option '" << args[i] << "'\n";
            usage();
            return ExitUsage;
        }
    }
    // All options are checked before the output is vetted, and the output is vetted before the
    // input is loaded.
    if (refuseOddTarget(args[2])) return ExitUsage;
    std::vector<SourceLevel> levels;
    if (!loadAny(args[1], levels)) return ExitError;
    // An empty source, or a level file holding no complete level, gives no sheet and status 1.
    if (levels.empty()) {
        std::cerr << args[1] << ": holds no level\n";
        return ExitError;
    }
    const SheetImage picture = renderContactSheet(levels, four, perRow, half);
    std::string error;
    if (!writePngFile(args[2], picture.width, picture.height, picture.rgb, error)) {
        std::cerr << error << "\n";
        return ExitError;
    }
    return ExitOk;
}

int check(const std::string& src) {
    std::vector<SourceLevel> levels;
    if (!loadSource(src, levels)) return ExitError;
    // The summaries print for every level even when a start count is wrong; only the status
    // reports the failure.
    const bool ok = checkStarts(src, levels);
    for (const SourceLevel& level : levels) {
        const LevelSummary s = summarise(level.board);
        std::cout << "level " << level.number << ": blocks " << s.blocks << ", targets "
                  << s.targets << ", placed at the start " << s.correct << "\n";
    }
    return ok ? ExitOk : ExitError;
}

int report(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        usage();
        return ExitUsage;
    }
    ReportOptions options;
    for (std::size_t i = 2; i < args.size(); ++i) {
        // The reader starts at the current argument. When it matches a name that takes a value,
        // its i moves past the value, and that index is copied back below.
        OptionReader o{args, i};
        double time = options.timeLimitSeconds;
        const std::pair<const char*, bool*> flags[] = {{"--stored", &options.storedOnly},
                                                       {"--criteria", &options.criteria},
                                                       {"--details", &options.details},
                                                       {"--machine", &options.machine}};
        const auto flag = std::find_if(std::begin(flags), std::end(flags),
                                       [&](const auto& f) { return args[i] == f.first; });
        // Plain flags set their field and skip the numeric options; '--no-measures' is the one
        // flag that clears a field instead.
        if (flag != std::end(flags) || args[i] == "--no-measures") {
            if (flag != std::end(flags))
                *flag->second = true;
            else
                options.measures = false;
            continue;
        }
        int memory = static_cast<int>(options.maxMemoryMB);
        // Each reader call handles only its own name, and when none matches, the argument is
        // unknown. o.ok false means a matched value was bad, and the tool leaves with status 2.
        if (!o.number("--time-limit", time, 0.01, 3600) &&
            !o.whole("--jobs", options.jobs, 1, 64) &&
            !o.whole("--max-memory", memory, 16, 1 << 20)) {
            std::cerr << "unknown option '" << args[i] << "'\n";
            usage();
            return ExitUsage;
        }
        if (!o.ok) return ExitUsage;
        // time and memory began as the current values, so writing them back is harmless when the
        // other option matched. memory is read as an int from 16 to 1048576 MB and then widened.
        options.timeLimitSeconds = time;
        options.maxMemoryMB = static_cast<std::size_t>(memory);
        i = o.i;
    }
    // Checked after every option is read, so the order of --criteria and --no-measures on the line
    // does not matter.
    if (options.criteria && !options.measures) {
        std::cerr << "--criteria needs the measures: leave out --no-measures\n";
        return ExitUsage;
    }
    std::vector<SourceLevel> levels;
    if (!loadAny(args[1], levels)) return ExitError;
    return writeReport(levels, options, std::cout) ? ExitOk : ExitError;
}

// --open-edges, or a file name; false (with the usage) for an unknown option.
bool roomArgument(const std::string& arg, RoomOptions& rooms, std::vector<std::string>& files) {
    if (arg == "--open-edges") {
        rooms.openEdges = true;
    } else if (arg.rfind("--", 0) == 0) {
        std::cerr << "unknown option '" << arg << "'\n";
        usage();
        return false;
    } else {
        files.push_back(arg);
    }
    return true;
}

// The rooms that `command` works in: `count` random ones drawn from the seed (then `files` is
// the output alone), or those of the first of two files. An exit status, 0 when they are read.
int loadRooms(const char* command, int count, const RoomOptions& options, std::uint64_t seed,
              const std::vector<std::string>& files, std::vector<SourceLevel>& rooms) {
    // With --rooms, the only file is the output. Without it, the first file is the rooms source
    // and the second the output, so any other count is a usage error.
    if (files.size() != (count > 0 ? 1u : 2u)) {
        std::cerr << command
                  << " takes a rooms file and an output file, or --rooms N and an output file\n";
        usage();
        return ExitUsage;
    }
    if (refuseOddTarget(files.back())) return ExitUsage;
    // count is at least 1 when --rooms was given, so zero here means the rooms are read from the
    // file.
    if (count <= 0) return loadSource(files[0], rooms) ? ExitOk : ExitError;
    std::uint64_t rng = seed;
    // Draws stop after 1000 per room asked for, so strict RoomOptions can return fewer rooms than
    // count, still with status 0: --rooms 3 gives up after 3000 draws. Failed draws still advance
    // rng, and rooms are numbered 1, 2, 3 in the order they succeed.
    for (int n = 1, draws = 0; n <= count && draws < 1000 * count; ++draws) {
        SourceLevel room;
        if (!makeRoom(options, rng, room.board)) continue;
        room.number = n++;
        rooms.push_back(room);
    }
    return ExitOk;
}

int generate(const std::vector<std::string>& args) {
    GenerateOptions options;
    RoomOptions rooms;
    int roomCount = 0;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        OptionReader o{args, i};
        // The seed goes through a double and a cast, so a fractional value such as 12.7 is cut to
        // 12, while whole values up to 1e15 pass exactly.
        double seed = static_cast<double>(options.seed), time = options.timeLimitSeconds;
        // The alternatives short-circuit: the first reader call that recognises the argument
        // handles it. --min-floor and --max-floor set the room options rather than the
        // generator's.
        const bool known = o.number("--seed", seed, 0, 1e15) ||
                           o.whole("--rooms", roomCount, 1, 10000) ||
                           o.whole("--tries", options.tries, 1, 100000) ||
                           o.whole("--keep", options.keep, 1, 1000) ||
                           o.whole("--targets", options.targets, 1, 40) ||
                           o.whole("--pulls", options.pulls, 1, 100000) ||
                           o.number("--time-limit", time, 0.01, 3600) ||
                           o.whole("--min-floor", rooms.minFloor, 1, 384) ||
                           o.whole("--max-floor", rooms.maxFloor, 1, 384) ||
                           o.text("--target-kinds", options.targetKinds, "abc*") ||
                           o.text("--any-kinds", options.anyKinds, "123?");
        if (!o.ok) return ExitUsage;
        // Seed and time are stored on every recognised option; they began as the current values,
        // so an option that set neither leaves them unchanged.
        if (known) {
            options.seed = static_cast<std::uint64_t>(seed);
            options.timeLimitSeconds = time;
            i = o.i;
        } else if (!roomArgument(args[i], rooms, files)) {
            return ExitUsage;
        }
    }
    std::vector<SourceLevel> input;
    // The same seed draws the random rooms and drives generation. A nonzero status from loadRooms
    // is returned as the command's own.
    if (const int status = loadRooms("generate", roomCount, rooms, options.seed, files, input))
        return status;
    std::vector<Candidate> found = generateCandidates(
        input, options, [](const std::string& line) { std::cerr << line << "\n"; });
    // A source holds at most a hundred levels: beyond that only the best-scored are written.
    if (found.size() > static_cast<std::size_t>(LevelFileLevels)) {
        std::stable_sort(found.begin(), found.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        found.resize(static_cast<std::size_t>(LevelFileLevels));
        std::stable_sort(found.begin(), found.end(),
                         [](const Candidate& a, const Candidate& b) { return a.room < b.room; });
    }
    std::string text = "; Candidates from quadrillo-levels generate, seed " +
                       std::to_string(options.seed) + ": best first within each room.\n";
    int number = 0;
    for (const Candidate& c : found) {
        char note[160];
        std::snprintf(note, sizeof note,
                      "\n; room %d try %d: pushes %d moves %d changes %d nodes %llu score %.1f\n",
                      c.room, c.attempt, c.pushes, c.moves, c.blockChanges,
                      static_cast<unsigned long long>(c.nodes), c.score);
        text += note;
        SourceError error;
        // Levels are numbered from 1 upward in written order, apart from their room numbers, and
        // each is printed with its solution steps.
        if (!printLevel(++number, c.board, text, error, c.steps)) {
            std::cerr << error.message << "\n";
            return ExitError;
        }
    }
    // Replaced whole, as the game saves, so a failed write keeps the old file.
    const std::string out = files.back();
    std::string writeError;
    if (!replaceFile(out, text, writeError)) {
        std::cerr << writeError << "\n";
        return ExitError;
    }
    std::cerr << found.size() << " candidates written to " << out << "\n";
    return ExitOk;
}

int design(const std::vector<std::string>& args) {
    DesignOptions options;
    // Design's defaults for the scramble are set before parsing, so values on the command line
    // replace them.
    options.scramble.tries = 200;
    options.scramble.keep = 3;
    options.scramble.pulls = 120;
    options.scramble.timeLimitSeconds = 2;
    RoomOptions rooms;
    int roomCount = 0;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        OptionReader o{args, i};
        double seed = static_cast<double>(options.scramble.seed),
               time = options.scramble.timeLimitSeconds;
        const bool known = o.number("--seed", seed, 0, 1e15) ||
                           o.whole("--tries", options.scramble.tries, 1, 1000000) ||
                           o.whole("--keep", options.scramble.keep, 1, 1000) ||
                           o.whole("--pulls", options.scramble.pulls, 1, 100000) ||
                           o.number("--time-limit", time, 0.01, 3600) ||
                           o.whole("--min-slack", options.minSlack, 0, 1000) ||
                           o.whole("--min-pushes", options.minPushes, 0, 1000) ||
                           o.whole("--max-pushes", options.maxPushes, 1, 10000) ||
                           o.whole("--rooms", roomCount, 1, 10000) ||
                           o.whole("--climb", options.climb, 0, 100000) ||
                           o.whole("--targets", options.scramble.targets, 1, 40) ||
                           o.whole("--min-floor", rooms.minFloor, 1, 384) ||
                           o.whole("--max-floor", rooms.maxFloor, 1, 384) ||
                           o.text("--target-kinds", options.scramble.targetKinds, "abc*") ||
                           o.text("--any-kinds", options.scramble.anyKinds, "123?");
        if (!o.ok) return ExitUsage;
        if (known) {
            options.scramble.seed = static_cast<std::uint64_t>(seed);
            options.scramble.timeLimitSeconds = time;
            i = o.i;
        } else if (args[i] == "--greedy-fails") {
            // --greedy-fails is tested only when no reader call recognised the argument; other
            // names go to roomArgument.
            options.needGreedyFail = true;
        } else if (!roomArgument(args[i], rooms, files)) {
            return ExitUsage;
        }
    }
    std::vector<SourceLevel> input;
    if (const int status =
            loadRooms("design", roomCount, rooms, options.scramble.seed, files, input))
        return status;
    std::vector<Design> found =
        designLevels(input, options, [](const std::string& line) { std::cerr << line << "\n"; });
    // Unlike generate, there is no re-sort: the first LevelFileLevels designs are kept in the
    // order designLevels returned them.
    if (found.size() > static_cast<std::size_t>(LevelFileLevels))
        found.resize(static_cast<std::size_t>(LevelFileLevels));
    std::string text = "; Designs from quadrillo-levels design, seed " +
                       std::to_string(options.scramble.seed) + ": best first within each room.\n";
    int number = 0;
    for (const Design& d : found) {
        char note[200];
        std::snprintf(note, sizeof note,
                      "\n; room %d try %d pulls %d: pushes %d slack %d changes %d greedy %s "
                      "reach %d touched %d nodes %llu score %.1f\n",
                      d.room, d.attempt, d.pulls, d.m.pushes, d.m.slack, d.m.blockChanges,
                      d.m.greedySolves ? "solves" : "fails", d.m.reachable, d.m.touched,
                      static_cast<unsigned long long>(d.m.nodes), d.score);
        text += note;
        SourceError error;
        if (!printLevel(++number, d.board, text, error, d.m.steps)) {
            std::cerr << error.message << "\n";
            return ExitError;
        }
    }
    std::string writeError;
    if (!replaceFile(files.back(), text, writeError)) {
        std::cerr << writeError << "\n";
        return ExitError;
    }
    std::cerr << found.size() << " designs written to " << files.back() << "\n";
    return ExitOk;
}

// Reads --time-limit and --jobs, the flags named, and file names: ExitOk when every argument
// was understood, else the status to leave with (the usage said).
int readCommonOptions(const std::vector<std::string>& args, double& time, int& jobs,
                      std::initializer_list<std::pair<const char*, bool*>> flags,
                      std::vector<std::string>& files) {
    // Arguments are read from args[1] on, skipping the command name, and file names may come
    // before, between or after options.
    for (std::size_t i = 1; i < args.size(); ++i) {
        OptionReader o{args, i};
        if (o.number("--time-limit", time, 0.01, 3600) || o.whole("--jobs", jobs, 1, 64)) {
            if (!o.ok) return ExitUsage;
            i = o.i;
            continue;
        }
        const auto flag = std::find_if(flags.begin(), flags.end(),
                                       [&](const auto& f) { return args[i] == f.first; });
        if (flag != flags.end()) {
            *flag->second = true;
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "unknown option '" << args[i] << "'\n";
            usage();
            return ExitUsage;
        } else {
            files.push_back(args[i]);
        }
    }
    // ExitOk is 0, so a caller's `if (const int status = ...)` goes on only when every argument
    // was understood.
    return ExitOk;
}

// Each level of a source trimmed (tools/levels/Trim.h) and written with its notes and its new
// proven solution; what was cut goes to standard error.
int trim(const std::vector<std::string>& args) {
    TrimOptions options;
    int jobs = 1;
    bool keepAny = false;
    std::vector<std::string> files;
    if (const int status = readCommonOptions(args, options.timeLimitSeconds, jobs,
                                             {{"--keep-any", &keepAny}}, files))
        return status;
    // --keep-any turns off the binding check, so a trim is kept even when it weakens a kind.
    options.keepBinding = !keepAny;
    if (files.size() != 2) {
        usage();
        return ExitUsage;
    }
    if (refuseOddTarget(files[1])) return ExitUsage;
    std::vector<SourceLevel> levels;
    if (!loadSource(files[0], levels)) return ExitError;
    std::vector<TrimResult> trimmed(levels.size());
    // Work is shared through one atomic counter: each thread, the main one included, takes the
    // next unclaimed index until all are taken. So jobs counts the threads in all, and each result
    // slot is written by just one thread.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < levels.size(); i = next++)
            trimmed[i] = trimLevel(levels[i].board, options);
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j)
        workers.emplace_back(work);
    work();
    // Results are read only after every worker is joined, and they are written in source order
    // whichever thread finished first.
    for (std::thread& t : workers)
        t.join();

    std::string text = "; Trimmed by quadrillo-levels trim: floor no proven solution needs walled "
                       "up.\n";
    bool ok = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TrimResult& t = trimmed[i];
        const SourceLevel& level = levels[i];
        // Three outcomes are reported per level: not proven (the board and stored solution are
        // kept), kept because a trim weakened a kind (the original board with its proven steps),
        // or the count of cells cut, which may be 0.
        if (!t.proven)
            std::cerr << "level " << level.number << ": not proven, left as it was\n";
        else if (t.kept)
            std::cerr << "level " << level.number << ": left as it was, a trim weakens "
                      << t.weakened << "\n";
        else
            std::cerr << "level " << level.number << ": " << t.cut << " cells walled up, "
                      << t.pushes << " pushes\n";
        // Any unproven level makes the status 1, yet the file is still written with every level.
        ok = ok && t.proven;
        text += "\n";
        for (const std::string& note : level.notes)
            text += "; " + note + "\n";
        SourceError error;
        // A proven level carries its proven steps, which follow the board written; an unproven one
        // keeps the solution from the source.
        if (!printLevel(level.number, t.board, text, error,
                        t.proven ? std::string_view(t.steps) : std::string_view(level.solution))) {
            std::cerr << error.message << "\n";
            return ExitError;
        }
    }
    std::string writeError;
    if (!replaceFile(files[1], text, writeError)) {
        std::cerr << writeError << "\n";
        return ExitError;
    }
    return ok ? ExitOk : ExitError;
}

// Every two levels, over all the files given, whose walls differ in no more than the set allows:
// one line "file=F level=N other=G:M walls=D" per pair.
int pairs(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        usage();
        return ExitUsage;
    }
    // names and boards grow together, so a pair's indices a and b name the same level in both.
    std::vector<std::pair<std::string, int>> names;
    std::vector<Board> boards;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::vector<SourceLevel> levels;
        // Every file is loaded before any pair is printed; one load failure ends with status 1 and
        // no output.
        if (!loadAny(args[i], levels)) return ExitError;
        for (const SourceLevel& level : levels) {
            names.push_back({args[i], level.number});
            boards.push_back(level.board);
        }
    }
    // criteria::WallsApart is the largest wall difference a reported pair may have, and each pair
    // prints with its distance.
    for (const ClosePair& p : pairsWithin(boards, criteria::WallsApart))
        std::cout << "file=" << names[p.a].first << " level=" << names[p.a].second
                  << " other=" << names[p.b].first << ":" << names[p.b].second
                  << " walls=" << p.distance << "\n";
    return std::cout.flush() ? ExitOk : ExitError;
}

// The report's machine-readable lines alone: every measure of each level as named fields.
int measure(const std::vector<std::string>& args) {
    ReportOptions options;
    // Fixed settings: machine lines on and summary off; --legend writes the field legend before
    // the lines.
    options.machine = true;
    options.summary = false;
    bool legend = false;
    std::vector<std::string> files;
    if (const int status = readCommonOptions(args, options.timeLimitSeconds, options.jobs,
                                             {{"--stored", &options.storedOnly},
                                              {"--details", &options.details},
                                              {"--legend", &legend}},
                                             files))
        return status;
    if (files.size() != 1) {
        usage();
        return ExitUsage;
    }
    std::vector<SourceLevel> levels;
    if (!loadAny(files[0], levels)) return ExitError;
    if (legend) writeFieldLegend(std::cout);
    const bool ok = writeReport(levels, options, std::cout);
    std::cout.flush();
    return ok ? ExitOk : ExitError;
}

} // namespace

int main(int argc, char** argv) {
    // Names and lines quoted from the input reach the terminal escaped.
    const TerminalSafeStream safeErrors(std::cerr);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // compile, print and check need exact argument counts; any other count, an unknown command or
    // no command at all falls to the usage and status 2. The other commands take their arguments
    // whole and check them themselves.
    if (args.size() == 3 && args[0] == "compile") return compile(args[1], args[2]);
    if (args.size() == 2 && args[0] == "print") return print(args[1], nullptr);
    if (args.size() == 3 && args[0] == "print") return print(args[1], &args[2]);
    if (args.size() == 2 && args[0] == "check") return check(args[1]);
    if (!args.empty() && args[0] == "sheet") return sheet(args);
    if (!args.empty() && args[0] == "report") return report(args);
    if (!args.empty() && args[0] == "generate") return generate(args);
    if (!args.empty() && args[0] == "design") return design(args);
    if (!args.empty() && args[0] == "measure") return measure(args);
    if (!args.empty() && args[0] == "trim") return trim(args);
    if (!args.empty() && args[0] == "pairs") return pairs(args);
    // thresholds takes no further argument: any extra one falls through to the usage.
    if (args.size() == 1 && args[0] == "thresholds") {
        // The set's figures, for the scripts that choose and check levels.
        for (const criteria::NamedFigure& f : criteria::Figures)
            std::cout << f.name << "=" << f.value << "\n";
        // Each mechanic's least count is printed as levels.KIND=N after the named figures.
        for (const criteria::MechanicCount& m : criteria::MechanicCounts)
            std::cout << "levels." << m.kind << "=" << m.least << "\n";
        return std::cout.flush() ? ExitOk : ExitError;
    }
    usage();
    return ExitUsage;
}
