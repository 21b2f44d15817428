// Parsing and printing the level source text; the legend is the one table below.
#include "files/LevelSource.h"

#include "core/BlockCodes.h"
#include "files/TerminalText.h"

#include <array>
#include <charconv>

namespace quadrillo {

namespace {

// One row of the legend: codeChar and charCode scan the same table from opposite sides, so every
// code printed with a character parses back to that code. The characters in the table are all
// distinct, and the first match wins.
struct LegendEntry {
    BlockCode code;
    char ch;
};

// Every code a level can hold, and the missing cell of a short file, has its own character.
constexpr std::array<LegendEntry, 40> Legend = {{
    {Floor, '.'},       {Block1, '1'},     {Block2, '2'},
    {Block3, '3'},      {4, 'A'},          {5, 'B'},
    {6, 'C'},           {7, 'D'},          {8, 'E'},
    {9, 'F'},           {10, 'G'},         {11, 'H'},
    {12, 'I'},          {13, 'J'},         {14, 'K'},
    {15, 'L'},          {16, 'M'},         {17, 'N'},
    {18, 'O'},          {19, 'P'},         {BlockAny, '?'},
    {Target1, 'a'},     {Target2, 'b'},    {Target3, 'c'},
    {TargetAny, '*'},   {Wall, '#'},       {26, 'x'},
    {27, 'y'},          {Start, '@'},      {CrumblingFloor, '%'},
    {30, 'z'},          {WallAlt, '='},    {PlayerOnlyFloor, ':'},
    {HiddenWall, '+'},  {ArrowUp, '^'},    {ArrowDown, 'v'},
    {ArrowLeft, '<'},   {ArrowRight, '>'}, {ArrowNowhere, 'o'},
    {MissingCell, '~'},
}};

// Strips '\r' as well as blanks, so a file with CRLF line ends parses the same as one with LF;
// trimLeft leaves '\r' alone.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// Blank lines and ';' comments, wherever they stand outside a level's rows.
bool isSkippable(std::string_view line) {
    const std::string_view t = trimLeft(line);
    return t.empty() || t.front() == ';';
}

// "level N" with N a whole number; anything after the number is an error.
bool parseHeader(std::string_view line, int& number) {
    // "level" must be followed by at least one blank, so "level1" and "levels 2" are not headers.
    // from_chars takes a leading '-', so "level -3" parses here and is refused later by the range
    // check; a number too large for int fails here.
    std::string_view t = trimLeft(line);
    constexpr std::string_view word = "level";
    if (t.substr(0, word.size()) != word) return false;
    t.remove_prefix(word.size());
    if (t.empty() || (t.front() != ' ' && t.front() != '\t')) return false;
    t = trimLeft(t);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    return ec == std::errc{} && end == t.data() + t.size();
}

// "solution STEPS" (or "solution" alone for a level solved before the first step): true when the
// line is a solution line at all, whatever its steps; `steps` gets what follows the word.
bool parseSolutionWord(std::string_view line, std::string_view& steps) {
    // "solutions" is not a solution line, since the word must end at a blank or at the line's end;
    // a bare "solution" gives empty `steps`.
    std::string_view t = trimLeft(line);
    constexpr std::string_view word = "solution";
    if (t.substr(0, word.size()) != word) return false;
    t.remove_prefix(word.size());
    if (!t.empty() && t.front() != ' ' && t.front() != '\t') return false;
    steps = trimLeft(t);
    return true;
}

bool isStep(char ch) {
    return ch == 'u' || ch == 'd' || ch == 'l' || ch == 'r';
}

// Shows at most 30 bytes, passed through safeForTerminal, and appends "..." when the line is
// longer: a 40-byte line shows its first 30 bytes and then the dots.
std::string quoted(std::string_view s) {
    constexpr std::size_t shown = 30;
    std::string q = "'";
    // The line may hold anything; it reaches a terminal in a message.
    q += safeForTerminal(s.substr(0, shown));
    if (s.size() > shown) q += "...";
    q += "'";
    return q;
}

// A printable ASCII character is shown quoted; anything else by its value, so a tab is "the byte
// 9".
std::string describeChar(char ch) {
    const auto u = static_cast<unsigned char>(ch);
    if (u >= 32 && u < 127) return std::string("'") + ch + "'";
    return "the byte " + std::to_string(u);
}

} // namespace

// '\0' means the code has no character; printLevel relies on this. '\0' is not in the legend, so
// charCode('\0') is false.
char codeChar(BlockCode code) {
    for (const LegendEntry& e : Legend)
        if (e.code == code) return e.ch;
    return '\0';
}

bool charCode(char ch, BlockCode& code) {
    for (const LegendEntry& e : Legend)
        if (e.ch == ch) {
            code = e.code;
            return true;
        }
    return false;
}

// The name must be followed directly by ':' ("idea: x" matches "idea", "idea : x" does not), and
// the match is case sensitive. The size test keeps n[name.size()] inside the note.
std::string levelNote(const SourceLevel& level, std::string_view name) {
    for (const std::string& note : level.notes) {
        const std::string_view n = note;
        if (n.size() > name.size() && n.substr(0, name.size()) == name && n[name.size()] == ':')
            return std::string(trimRight(trimLeft(n.substr(name.size() + 1))));
    }
    return {};
}

// Lines are split on '\n' and trimmed on the right; text ending in '\n' adds no empty last line,
// and line numbers in errors are index + 1.
bool parseLevelSource(std::string_view text, std::vector<SourceLevel>& levels, SourceError& error) {
    levels.clear();
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        lines.push_back(trimRight(text.substr(0, nl)));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }

    // Every failure empties `levels`, so a caller never receives a partial list.
    auto fail = [&](int line, std::string message) {
        error = {line, std::move(message)};
        levels.clear();
        return false;
    };

    std::size_t i = 0;
    while (i < lines.size()) {
        const int headerLine = static_cast<int>(i) + 1;
        if (isSkippable(lines[i])) {
            ++i;
            continue;
        }
        int number = 0;
        std::string_view steps;
        // The solution test comes before the header test. A level is pushed only after all its
        // rows, so levels.back() is the last complete level; a solutionLine above 0 means it
        // already has one. Blank or comment lines may stand between the rows and the solution.
        if (parseSolutionWord(lines[i], steps)) {
            if (levels.empty() || levels.back().solutionLine > 0)
                return fail(headerLine, "a solution line belongs after a level's rows, once");
            for (std::size_t k = 0; k < steps.size(); ++k)
                if (!isStep(steps[k]))
                    return fail(headerLine, "solution of level " +
                                                std::to_string(levels.back().number) + ", step " +
                                                std::to_string(k + 1) + ": " +
                                                describeChar(steps[k]) + " is not one of u d l r");
            levels.back().solution = std::string(steps);
            levels.back().solutionLine = headerLine;
            ++i;
            continue;
        }
        if (!parseHeader(lines[i], number))
            return fail(headerLine,
                        "expected a level header such as 'level 1', found " + quoted(lines[i]));
        // Levels must count up from 1 with no gap. After levels 1 and 2, "level 2" is reported as
        // appearing twice, and "level 5" as level 3 missing.
        const int expected = static_cast<int>(levels.size()) + 1;
        if (number < 1 || number > 100)
            return fail(headerLine, "level " + std::to_string(number) + " is outside 1-100");
        if (number != expected) {
            if (number < expected)
                return fail(headerLine,
                            "level " + std::to_string(number) + " appears a second time");
            return fail(headerLine, "level " + std::to_string(expected) +
                                        " is missing: found level " + std::to_string(number) +
                                        " where level " + std::to_string(expected) +
                                        " should begin");
        }
        SourceLevel level;
        level.number = number;
        level.line = headerLine;
        // Walks upward from the header over the run of ';' lines directly above it, stopping at a
        // blank line or any other line. Each is inserted at the front, so the notes come out top
        // first, without the ';' and the blanks after it.
        for (std::size_t k = i;
             k > 0 && !trimLeft(lines[k - 1]).empty() && trimLeft(lines[k - 1]).front() == ';'; --k)
            level.notes.insert(level.notes.begin(),
                               std::string(trimLeft(trimLeft(lines[k - 1]).substr(1))));
        ++i;
        // The 16 rows must follow the header directly; a comment line among them fails, since ';'
        // is not in the legend.
        for (int r = 1; r <= PlayRows; ++r, ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            const std::string where =
                "row " + std::to_string(r) + " of level " + std::to_string(number);
            if (i >= lines.size())
                return fail(lineNo, "the file ends at " + where + "; a level has " +
                                        std::to_string(PlayRows) + " rows");
            const std::string_view row = lines[i];
            int header = 0;
            std::string_view steps;
            // A blank line, a header or a solution line where a row should be is reported as a
            // missing row rather than as a row of the wrong length.
            if (trimLeft(row).empty() || parseHeader(row, header) || parseSolutionWord(row, steps))
                return fail(lineNo, where + " is missing; a level has " + std::to_string(PlayRows) +
                                        " rows");
            // Only the right end was trimmed, so leading blanks count towards the 24 characters.
            if (row.size() != PlayCols)
                return fail(lineNo, where + " has " + std::to_string(row.size()) +
                                        " characters; a row has " + std::to_string(PlayCols));
            for (int c = 1; c <= PlayCols; ++c) {
                const char ch = row[c - 1];
                BlockCode code = 0;
                if (!charCode(ch, code))
                    return fail(lineNo, where + ", column " + std::to_string(c) + ": " +
                                            describeChar(ch) + " is not in the legend");
                level.board.set(r, c, code);
            }
        }
        levels.push_back(level);
    }
    if (levels.empty()) return fail(0, "the source holds no level");
    return true;
}

// Everything is built in a local string and appended to `out` only at the end, so `out` is
// untouched on any failure. The solution is checked before any row.
bool printLevel(int number, const Board& board, std::string& out, SourceError& error,
                std::string_view solution) {
    for (std::size_t k = 0; k < solution.size(); ++k)
        if (!isStep(solution[k])) {
            error = {0, "the solution of level " + std::to_string(number) + " holds " +
                            describeChar(solution[k]) + " at step " + std::to_string(k + 1) +
                            "; a step is one of u d l r"};
            return false;
        }
    std::string text = "level " + std::to_string(number) + "\n";
    for (int r = 1; r <= PlayRows; ++r) {
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = board.at(r, c);
            const char ch = codeChar(code);
            if (ch == '\0') {
                error = {0, "level " + std::to_string(number) + ", row " + std::to_string(r) +
                                ", column " + std::to_string(c) + " holds code " +
                                std::to_string(code) + ", which has no character in the legend"};
                return false;
            }
            text += ch;
        }
        text += '\n';
    }
    // An empty solution prints no line, so a level whose source had a bare "solution" line parses
    // back with solutionLine 0.
    if (!solution.empty()) text += "solution " + std::string(solution) + "\n";
    out += text;
    return true;
}

TextRead readLevelSourceFile(const std::string& path, std::string& text, std::string& error) {
    return readBoundedText(path, text, error, LevelSourceMaxBytes, LevelSourceMaxLines);
}

} // namespace quadrillo
