// The programs' command line and the variable for calmer flashing.
#include "editions/CommandLine.h"

#include <gtest/gtest.h>

using namespace quadrillo;
using Action = CommandLine::Action;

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
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown + " variable " + (c.variable ? c.variable : "unset"));
        const CommandLine line = parseCommandLine(c.arguments, c.variable);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.reduceFlashing, c.reduceFlashing);
        EXPECT_EQ(line.badArgument, c.bad);
    }
}

TEST(CommandLine, TextsNameTheProgram) {
    EXPECT_EQ(versionText("quadrillo4"), std::string("quadrillo4 ") + QUADRILLO_VERSION + "\n");
    const std::string usage = usageText("quadrillo4");
    EXPECT_EQ(usage.rfind("usage: quadrillo4 [--reduce-flashing]\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("four-colour"), std::string::npos);
    EXPECT_NE(usage.find("QUADRILLO_REDUCE_FLASHING"), std::string::npos);
    EXPECT_NE(usageText("quadrillo16").find("16-colour"), std::string::npos);
}
