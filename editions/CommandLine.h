// What the programs accept on their command line and from the environment.
#pragma once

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

// The --help text (also shown, after the bad argument, on standard error for a wrong one).
std::string usageText(const char* programName);
// "quadrillo16 1.0.0".
std::string versionText(const char* programName);

} // namespace quadrillo
