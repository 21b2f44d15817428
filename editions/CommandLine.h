// What the programs accept on their command line and from the environment.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quadrillo {

struct CommandLine {
    enum class Action { Play, Help, Version, Usage };
    Action action = Action::Play;
    bool reduceFlashing = false;
    std::string badArgument; // for Usage: the argument that was not understood
};

// --reduce-flashing, --help, --version; anything else asks for the usage message. The variable
// QUADRILLO_REDUCE_FLASHING (its value passed as `reduceFlashingVariable`) set to anything but
// empty or 0 turns the calmer flashing on as the option does.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* reduceFlashingVariable);

// Whether the manual page was installed with the program: share/man/man6 beside its bin folder.
bool manualInstalledBeside(const std::filesystem::path& programDir);
// The last line of the --help text: where the keys are explained. `man quadrillo` only where
// the page was installed; a game run from its build tree points to the README (at `readme`
// when that file is there).
std::string keysHint(bool manualInstalled, const std::filesystem::path& readme);
// The --help text (also shown, after the bad argument, on standard error for a wrong one),
// with `keys`, a line from keysHint, and what the keys file at `keysFile` may hold.
std::string usageText(const char* programName, const std::string& keys,
                      const std::filesystem::path& keysFile = {});
// "quadrillo16 1.0.0".
std::string versionText(const char* programName);

class OwnKeys;

// Reads the player's keys file into `own`, if there is one (a missing file is no keys of one's
// own). Returns what the player should be told: a file that cannot be read, and every line
// that is left out, each with the file's name.
std::vector<std::string> readKeysFile(const std::filesystem::path& path, OwnKeys& own);

} // namespace quadrillo
