// The readable level source: one 16 x 24 block of characters per level, one character per code.
#pragma once

#include "core/Board.h"
#include "files/WholeFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

struct SourceLevel {
    int number = 0; // 1-100
    int line = 0;   // the line of its "level N" header
    Board board;
    // The steps of its best solution, one of u d l r per step the player takes; empty when the
    // source gives none.
    std::string solution;
    int solutionLine = 0; // the line of its "solution" line, 0 when there is none
    // The comment lines directly above its "level N" header (no blank line between), without
    // their ';' and the blanks after it, top first: the level's notes ("idea: ...").
    std::vector<std::string> notes;
};

// The value of a note "NAME: VALUE" among a level's notes (the first such, trimmed), or empty.
std::string levelNote(const SourceLevel& level, std::string_view name);

struct SourceError {
    int line = 0; // 0 when the error belongs to no line
    std::string message;
};

// The character that stands for a code in the source, or '\0' for a code it cannot show.
char codeChar(BlockCode code);
// The code a source character stands for; false for a character outside the legend.
bool charCode(char ch, BlockCode& code);

// Bounds for reading a source file: the hundred levels of data/levels.txt with their solutions
// and comments are about 52 KB in 2 100 lines, a file of generated candidates a few times that.
inline constexpr std::size_t LevelSourceMaxBytes = 4u << 20;
inline constexpr std::size_t LevelSourceMaxLines = 100'000;

// Reads a level source for a tool: a regular file within the bounds above (readBoundedText), so a
// pipe, a device or a huge file is refused at once with the reason in `error`.
TextRead readLevelSourceFile(const std::string& path, std::string& text, std::string& error);

// Parses a whole source text. Levels must run 1, 2, 3 ... without gaps. On failure returns
// false and says where and why in `error`.
bool parseLevelSource(std::string_view text, std::vector<SourceLevel>& levels, SourceError& error);

// One level as source text: its header and 16 rows, then "solution STEPS" when `solution` is not
// empty, each line ending in '\n'. Returns false (and leaves `out` alone) when a cell holds a code
// the source cannot show or the solution holds another letter than u d l r; `error` names it.
bool printLevel(int number, const Board& board, std::string& out, SourceError& error,
                std::string_view solution = {});

} // namespace quadrillo
