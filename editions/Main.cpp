// The program's start: the command line, the data folder, the font, the window, the game.
#include "editions/Main.h"

#include "device/Fatal.h"
#include "device/ImageFile.h"
#include "device/sdl/SdlMessageBox.h"
#include "device/sdl/SdlPlatform.h"
#include "editions/CommandLine.h"
#include "editions/Screens.h"
#include "files/DataFolder.h"
#include "files/TerminalText.h"
#include "presentation/TitleImages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace quadrillo {

namespace {

constexpr const char* BoxTitle = "QUADRILLO";

// Makes the data folder ready and enters it: the game opens every file by its bare name.
void enterDataFolder(const Edition& edition) {
    const char* home = std::getenv("HOME");
    const fs::path dataDir =
        chooseDataFolder(std::getenv("QUADRILLO_DATA_DIR"), std::getenv("XDG_DATA_HOME"), home);
    if (dataDir.empty())
        fatalError(std::string("The game has no folder to keep its files in: HOME is ") +
                   (home ? "empty" : "not set") + ". Set QUADRILLO_DATA_DIR to a folder for them.");
    const DataFolderReport report =
        prepareDataFolder(findShippedFolder(runningProgramFolder()), dataDir);
    if (!report.ok) fatalError(report.message);
    // The message names the folder, which the player may have named with any bytes.
    if (!report.message.empty()) tellOnStderr(report.message);
    std::error_code ec;
    fs::current_path(dataDir, ec);
    if (ec)
        fatalError("The game cannot enter its data folder " + dataDir.string() + ": " +
                   ec.message() + ". Set QUADRILLO_DATA_DIR to a folder you can use.");

    // The pictures are read only after the title; a damaged file is better told now, with
    // what to do about it.
    std::string error;
    const auto data = tryLoadImageFile(edition.imageFile, error);
    SpriteSet sprites;
    if (data) loadTitleImages(*data, edition.colourMode, sprites, error);
    if (!error.empty())
        fatalError(std::string(edition.imageFile) + " in " + dataDir.string() +
                   " cannot be used (" + error + "). Remove it and start the game again: the " +
                   "game then puts its own copy there. If that does not help, reinstall the " +
                   "game.");
}

} // namespace

int runEdition(const Edition& edition, int argc, char** argv) {
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                              std::getenv("QUADRILLO_REDUCE_FLASHING"));
    const auto usage = [&] {
        return usageText(edition.programName,
                         keysHint(manualInstalledBeside(runningProgramFolder()), QUADRILLO_README),
                         chooseKeysFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    };
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(usage().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionText(edition.programName).c_str(), stdout);
        return 0;
    case CommandLine::Action::Usage:
        std::fprintf(stderr, "%s: unknown argument '%s'\n%s", edition.programName,
                     safeForTerminal(line.badArgument).c_str(), usage().c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }

    // From here on a failure is shown in a box as well: the player may have no terminal.
    setFatalErrorHook([](const std::string& message) { showMessageBox(BoxTitle, message); });
    enterDataFolder(edition);
    Font font = Font::loadDefault();
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(font, "QUADRILLO");
    if (!platform) {
        showMessageBox(BoxTitle, "The game cannot open its window. Start it from a desktop "
                                 "session; the reason is printed on standard error.");
        return 1;
    }
    Game game(*platform, edition);
    game.palette.reduceFlashing = line.reduceFlashing;
    for (const std::string& message : readKeysFile(
             chooseKeysFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), game.ownKeys))
        std::fprintf(stderr, "quadrillo: %s\n", message.c_str());
    int status = runGame(game);
    platform->showFarewell();
    return status;
}

} // namespace quadrillo
