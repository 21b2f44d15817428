// The programs' command line and the variable for calmer flashing.
#include "editions/CommandLine.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quadrillo;
using Action = CommandLine::Action;

// Each row pairs the arguments and the variable with the expected action, flashing flag and bad
// argument. The rows show that an unset, empty or "0" variable leaves flashing off while "1" and
// "yes" turn it on. The --reduce-flashing flag still counts beside --version or a bad argument.
// Both --help=all and an empty argument give Usage, not Help.
TEST(CommandLine, OptionsAndTheVariable) {
    struct Case {
        std::vector<std::string> arguments;
        const char* variable;
        Action action;
        bool reduceFlashing;
        const char* bad;
    };
    const Case cases[] = {
        {{}, nullptr, Action::Play, false, ""},
        {{"--reduce-flashing"}, nullptr, Action::Play, true, ""},
        {{}, "1", Action::Play, true, ""},
        {{}, "yes", Action::Play, true, ""},
        {{}, "0", Action::Play, false, ""},
        {{}, "", Action::Play, false, ""},
        {{"--help"}, nullptr, Action::Help, false, ""},
        {{"-h"}, nullptr, Action::Help, false, ""},
        {{"--version"}, nullptr, Action::Version, false, ""},
        {{"--reduce-flashing", "--version"}, nullptr, Action::Version, true, ""},
        {{"-x"}, nullptr, Action::Usage, false, "-x"},
        {{"--reduce-flashing", "level3"}, nullptr, Action::Usage, true, "level3"},
        {{"--help=all"}, nullptr, Action::Usage, false, "--help=all"},
        {{""}, nullptr, Action::Usage, false, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets mark where each argument starts and ends, so an empty argument still shows
        // in the trace as [].
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown + " variable " + (c.variable ? c.variable : "unset"));
        // A null variable stands for the variable being unset, as the "unset" in the trace says.
        const CommandLine line = parseCommandLine(c.arguments, c.variable);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.reduceFlashing, c.reduceFlashing);
        EXPECT_EQ(line.badArgument, c.bad);
    }
}

TEST(CommandLine, TextsNameTheProgram) {
    // The expected text is the program name, a space, the build's version string and a newline.
    EXPECT_EQ(versionText("quadrillo4"), std::string("quadrillo4 ") + QUADRILLO_VERSION + "\n");
    const std::string usage = usageText("quadrillo4", keysHint(true, {}));
    EXPECT_EQ(usage.rfind("usage: quadrillo4 [--reduce-flashing]\n", 0), 0u) << usage;
    // Each edition names its own colour mode, and the usage always names the variable that calms
    // flashing.
    EXPECT_NE(usage.find("four-colour"), std::string::npos);
    EXPECT_NE(usage.find("QUADRILLO_REDUCE_FLASHING"), std::string::npos);
    EXPECT_NE(usageText("quadrillo16", keysHint(true, {})).find("16-colour"), std::string::npos);
}

// `man quadrillo` is named only where the page lies beside the program as installed; a game run
// from its build tree has none and names the README instead.
TEST(CommandLine, HelpNamesTheManualOnlyWhereItIsInstalled) {
    // Folders are laid out like an install prefix: bin beside share/man/man6, with a README at the
    // root.
    const std::filesystem::path root = quadrillo::test::makeScratchFolder("help");
    const std::filesystem::path bin = root / "bin", man6 = root / "share" / "man" / "man6";
    std::filesystem::create_directories(bin);
    const std::filesystem::path readme = root / "README.md";
    std::ofstream(readme) << "# QUADRILLO\n";

    EXPECT_FALSE(manualInstalledBeside(bin)) << "nothing installed yet";
    // An empty folder path finds no manual either.
    EXPECT_FALSE(manualInstalledBeside({}));
    EXPECT_EQ(keysHint(false, readme), "The keys are in the README: " + readme.string() + "\n");
    // When the README path does not exist, the hint still names README.md and never mentions man.
    EXPECT_EQ(keysHint(false, root / "gone.md").find("man"), std::string::npos);
    EXPECT_NE(keysHint(false, root / "gone.md").find("README.md"), std::string::npos);

    // Each page, plain or gzipped, is made alone, and share is removed afterwards, so one case
    // cannot make the other pass.
    for (const char* page : {"quadrillo.6", "quadrillo.6.gz"}) {
        SCOPED_TRACE(page);
        std::filesystem::create_directories(man6);
        std::ofstream(man6 / page) << ".TH QUADRILLO 6\n";
        EXPECT_TRUE(manualInstalledBeside(bin));
        std::filesystem::remove_all(root / "share");
    }
    // With the flag true the hint names the manual even though a README exists.
    EXPECT_NE(usageText("quadrillo16", keysHint(true, readme)).find("man quadrillo\n"),
              std::string::npos);
    std::filesystem::remove_all(root);
}
