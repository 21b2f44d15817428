// The player's data folder: where it is, and filling it with the game's shipped data files.
#include "files/DataFolder.h"
#include "files/SystemCalls.h"

#include "files/Sha256.h"
#include "files/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace quadrillo {

namespace {

// No version of a shipped file can be larger: an image file is a 7-byte header and at most
// 65 535 bytes of data, and a whole level file is 38 784 bytes. A file of the data folder that is
// larger is the player's own and is not even read.
constexpr std::size_t MaxShippedSize = 7 + 65535;
constexpr std::size_t MaxVersionListSize = 1u << 20;

bool isHexDigest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// One of the game's own files from the shipped folder, read no further than any can be long.
std::optional<std::string> readShipped(const fs::path& file) {
    std::string bytes, error;
    bool truncated = false;
    if (!readRegularFile(file, bytes, error, MaxShippedSize, &truncated) || truncated)
        return std::nullopt;
    return bytes;
}

// What to do about a file the game could not put in place, by what stopped it.
std::string adviceFor(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Free some space, or set QUADRILLO_DATA_DIR to a folder on another disk.";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Make the folder writable, or set QUADRILLO_DATA_DIR to a folder you can write "
               "to.";
    default:
        return "Start the game again; if it happens again, set QUADRILLO_DATA_DIR to another "
               "folder.";
    }
}

void addLine(std::string& message, const std::string& line) {
    if (!message.empty()) message += '\n';
    message += line;
}

// What stands at a shipped file's name, found without following a link.
enum class Found { Missing, Plain, Link, Other, Uncheckable };

Found look(const fs::path& target, sys::Stat& st, int& err) {
    if (sys::lstat(target, st) == 0) {
        if (S_ISREG(st.st_mode)) return Found::Plain;
        return S_ISLNK(st.st_mode) ? Found::Link : Found::Other;
    }
    err = errno;
    return err == ENOENT ? Found::Missing : Found::Uncheckable;
}

// How a plain file of the data folder compares with the shipped one, read piece by piece.
struct Comparison {
    bool read = false;    // false: it could not be read (`error` says why)
    bool current = false; // byte for byte the shipped file
    std::string digest;   // its checksum
    std::string error;
};

Comparison compareWithShipped(const fs::path& target, std::size_t fileSize,
                              const std::optional<std::string>& shipped) {
    Comparison result;
    Sha256 digest;
    std::size_t at = 0;
    // Sizes first: a file of another size than the shipped one is compared by its checksum only.
    bool same = shipped.has_value() && fileSize == shipped->size();
    bool truncated = false;
    result.read = streamRegularFile(
        target,
        [&](std::string_view piece) {
            digest.update(piece);
            same = same && at + piece.size() <= shipped->size() &&
                   shipped->compare(at, piece.size(), piece) == 0;
            at += piece.size();
        },
        result.error, MaxShippedSize, &truncated, Links::Refuse);
    if (truncated) {
        result.read = false;
        result.error = target.string() + ": grew while it was read";
    }
    result.current = result.read && same && at == shipped->size();
    result.digest = digest.hex();
    return result;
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
    // Nothing here may throw: a folder that cannot be checked is told, with the reason.
    std::error_code made, checked;
    fs::create_directories(dataDir, made);
    if (!fs::is_directory(dataDir, checked)) {
        const std::error_code& why = checked ? checked : made;
        report.ok = false;
        report.message = "The data folder " + dataDir.string() + " cannot be made or used" +
                         (why ? " (" + why.message() + ")" : std::string(" (it is not a folder)")) +
                         ". Make it yourself, or set QUADRILLO_DATA_DIR to a folder you can "
                         "write to.";
        return report;
    }

    ShippedVersions versions;
    if (!shippedDir.empty()) {
        std::string list, error;
        if (readRegularFile(shippedDir / ShippedVersionsName, list, error, MaxVersionListSize)) {
            std::istringstream in(list);
            versions = readShippedVersions(in);
        }
    }

    for (const char* name : ShippedFileNames) {
        const fs::path target = dataDir / name;
        const std::string where = std::string(name) + " in " + dataDir.string();
        std::optional<std::string> shipped;
        if (!shippedDir.empty()) shipped = readShipped(shippedDir / name);
        sys::Stat st{};
        int err = 0;
        const Found found = look(target, st, err);

        if (found == Found::Uncheckable) {
            report.ok = false;
            addLine(report.message, where + " cannot be checked (" + std::strerror(err) +
                                        "). Set QUADRILLO_DATA_DIR to a folder you can use.");
            continue;
        }
        if (found == Found::Missing) {
            if (!shipped) {
                report.ok = false;
                addLine(report.message,
                        std::string(name) + " is missing from " + dataDir.string() +
                            " and the game's own copy was not found" +
                            (shippedDir.empty() ? std::string() : " in " + shippedDir.string()) +
                            ". Reinstall the game, or copy the file into that folder.");
                continue;
            }
            std::string error;
            if (replaceFile(target, *shipped, error, &err)) {
                report.copied.push_back(name);
            } else {
                report.ok = false;
                addLine(report.message, "The game cannot put " + std::string(name) +
                                            " into its data folder: " + error + ". " +
                                            adviceFor(err));
            }
            continue;
        }
        // A link or anything but a plain file is the player's doing (or someone's trick): it is
        // never written through or replaced, only told about.
        if (found == Found::Link) {
            sys::Stat behind{};
            const bool usable = sys::stat(target, behind) == 0 && S_ISREG(behind.st_mode);
            report.kept.push_back(name);
            addLine(report.message,
                    where + " is a link" +
                        (usable ? std::string("; the game reads through it but never replaces it.")
                                : std::string(" to nothing the game can read; it is left alone. "
                                              "Remove it and start the game again to have the "
                                              "game's own copy put there.")));
            continue;
        }
        if (found == Found::Other) {
            report.kept.push_back(name);
            addLine(report.message,
                    where + " is not a plain file (a folder, a pipe or a device); it is left "
                            "alone. Remove it and start the game again to have the game's own "
                            "copy put there.");
            continue;
        }

        // A plain file: one larger than any shipped version is the player's own, unread.
        if (!shipped || static_cast<std::size_t>(st.st_size) > MaxShippedSize) {
            report.kept.push_back(name);
            continue;
        }
        const Comparison seen =
            compareWithShipped(target, static_cast<std::size_t>(st.st_size), shipped);
        if (!seen.read) {
            report.kept.push_back(name);
            addLine(report.message, "The game cannot read " + where + " (" + seen.error +
                                        "); it is left as it is.");
            continue;
        }
        if (seen.current) continue;
        if (versions.count({name, seen.digest}) == 0) {
            report.kept.push_back(name);
            continue;
        }
        std::string error;
        if (replaceFile(target, *shipped, error, &err)) {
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

fs::path chooseKeysFile(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && *xdgConfigHome == '/')
        return fs::path(xdgConfigHome) / "quadrillo" / "keys";
    if (home && *home) return fs::path(home) / ".config" / "quadrillo" / "keys";
    return {};
}

fs::path findShippedFolder(const fs::path& programDir) {
    if (programDir.empty()) return {};
    const fs::path prefix = programDir.parent_path();
    for (const fs::path& candidate :
         {prefix / "data", prefix / "share" / "quadrillo", programDir / "data"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / ShippedFileNames[0], ec)) return candidate;
    }
    return {};
}

fs::path runningProgramFolder() {
    return sys::runningProgram().parent_path();
}

} // namespace quadrillo
