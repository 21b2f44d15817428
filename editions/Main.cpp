// The program's start: the command line, the data folder, the font, the window, the game.
#include "editions/Main.h"

#include "device/Fatal.h"
#include "device/ImageFile.h"
#include "device/Utf8Path.h"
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
#include <optional>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace fs = std::filesystem;

namespace quadrillo {

namespace {

constexpr const char* BoxTitle = "QUADRILLO";

#ifdef _WIN32
std::string narrow(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring widen(const char* text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (n <= 1) return {};
    std::wstring out(static_cast<std::size_t>(n - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    return out;
}

// The arguments as UTF-8, read from the wide command line: argv holds them in the ANSI code
// page, which cannot hold every letter.
std::vector<std::string> programArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(narrow(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

// An environment variable as UTF-8, or nothing when it is unset.
std::optional<std::string> environment(const char* name) {
    const wchar_t* value = _wgetenv(widen(name).c_str());
    if (!value) return std::nullopt;
    return narrow(value);
}

// The game is a windowed program, with no console of its own; --help and --version write to the
// console it was started from, when there is one and the output goes nowhere else.
void attachConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    (void)std::freopen("CONOUT$", "w", stdout);
    (void)std::freopen("CONOUT$", "w", stderr);
}

// The data folder: QUADRILLO_DATA_DIR if set, else QUADRILLO in the player's roaming
// application data (%APPDATA%).
fs::path dataFolder() {
    if (const auto chosen = environment("QUADRILLO_DATA_DIR"); chosen && !chosen->empty())
        return utf8Path(*chosen);
    if (const auto appData = environment("APPDATA"); appData && !appData->empty())
        return utf8Path(*appData) / "QUADRILLO";
    return {};
}
std::string noDataFolderReason() {
    return "APPDATA is not set";
}
#else
std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

void attachConsole() {}

fs::path dataFolder() {
    return chooseDataFolder(std::getenv("QUADRILLO_DATA_DIR"), std::getenv("XDG_DATA_HOME"),
                            std::getenv("HOME"));
}
std::string noDataFolderReason() {
    const char* home = std::getenv("HOME");
    return std::string("HOME is ") + (home ? "empty" : "not set");
}
#endif

// Makes the data folder ready and enters it: the game opens every file by its bare name.
void enterDataFolder(const Edition& edition) {
    const fs::path dataDir = dataFolder();
    if (dataDir.empty())
        fatalError("The game has no folder to keep its files in: " + noDataFolderReason() +
                   ". Set QUADRILLO_DATA_DIR to a folder for them.");
    const DataFolderReport report =
        prepareDataFolder(findShippedFolder(runningProgramFolder()), dataDir);
    if (!report.ok) fatalError(report.message);
    // The message names the folder, which the player may have named with any bytes.
    if (!report.message.empty()) tellOnStderr(report.message);
    std::error_code ec;
    fs::current_path(dataDir, ec);
    if (ec)
        fatalError("The game cannot enter its data folder " + utf8Text(dataDir) + ": " +
                   ec.message() + ". Set QUADRILLO_DATA_DIR to a folder you can use.");

    // The pictures are read only after the title; a damaged file is better told now, with
    // what to do about it.
    std::string error;
    const auto data = tryLoadImageFile(edition.imageFile, error);
    SpriteSet sprites;
    if (data) loadTitleImages(*data, edition.colourMode, sprites, error);
    if (!error.empty())
        fatalError(std::string(edition.imageFile) + " in " + utf8Text(dataDir) +
                   " cannot be used (" + error + "). Remove it and start the game again: the " +
                   "game then puts its own copy there. If that does not help, reinstall the " +
                   "game.");
}

} // namespace

int runEdition(const Edition& edition, int argc, char** argv) {
    const std::optional<std::string> reduceFlashing = environment("QUADRILLO_REDUCE_FLASHING");
    const CommandLine line = parseCommandLine(programArguments(argc, argv),
                                              reduceFlashing ? reduceFlashing->c_str() : nullptr);
    if (line.action != CommandLine::Action::Play) attachConsole();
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
