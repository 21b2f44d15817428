// Writes the manual page with its PASSWORDS section: every level of the level source and the
// password that opens it, so the printed booklet never drifts from the levels.
#include "files/LevelSource.h"
#include "files/WholeFile.h"
#include "game/PasswordTable.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace quadrillo;

namespace {

// The page's template marks where the section goes with this comment line.
constexpr const char* Marker = ".\\\" PASSWORDS";
constexpr int PairsPerRow = 4;

bool readText(const std::string& path, std::string& text) {
    std::string error;
    bool truncated = false;
    if (!readRegularFile(path, text, error, 16u << 20, &truncated) || truncated) {
        std::cerr << "quadrillo-manual-passwords: " << (truncated ? path + ": too large" : error)
                  << "\n";
        return false;
    }
    return true;
}

// The levels in four pairs of columns, read down each pair: level 1 above level 2.
std::string passwordTableRoff(int levels) {
    std::ostringstream out;
    // Without "nokeep" groff may set a blank line after the first row to keep the table whole.
    out << ".TS\nnokeep;\n";
    for (int p = 0; p < PairsPerRow; ++p)
        out << (p ? " " : "") << "r l";
    out << ".\n";
    const int rows = (levels + PairsPerRow - 1) / PairsPerRow;
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < PairsPerRow; ++p) {
            const int level = p * rows + r + 1;
            if (level > levels) break;
            out << (p ? "\t" : "") << level << "\t" << passwordTable()[std::size_t(level)];
        }
        out << "\n";
    }
    out << ".TE\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quadrillo-manual-passwords PAGE-TEMPLATE LEVEL-SOURCE OUT\n";
        return 2;
    }
    std::string page, source;
    if (!readText(argv[1], page) || !readText(argv[2], source)) return 1;
    std::vector<SourceLevel> levels;
    SourceError error;
    if (!parseLevelSource(source, levels, error)) {
        std::cerr << argv[2] << ":" << error.line << ": " << error.message << "\n";
        return 1;
    }
    const int count = static_cast<int>(levels.size());
    if (count + 1 > static_cast<int>(passwordTable().size())) {
        std::cerr << argv[2] << ": " << count << " levels, but only " << passwordTable().size() - 1
                  << " passwords\n";
        return 1;
    }

    std::istringstream in(page);
    std::ostringstream out;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line != Marker) {
            out << line << "\n";
            continue;
        }
        placed = true;
        out << passwordTableRoff(count);
    }
    if (!placed) {
        std::cerr << argv[1] << ": no line \"" << Marker << "\" to put the passwords at\n";
        return 1;
    }
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::cerr << "quadrillo-manual-passwords: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
