// The player's data folder: where it is, and filling it with the game's shipped data files.
#include "files/DataFolder.h"

#include "files/Sha256.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace quadrillo {

namespace {

std::optional<std::string> readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool isHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Writes `bytes` as dir/name through dir/name.part; returns the error text, empty when done.
std::string writeInPlace(const fs::path& dir, const std::string& name, const std::string& bytes) {
    const fs::path part = dir / (name + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(part, ignored);
            return "cannot write " + part.string() + " (is the disk full or read-only?)";
        }
    }
    std::error_code ec;
    fs::rename(part, dir / name, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return "cannot put " + name + " in place in " + dir.string() + ": " + ec.message();
    }
    return {};
}

void addLine(std::string& message, const std::string& line) {
    if (!message.empty()) message += '\n';
    message += line;
}

} // namespace

ShippedVersions readShippedVersions(std::istream& in) {
    ShippedVersions versions;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string digest, name;
        if (!(fields >> digest >> name)) continue;
        // sha256sum marks a file read in binary mode with a star before its name.
        if (name[0] == '*') name.erase(0, 1);
        if (isHexDigest(digest) && !name.empty()) versions.emplace(name, digest);
    }
    return versions;
}

DataFolderReport prepareDataFolder(const fs::path& shippedDir, const fs::path& dataDir) {
    DataFolderReport report;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) {
        report.ok = false;
        report.message = "The data folder " + dataDir.string() + " cannot be made" +
                         (ec ? " (" + ec.message() + ")" : std::string()) +
                         ". Make it yourself, or set QUADRILLO_DATA_DIR to a folder you can "
                         "write to.";
        return report;
    }

    ShippedVersions versions;
    if (!shippedDir.empty()) {
        std::ifstream list(shippedDir / ShippedVersionsName);
        versions = readShippedVersions(list);
    }

    for (const char* name : ShippedFileNames) {
        const fs::path target = dataDir / name;
        const fs::file_status status = fs::symlink_status(target, ec);
        const bool present = fs::exists(status);
        std::optional<std::string> shipped;
        if (!shippedDir.empty()) shipped = readWholeFile(shippedDir / name);

        if (!present) {
            if (!shipped) {
                report.ok = false;
                addLine(report.message,
                        std::string(name) + " is missing from " + dataDir.string() +
                            " and the game's own copy was not found" +
                            (shippedDir.empty() ? std::string() : " in " + shippedDir.string()) +
                            ". Reinstall the game, or copy the file into that folder.");
                continue;
            }
            const std::string error = writeInPlace(dataDir, name, *shipped);
            if (error.empty()) {
                report.copied.push_back(name);
            } else {
                report.ok = false;
                addLine(report.message, "The game cannot put " + std::string(name) +
                                            " into its data folder: " + error +
                                            ". Free some space or set QUADRILLO_DATA_DIR to a "
                                            "folder you can write to.");
            }
            continue;
        }

        // Only a plain file can be an earlier shipped version; a link or a folder there is
        // the player's doing.
        std::optional<std::string> current;
        if (fs::is_regular_file(status)) current = readWholeFile(target);
        if (!shipped || !current || *current == *shipped) {
            if (current && shipped) continue; // already the current version
            report.kept.push_back(name);
            continue;
        }
        if (versions.count({name, sha256Hex(*current)}) == 0) {
            report.kept.push_back(name);
            continue;
        }
        const std::string error = writeInPlace(dataDir, name, *shipped);
        if (error.empty()) {
            report.replaced.push_back(name);
        } else {
            // The earlier version is still whole, so the game can go on with it.
            report.kept.push_back(name);
            addLine(report.message, "The game's newer " + std::string(name) +
                                        " could not replace the earlier one: " + error +
                                        ". The earlier one is used for now.");
        }
    }
    return report;
}

fs::path chooseDataFolder(const char* dataDirVariable, const char* xdgDataHome, const char* home) {
    if (dataDirVariable && *dataDirVariable) return fs::path(dataDirVariable);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (xdgDataHome && *xdgDataHome == '/') return fs::path(xdgDataHome) / "quadrillo";
    if (home && *home) return fs::path(home) / ".local" / "share" / "quadrillo";
    return {};
}

fs::path findShippedFolder(const fs::path& programDir) {
    if (programDir.empty()) return {};
    const fs::path prefix = programDir.parent_path();
    for (const fs::path& candidate : {prefix / "data", prefix / "share" / "quadrillo"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / ShippedFileNames[0], ec)) return candidate;
    }
    return {};
}

fs::path runningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path();
}

} // namespace quadrillo
