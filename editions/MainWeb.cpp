// The program's start in the browser: the data folder, the font, the page, the game.
#include "editions/Main.h"

#include "device/web/WebDataFolder.h"
#include "device/web/WebPlatform.h"
#include "game/Game.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace quadrillo {

namespace {

// Where the build puts the shipped level file and title images, and where the player's files
// live (kept in the browser's storage).
constexpr const char* ShippedFolder = "/shipped";
constexpr const char* DataFolder = "/data";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool copyFile(const std::string& from, const std::string& to) {
    File in(std::fopen(from.c_str(), "rb"));
    if (!in) return false;
    File out(std::fopen(to.c_str(), "wb"));
    if (!out) return false;
    char buffer[8192];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get()))
        if (std::fwrite(buffer, 1, n, out.get()) != n) return false;
    return !std::ferror(in.get()) && std::fflush(out.get()) == 0;
}

// Puts the shipped files that the data folder lacks into it; a file the player already has
// is never overwritten.
void prepareDataFolder(const std::string& shippedDir, const std::string& dataDir) {
    for (const char* name : {"QUADR0.LEV", "EGATITLE.", "CGATITLE."}) {
        std::string target = dataDir + "/" + name;
        if (::access(target.c_str(), F_OK) == 0) continue;
        if (!copyFile(shippedDir + "/" + name, target))
            std::fprintf(stderr, "quadrillo: cannot put %s into the data folder\n", name);
    }
}

} // namespace

int runEdition(const Edition& edition) {
    std::string error;
    if (!mountDataFolder(DataFolder, error))
        std::fprintf(stderr,
                     "quadrillo: this browser keeps no files (%s); saved games last until the "
                     "page is closed\n",
                     error.c_str());
    prepareDataFolder(ShippedFolder, DataFolder);
    if (::chdir(DataFolder) != 0) std::perror("quadrillo: the data folder");
    Font font = Font::loadDefault();
    WebPlatform platform(font);
    Game game(platform, edition);
    int status = runGame(game);
    platform.showFarewell(status);
    return status;
}

} // namespace quadrillo
