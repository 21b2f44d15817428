// Fuzzes the level source: any text parses or is refused with a reason, and what parses prints
// and parses back to the same levels.
#include "files/LevelSource.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<SourceLevel> levels;
    SourceError error;
    if (!parseLevelSource(fuzz::asText(data, size), levels, error)) {
        if (error.message.empty()) std::abort();
        return 0;
    }
    std::string printed;
    for (const SourceLevel& level : levels)
        if (!printLevel(level.number, level.board, printed, error)) std::abort();
    std::vector<SourceLevel> again;
    if (!parseLevelSource(printed, again, error) || again.size() != levels.size()) std::abort();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (again[i].number != levels[i].number || !(again[i].board == levels[i].board))
            std::abort();
    return 0;
}
