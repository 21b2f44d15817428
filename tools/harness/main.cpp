// quadrillo-harness: runs either edition on the headless back end, driven by a script of keys
// and checkpoints, the way a player at the keyboard would.
#include "device/Font.h"
#include "device/headless/HeadlessPlatform.h"
#include "device/headless/Png.h"
#include "editions/Editions.h"
#include "editions/Screens.h"
#include "files/DataFolder.h"
#include "files/WholeFile.h"
#include "tools/harness/Readback.h"
#include "tools/harness/Script.h"
#include "tools/options/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <streambuf>

namespace fs = std::filesystem;
using namespace quadrillo;
using namespace quadrillo::harness;

namespace {

// Thrown from inside the game's key poll to stop the game at `end` or the end of the script.
struct StopRun {};

// `disk full`: every save from then on fails to write, as on a disk with no room left.
int diskFull(ReplaceStep step) {
    return step == ReplaceStep::Write ? ENOSPC : 0;
}

// Swallows what the game itself writes to standard output: the runner reports it instead.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
};

int usage() {
    std::cerr << "usage: quadrillo-harness [--edition 16|4] [--dir DIR] [--no-data] SCRIPT\n"
                 "  SCRIPT is a file of commands, or - for standard input\n"
                 "  DIR (default: here) gets the shipped data files as the game fills a player's\n"
                 "  data folder, unless --no-data is given\n";
    return 2;
}

class Runner {
  public:
    Runner(HeadlessPlatform& platform, Game& game, std::vector<Command> commands, fs::path home,
           std::ostream& out)
        : platform_(platform), game_(game), commands_(std::move(commands)), home_(std::move(home)),
          out_(out) {}

    // Called by the back end whenever the game finds no key waiting.
    void idle() {
        if (waitUntil_ >= 0) {
            if (platform_.nowMicros() < waitUntil_) return;
            waitUntil_ = -1;
        }
        // A key is made available only once the game has been seen waiting for one.
        if (platform_.emptyPollsSinceKey() < 2) return;
        while (next_ < commands_.size()) {
            Command& c = commands_[next_];
            switch (c.kind) {
            case Command::Kind::Key:
                platform_.typeKey(c.key);
                if (--c.count == 0) ++next_;
                return;
            case Command::Kind::Wait:
                ++next_;
                waitUntil_ = platform_.nowMicros() + c.count * 1000;
                return;
            case Command::Kind::Shot:
                shot(c);
                break;
            case Command::Kind::Text:
                out_ << readTextRow(game_.screen, static_cast<int>(c.count)) << '\n';
                break;
            case Command::Kind::State:
                printState(out_, game_);
                break;
            case Command::Kind::Tones:
                if (const std::size_t dropped = platform_.tonePlayer().droppedFinished())
                    out_ << "# " << dropped << " earlier tones were not kept\n";
                for (const ToneEntry& t : platform_.takeFinishedTones())
                    out_ << t.frequency << ' ' << std::fixed << std::setprecision(3)
                         << t.seconds * 1000.0 << '\n';
                break;
            case Command::Kind::Disk:
                diskFull_ = c.count != 0;
                setReplaceFault(diskFull_ ? diskFull : nullptr);
                break;
            case Command::Kind::End:
                throw StopRun{};
            }
            ++next_;
        }
        throw StopRun{};
    }

  private:
    void shot(const Command& c) {
        fs::path file =
            fs::path(c.argument).is_absolute() ? fs::path(c.argument) : home_ / c.argument;
        std::string error;
        // The full disk is the game's: the runner's own pictures are still written.
        setReplaceFault(nullptr);
        if (!writePngFile(file, ScreenWidth, ScreenHeight, shownPicture(game_.screen), error))
            std::cerr << "quadrillo-harness: line " << c.line << ": " << error << '\n';
        if (diskFull_) setReplaceFault(diskFull);
    }

    HeadlessPlatform& platform_;
    Game& game_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::int64_t waitUntil_ = -1;
    bool diskFull_ = false; // `disk full` is in force
    fs::path home_;
    std::ostream& out_;
};

} // namespace

int main(int argc, char** argv) {
    const Edition* edition = &edition16();
    std::string dir = ".";
    bool withData = true;
    std::string scriptName;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--edition" && i + 1 < argc) {
            std::string e = argv[++i];
            if (e == "16")
                edition = &edition16();
            else if (e == "4")
                edition = &edition4();
            else
                return usage();
        } else if (a == "--no-data") {
            withData = false;
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (scriptName.empty() && (a == "-" || a.empty() || a[0] != '-')) {
            scriptName = a;
        } else {
            return usage();
        }
    }
    if (scriptName.empty()) return usage();

    std::vector<Command> commands;
    ParseError error;
    {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (scriptName != "-") {
            file.open(scriptName);
            if (!file) {
                std::cerr << "quadrillo-harness: cannot read " << scriptName << '\n';
                return 2;
            }
            in = &file;
        }
        if (!parseScript(*in, commands, error)) {
            std::cerr << "quadrillo-harness: " << (scriptName == "-" ? "script" : scriptName)
                      << ": line " << error.line << ": " << error.message << '\n';
            return 2;
        }
    }

    // Where the runner was started: a shot's relative name is taken from there.
    std::error_code ec;
    const fs::path home = fs::current_path(ec);
    if (ec) {
        std::cerr << "quadrillo-harness: the folder it was started in cannot be found ("
                  << ec.message() << "); start it from a folder that exists\n";
        return 2;
    }
    if (withData) {
        // DIR is filled as the game fills a player's data folder, from the build's data folder.
        const DataFolderReport report =
            prepareDataFolder(findShippedFolder(runningProgramFolder()), dir);
        if (!report.message.empty()) std::cerr << "quadrillo-harness: " << report.message << '\n';
    }
    fs::current_path(dir, ec);
    if (ec) {
        std::cerr << "quadrillo-harness: cannot enter " << dir << ": " << ec.message() << '\n';
        return 2;
    }

    // The runner's own output goes where standard output went; the game's goes nowhere.
    NullBuffer null;
    std::ostream out(std::cout.rdbuf());
    // Puts standard output back before `null` goes away, however the run ends.
    struct Restore {
        std::streambuf* saved;
        ~Restore() { std::cout.rdbuf(saved); }
    } restore{std::cout.rdbuf(&null)};

    Font font = Font::loadDefault();
    HeadlessPlatform platform(font);
    Game game(platform, *edition);
    Runner runner(platform, game, std::move(commands), home, out);
    platform.setIdleHook([&runner] { runner.idle(); });

    int status = 0;
    try {
        status = runGame(game);
    } catch (const StopRun&) {
        out.flush();
        return 0;
    }
    for (const std::string& line : game.screen.textModeLines())
        out << line << '\n';
    out << "exit " << status << '\n';
    out.flush();
    return status;
}
