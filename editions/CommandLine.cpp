// What the programs accept on their command line and from the environment.
#include "editions/CommandLine.h"

#include "files/WholeFile.h"
#include "game/Actions.h"

#include <system_error>

namespace fs = std::filesystem;

namespace quadrillo {

// Arguments are read in order and the first one that decides ends the scan: {"--reduce-flashing",
// "--bogus", "--help"} gives Usage with badArgument "--bogus", because the scan stops before
// --help is reached. An empty argument list gives Play. Nothing here can turn the calmer flashing
// off once the variable has turned it on.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* reduceFlashingVariable) {
    CommandLine line;
    const std::string variable = reduceFlashingVariable ? reduceFlashingVariable : "";
    // A null variable counts as empty, so it is off; "0" is off; "1", "yes" or even "00" turn it
    // on.
    line.reduceFlashing = !variable.empty() && variable != "0";
    for (const std::string& a : arguments) {
        if (a == "--help" || a == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (a == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (a == "--reduce-flashing") {
            line.reduceFlashing = true;
            continue;
        }
        line.action = CommandLine::Action::Usage;
        line.badArgument = a;
        return line;
    }
    return line;
}

// For a program in /usr/bin this looks in /usr/share/man/man6 for the page, plain or gzipped.
bool manualInstalledBeside(const fs::path& programDir) {
    if (programDir.empty()) return false;
    const fs::path man6 = programDir.parent_path() / "share" / "man" / "man6";
    // The non-throwing overload reports false when the check itself fails, so an unreadable folder
    // counts as no manual.
    std::error_code ec;
    return fs::is_regular_file(man6 / "quadrillo.6", ec) ||
           fs::is_regular_file(man6 / "quadrillo.6.gz", ec);
}

// The manual comes first; the README is named by its path only when that path is an existing
// regular file; otherwise the generic source-tree hint is given.
std::string keysHint(bool manualInstalled, const fs::path& readme) {
    if (manualInstalled) return "The keys are in the manual: man quadrillo\n";
    std::error_code ec;
    if (!readme.empty() && fs::is_regular_file(readme, ec))
        return "The keys are in the README: " + readme.string() + "\n";
    return "The keys are in README.md, at the top of the game's source tree.\n";
}

// Only the exact name "quadrillo4" is called the four-colour edition; any other name is described
// as the 16-colour one. An empty `keysFile` prints the XDG placeholder path in its place.
std::string usageText(const char* programName, const std::string& keys,
                      const std::filesystem::path& keysFile) {
    const std::string p = programName;
    return "usage: " + p + " [--reduce-flashing]\n" + "       " + p +
           " --help | --version\n"
           "\n"
           "QUADRILLO, the block-pushing puzzle game (" +
           (p == "quadrillo4" ? "four-colour" : "16-colour") +
           " edition).\n"
           "\n"
           "  --reduce-flashing  calmer colours: the menu cycles only its frame lights and each\n"
           "                     flash of a solved level becomes one soft change (also\n"
           "                     QUADRILLO_REDUCE_FLASHING=1)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "The game keeps its files in $XDG_DATA_HOME/quadrillo (~/.local/share/quadrillo),\n"
           "or in QUADRILLO_DATA_DIR when that is set.\n" +
           keys + "\nKeys of your own go in the keys file, " +
           (keysFile.empty() ? std::string("$XDG_CONFIG_HOME/quadrillo/keys") : keysFile.string()) +
           ".\n" + ownKeysHelp();
}

std::string versionText(const char* programName) {
    return std::string(programName) + " " + QUADRILLO_VERSION + "\n";
}

// A missing file, or an empty path, returns no messages and leaves `own` untouched; so does a file
// that cannot be read, apart from its one message, because readOwnKeys is then never called.
std::vector<std::string> readKeysFile(const fs::path& path, OwnKeys& own) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return {};
    // 64 KiB, that is 65536 bytes: a longer file is still parsed, up to that length, and the
    // player is told about the cut.
    constexpr std::size_t Limit = 64 * 1024;
    std::string text, error;
    bool truncated = false;
    if (!readRegularFile(path, text, error, Limit, &truncated))
        return {"the keys file cannot be read (" + error + "); playing with the usual keys"};
    std::vector<std::string> messages;
    if (truncated)
        messages.push_back("keys file " + path.string() + ": only its first " +
                           std::to_string(Limit) + " bytes are read");
    for (const std::string& line : readOwnKeys(text, own))
        messages.push_back("keys file " + path.string() + ", " + line + " (the line is left out)");
    return messages;
}

} // namespace quadrillo
