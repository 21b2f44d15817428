// Fuzzes the headless runner's script parser: any text parses or names its bad line.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/harness/Script.h"

#include <cstdlib>
#include <sstream>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(fuzz::asText(data, size))};
    std::vector<harness::Command> commands;
    harness::ParseError error;
    if (!harness::parseScript(in, commands, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    for (const harness::Command& c : commands)
        if (c.kind == harness::Command::Kind::Key && (c.key.empty() || c.count < 1)) std::abort();
    return 0;
}
