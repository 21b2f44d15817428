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

void showMessage(const std::string& text) {
    web_show_message(text.c_str());
}

} // namespace

int runEdition(const Edition& edition, int argc, char** argv) {
    // The page passes --reduce-flashing when its address asks for it.
    const CommandLine line =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), nullptr);
    setFatalErrorHook(showMessage);

    std::string error;
    if (!mountDataFolder(DataFolder, error))
        showMessage("This browser keeps no files here (" + error +
                    "): saved games last only until the page is closed.");
    const DataFolderReport report = prepareDataFolder(ShippedFolder, DataFolder);
    if (!report.ok) fatalError(report.message);
    if (!report.message.empty()) std::fprintf(stderr, "quadrillo: %s\n", report.message.c_str());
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
