// The runner's script: one command per line, parsed before the game starts.
#pragma once

#include "device/Keys.h"

#include <istream>
#include <string>
#include <vector>

namespace quadrillo::harness {

struct Command {
    enum class Kind { Key, Wait, Shot, Text, State, Tones, Disk, End } kind = Kind::End;
    KeyValue key;         // Key
    long count = 1;       // Key: how many times; Wait: milliseconds; Text: row; Disk: 1 full
    std::string argument; // Shot: file name
    int line = 0;         // where it stands in the script
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Parses a whole script. `type TEXT` becomes one Key command per character. Returns false
// with the first malformed line in `error`.
bool parseScript(std::istream& in, std::vector<Command>& out, ParseError& error);

// The key value of a key name of the script ("up", "shift-tab", "a", "7"...), or empty.
KeyValue keyForName(const std::string& name);

} // namespace quadrillo::harness
