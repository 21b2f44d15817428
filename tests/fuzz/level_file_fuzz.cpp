// Fuzzes reading the level file: any bytes give boards, and each board that the source can show
// prints and parses back unchanged.
#include "files/LevelFile.h"
#include "files/LevelSource.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput(LevelFileName, data, size).string();
    // The levels the file holds, the one just beyond it, and the numbers no file reaches.
    const int held = static_cast<int>(size / (ColumnsPerBlock * RecordSize));
    for (int level : {-1, 0, held, held + 1, 100001}) {
        Board board;
        if (readLevel(board, level, path) != ReadResult::Ok) std::abort();
    }
    for (int level = 1; level <= held && level <= LevelFileLevels; ++level) {
        Board board;
        if (readLevel(board, level, path) != ReadResult::Ok) std::abort();
        std::string text;
        SourceError error;
        if (!printLevel(level, board, text, error)) continue;
        std::vector<SourceLevel> levels;
        // A lone level must be level 1 for the parser; print it under that number.
        text.clear();
        if (!printLevel(1, board, text, error)) std::abort();
        if (!parseLevelSource(text, levels, error) || levels.size() != 1 ||
            !(levels[0].board == board))
            std::abort();
    }
    return 0;
}
