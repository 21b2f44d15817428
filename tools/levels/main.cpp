// quadrillo-levels: compiles the level source into the level file, prints levels back, checks a
// source.
#include "core/BlockCodes.h"
#include "core/RuleTables.h"
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "files/RecordFile.h"
#include "files/WholeFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace quadrillo;

namespace {

constexpr int ExitOk = 0;
constexpr int ExitError = 1;
constexpr int ExitUsage = 2;

void usage() {
    std::cerr << "usage: quadrillo-levels compile SOURCE OUT.LEV   build a level file from a level "
                 "source\n"
                 "       quadrillo-levels print LEVELFILE [N]      print level N (or every level) "
                 "as source\n"
                 "       quadrillo-levels check SOURCE             parse a source and report each "
                 "level\n";
}

bool readText(const std::string& path, std::string& text) {
    // A level source is a few tens of kilobytes; a pipe or a folder is refused, never waited on.
    std::string error;
    bool truncated = false;
    if (!readRegularFile(path, text, error, 64u << 20, &truncated)) {
        std::cerr << error << "\n";
        return false;
    }
    if (truncated) {
        std::cerr << path << ": too large for a level source\n";
        return false;
    }
    return true;
}

bool loadSource(const std::string& path, std::vector<SourceLevel>& levels) {
    std::string text;
    if (!readText(path, text)) return false;
    SourceError error;
    if (!parseLevelSource(text, levels, error)) {
        if (error.line > 0)
            std::cerr << path << ":" << error.line << ": " << error.message << "\n";
        else
            std::cerr << path << ": " << error.message << "\n";
        return false;
    }
    return true;
}

struct LevelSummary {
    int starts = 0, blocks = 0, correct = 0, targets = 0;
};

LevelSummary summarise(const Board& b) {
    LevelSummary s;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = b.at(r, c);
            if (code == Start) ++s.starts;
            if (code >= 1 && code <= 20) ++s.blocks;
            if (code >= 4 && code <= 13) ++s.correct;
            if ((code >= 4 && code <= 19) || (code >= Target1 && code <= TargetAny)) ++s.targets;
        }
    return s;
}

// A built-in level must have exactly one start cell, or the game cannot begin it sensibly.
bool checkStarts(const std::string& path, const std::vector<SourceLevel>& levels) {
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
    std::vector<SourceLevel> levels;
    if (!loadSource(src, levels) || !checkStarts(src, levels)) return ExitError;

    // Level 0's place is never read by the game: it holds plain floor.
    std::vector<Record> records;
    Board floor;
    for (int c = 1; c <= ColumnsPerBlock; ++c)
        records.push_back(encodeColumn(floor, c, LevelFileOffset));
    for (const SourceLevel& level : levels)
        for (int c = 1; c <= ColumnsPerBlock; ++c)
            records.push_back(encodeColumn(level.board, c, LevelFileOffset));

    // Written beside the target and renamed over it, so a failed build never leaves half a file.
    const std::string temp = out + ".tmp";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    RecordFile file;
    IoStatus st = file.open(temp, RecordFile::OpenMode::ReadWriteCreate);
    if (st == IoStatus::Ok && !file.writable()) {
        std::cerr << temp << ": cannot be written\n";
        return ExitError;
    }
    if (st == IoStatus::Ok) st = file.writeRecords(1, records);
    if (st == IoStatus::Ok) st = file.flush();
    if (st == IoStatus::Ok) st = file.close();
    if (st != IoStatus::Ok) {
        std::cerr << temp << ": " << file.lastError() << "\n";
        std::filesystem::remove(temp, ec);
        return ExitError;
    }
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::cerr << out << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return ExitError;
    }
    return ExitOk;
}

bool parseLevelNumber(const std::string& s, int& n) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc{} && end == s.data() + s.size() && n >= 1 && n <= LevelFileLevels;
}

int print(const std::string& path, const std::string* which) {
    int only = 0;
    if (which && !parseLevelNumber(*which, only)) {
        std::cerr << "'" << *which << "' is not a level number 1-" << LevelFileLevels << "\n";
        return ExitUsage;
    }
    RecordFile file;
    if (file.open(path, RecordFile::OpenMode::ReadOnly) != IoStatus::Ok) {
        std::cerr << path << ": " << file.lastError() << "\n";
        return ExitError;
    }
    std::error_code ec;
    const auto sizeBytes = static_cast<long long>(std::filesystem::file_size(path, ec));
    if (ec) {
        std::cerr << path << ": " << ec.message() << "\n";
        return ExitError;
    }
    // A level is in the file when its last record is there in full.
    int complete = 0;
    while (complete < LevelFileLevels &&
           static_cast<long long>(blockRecord(complete + 1, ColumnsPerBlock)) * RecordSize <=
               sizeBytes)
        ++complete;

    const int first = which ? only : 1;
    const int last = which ? only : complete;
    if (which && only > complete) {
        std::cerr << path << ": level " << only << " is not in the file (it holds "
                  << (complete == 0 ? std::string("no complete level")
                                    : "levels 1-" + std::to_string(complete))
                  << ")\n";
        return ExitError;
    }
    std::string text;
    for (int n = first; n <= last; ++n) {
        Board board;
        for (int c = 1; c <= ColumnsPerBlock; ++c) {
            Record r{};
            if (file.read(blockRecord(n, c), r) != IoStatus::Ok) {
                std::cerr << path << ": " << file.lastError() << "\n";
                return ExitError;
            }
            decodeColumn(r, c, LevelFileOffset, board);
        }
        if (n != first) text += "\n";
        SourceError error;
        if (!printLevel(n, board, text, error)) {
            std::cerr << path << ": " << error.message << "\n";
            return ExitError;
        }
    }
    std::cout << text;
    std::cout.flush();
    return std::cout ? ExitOk : ExitError;
}

int check(const std::string& src) {
    std::vector<SourceLevel> levels;
    if (!loadSource(src, levels)) return ExitError;
    const bool ok = checkStarts(src, levels);
    for (const SourceLevel& level : levels) {
        const LevelSummary s = summarise(level.board);
        std::cout << "level " << level.number << ": blocks " << s.blocks << ", targets "
                  << s.targets << ", placed at the start " << s.correct << "\n";
    }
    return ok ? ExitOk : ExitError;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "compile") return compile(args[1], args[2]);
    if (args.size() == 2 && args[0] == "print") return print(args[1], nullptr);
    if (args.size() == 3 && args[0] == "print") return print(args[1], &args[2]);
    if (args.size() == 2 && args[0] == "check") return check(args[1]);
    usage();
    return ExitUsage;
}
