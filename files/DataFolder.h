// The player's data folder: where it is, and filling it with the game's shipped data files.
#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quadrillo {

// The files the game ships and every data folder needs.
inline constexpr std::array<const char*, 3> ShippedFileNames = {"QUADR0.LEV", "EGATITLE.",
                                                                "CGATITLE."};
// Beside the shipped files: the checksum of every version of them that any build shipped, one
// "SHA256  NAME" line each (the format of sha256sum).
inline constexpr const char* ShippedVersionsName = "shipped-versions.txt";

// (name, checksum) pairs.
using ShippedVersions = std::set<std::pair<std::string, std::string>>;

// Reads the list of shipped versions; lines that are not "64 hex digits, blanks, a name" (a
// comment, a damaged line) are passed over.
ShippedVersions readShippedVersions(std::istream& in);

struct DataFolderReport {
    bool ok = true;      // the folder is there and holds every shipped file
    std::string message; // empty when all went well; otherwise what happened and what to do
    std::vector<std::string> copied;   // put there because they were missing
    std::vector<std::string> replaced; // an earlier shipped version, now the current one
    std::vector<std::string> kept;     // changed or made by the player: left as they are
};

// Makes `dataDir` if it is missing and brings the shipped files into it from `shippedDir`:
// a missing file is copied; a file byte for byte equal to a version listed in the shipped
// folder's shipped-versions.txt is replaced by the current one; anything else there (a file
// the player changed or made, a link, a folder) is never touched, nor is any other file of the
// folder (saves, slots, named boards). A link or anything but a plain file by a shipped name is
// told about in the message (the game may still run: `ok` stays true); a plain file larger than
// any shipped version is the player's own and is not read. Files are put in place by replaceFile,
// so a full or read-only disk never leaves half a file, no link is written through, and two
// programs preparing one folder at once both succeed. Nothing here throws: a folder that cannot
// be made or checked is `ok` false with the reason. `shippedDir` may be empty when the shipped
// files were not found; the files already in the folder are then used.
DataFolderReport prepareDataFolder(const std::filesystem::path& shippedDir,
                                   const std::filesystem::path& dataDir);

// The data folder: QUADRILLO_DATA_DIR if set, else $XDG_DATA_HOME/quadrillo (when that is an
// absolute path), else $HOME/.local/share/quadrillo; empty when none of them is set.
std::filesystem::path chooseDataFolder(const char* dataDirVariable, const char* xdgDataHome,
                                       const char* home);

// The player's keys file: $XDG_CONFIG_HOME/quadrillo/keys (when that is an absolute path), else
// $HOME/.config/quadrillo/keys; empty when neither is set.
std::filesystem::path chooseKeysFile(const char* xdgConfigHome, const char* home);

// Where the shipped files lie for a program in `programDir`: the build tree's `data` beside
// `bin`, the installed `share/quadrillo`, or `data` inside the program's own folder (the
// unpacked Windows zip). Empty when none holds the level file.
std::filesystem::path findShippedFolder(const std::filesystem::path& programDir);

// The folder of the running program; empty if it cannot be told.
std::filesystem::path runningProgramFolder();

} // namespace quadrillo
