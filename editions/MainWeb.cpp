// The program's start in the browser: the data folder, the font, the page, the game.
#include "editions/Main.h"

#include "device/Fatal.h"
#include "device/web/WebDataFolder.h"
#include "device/web/WebPlatform.h"
#include "editions/CommandLine.h"
#include "editions/Screens.h"
#include "files/DataFolder.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace quadrillo {

namespace {

// Where the build puts the shipped files, and the player's folder in the browser's storage.
constexpr const char* ShippedFolder = "/shipped";
constexpr const char* DataFolder = "/data";

EM_JS(void, web_show_message, (const char* text), {
    if (Module.onMessage) Module.onMessage(UTF8ToString(text));
});

// A short notice the player can close; the game goes on beneath it.
EM_JS(void, web_show_notice, (const char* text), {
    if (Module.onNotice) Module.onNotice(UTF8ToString(text));
});

void showMessage(const std::string& text) {
    web_show_message(text.c_str());
}

constexpr const char* NothingKept =
    "This browser is not keeping files for this page, so saved games and boards last only "
    "until it is closed.";

} // namespace

int runEdition(const Edition& edition, int argc, char** argv) {
    // The page passes --reduce-flashing when its address asks for it.
    const CommandLine line =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), nullptr);
    setFatalErrorHook(showMessage);

    std::string error;
    bool kept = mountDataFolder(DataFolder, error);
    const DataFolderReport report = prepareDataFolder(ShippedFolder, DataFolder);
    if (!report.ok) fatalError(report.message);
    if (!report.message.empty()) std::printf("quadrillo: %s\n", report.message.c_str());
    // A refused first write leaves the game playable in memory; each save tries again, and one
    // that the browser refuses says "Disk error" as a failing disk would.
    if (kept) kept = keepDataFolder(error);
    if (!kept) {
        std::printf("quadrillo: the browser keeps nothing (%s)\n", error.c_str());
        web_show_notice(NothingKept);
    }
    if (::chdir(DataFolder) != 0)
        fatalError("The game cannot enter its data folder in the browser.");

    Font font = Font::loadDefault();
    WebPlatform platform(font);
    Game game(platform, edition);
    game.palette.reduceFlashing = line.reduceFlashing;
    int status = runGame(game);
    platform.showFarewell(status);
    return status;
}

} // namespace quadrillo
