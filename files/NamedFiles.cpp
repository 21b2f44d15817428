// Reading and writing named level files, and where the drive letters put them.
#include "files/NamedFiles.h"
#include "files/TextLines.h"
#include "files/WholeFile.h"

#include <system_error>
#include <vector>

namespace quadrillo {

namespace fs = std::filesystem;

namespace {

// ASCII only, with no locale.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The name as the player typed it, or the one file of the folder that differs from it only in
// case: names on the disks of old were the same in any case, and a player expects LEVEL1 to
// find level1.QDR.
std::string existingName(const fs::path& folder, const std::string& name) {
    // The exact name wins. Otherwise the folder is listed, and a single case-insensitive match is
    // used; no match, several matches or a listing error all give the typed name. An empty folder
    // is listed as ".".
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    std::string found;
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (!sameIgnoringCase(candidate, name)) continue;
        if (!found.empty()) return name; // more than one: take none of them
        found = candidate;
    }
    return found.empty() ? name : found;
}

// A board file is a few kilobytes; a file far larger (a wrong name picked) is read only this far,
// and a line that the limit cut in two is left out rather than read short.
constexpr std::size_t ReadLimit = 1 << 20;

// A file reaching ReadLimit is cut after its last '\n'; if it holds no newline at all, the text
// becomes empty and the loader reports too few lines.
bool readWholeFile(const fs::path& path, std::string& text, std::string& error) {
    if (!readRegularFile(path, text, error, ReadLimit)) return false;
    if (text.size() >= ReadLimit) {
        const std::size_t lastEnd = text.rfind('\n');
        text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return true;
}

} // namespace

// "b:LEVEL1" gives folder drive-b, name LEVEL1 plus the extension, and madeOnLoad true. For a
// letter outside a-d the two characters are still dropped, but the folder stays ".". Without a
// colon as the second character, the whole spec is the name.
NamedFilePlace namedFilePlace(std::string_view fileSpec) {
    NamedFilePlace place{".", ""};
    if (fileSpec.size() >= 2 && fileSpec[1] == ':') {
        char drive = lower(fileSpec[0]);
        if (drive >= 'a' && drive <= 'd') {
            place.folder = fs::path(std::string("drive-") + drive);
            place.madeOnLoad = true;
        }
        fileSpec.remove_prefix(2);
    }
    place.fileName = std::string(fileSpec) + NamedFileExtension;
    return place;
}

// Column-major order: column 1's sixteen rows come first, each as a decimal number ending in CRLF,
// in the order NamedFileLoader::load reads them back.
std::string namedFileText(const Board& board, const std::string* fileTag) {
    std::string text;
    text.reserve(NamedFileCells * 5 + 16);
    for (int c = 1; c <= PlayCols; ++c)
        for (int r = 1; r <= PlayRows; ++r) {
            text += std::to_string(board.at(r, c));
            text += "\r\n";
        }
    if (fileTag) {
        text += encodeFileTag(*fileTag);
        text += "\r\n";
    }
    return text;
}

// Always FileTagLength characters between quotes: a shorter tag is padded with spaces and a longer
// one cut. Each byte plus FileTagOffset is clamped at 255, so a high byte does not decode back to
// itself.
std::string encodeFileTag(std::string_view fileTag) {
    std::string line = "\"";
    for (int i = 0; i < FileTagLength; ++i) {
        int code =
            i < static_cast<int>(fileTag.size()) ? static_cast<unsigned char>(fileTag[i]) : ' ';
        code += FileTagOffset;
        line += static_cast<char>(code > 255 ? 255 : code);
    }
    line += '"';
    return line;
}

// Either quote may be missing. Fewer than FileTagLength bytes, or any byte below FileTagOffset,
// returns false and leaves `fileTag` as it was; load does not check the result.
bool decodeFileTag(std::string_view line, std::string& fileTag) {
    if (!line.empty() && line.front() == '"') line.remove_prefix(1);
    if (!line.empty() && line.back() == '"') line.remove_suffix(1);
    if (line.size() < static_cast<std::size_t>(FileTagLength)) return false;
    std::string tag;
    for (int i = 0; i < FileTagLength; ++i) {
        int code = static_cast<unsigned char>(line[i]);
        if (code < FileTagOffset) return false;
        tag += static_cast<char>(code - FileTagOffset);
    }
    fileTag = tag;
    return true;
}

// Accepts an optional sign and then digits only, so "- 5" and "5x" fail. Stopping above 32768
// keeps `long` from overflowing on a long run of digits; "-32768" passes, while "32768" fails the
// later test.
bool parseCellLine(std::string_view line, BlockCode& code) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    bool negative = false;
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    if (line.empty()) return false;
    long value = 0;
    for (char c : line) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 32768) return false;
    }
    if (negative) value = -value;
    if (value > 32767) return false;
    code = static_cast<BlockCode>(value);
    return true;
}

// Reusing a case-variant name that already exists overwrites that file instead of adding a second
// one that differs only in case.
bool saveNamedFile(const NamedFilePlace& place, const Board& board, const std::string* fileTag,
                   std::string& error) {
    std::error_code ec;
    fs::create_directories(place.folder, ec);
    if (ec || !fs::is_directory(place.folder, ec)) {
        error = place.folder.string() + ": cannot be made a folder";
        return false;
    }
    const fs::path target = place.folder / existingName(place.folder, place.fileName);
    return replaceFile(target, namedFileText(board, fileTag), error);
}

bool NamedFileLoader::load(Board& board, std::string& fileTag, std::string& error) {
    std::error_code ec;
    if (place_.madeOnLoad) fs::create_directories(place_.folder, ec);
    const fs::path path = place_.folder / existingName(place_.folder, place_.fileName);
    std::string text;
    if (!readWholeFile(path, text, error)) return false;
    const std::vector<std::string_view> lines = splitLines(text);

    for (; next_ < NamedFileCells; ++next_) {
        const std::size_t index = static_cast<std::size_t>(next_);
        if (index >= lines.size()) {
            error = path.string() + ": ends after " + std::to_string(lines.size()) + " lines";
            return false;
        }
        BlockCode code = 0;
        if (!parseCellLine(lines[index], code)) {
            error = path.string() + ": line " + std::to_string(next_ + 1) +
                    " is not a whole number from -32768 to 32767";
            return false;
        }
        board.set(next_ % PlayRows + 1, next_ / PlayRows + 1, code);
    }
    // The tag is the line right after the last cell, read only when readTag_ is set.
    if (readTag_) {
        if (lines.size() <= static_cast<std::size_t>(NamedFileCells)) {
            error = path.string() + ": the tag line is missing";
            return false;
        }
        decodeFileTag(lines[NamedFileCells], fileTag);
    }
    return true;
}

} // namespace quadrillo
