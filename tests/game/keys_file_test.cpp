// The player's keys file as the programs read it at start-up: none is no keys of one's own, a
// bad line is named with the file and left out, a file that cannot be read is said so.
#include "editions/CommandLine.h"
#include "game/Actions.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quadrillo {
namespace {

namespace fs = std::filesystem;

TEST(KeysFile, ReadAtStartWithEveryBadLineNamed) {
    const fs::path dir = test::makeScratchFolder("keys-file");
    const fs::path keys = dir / "keys";
    OwnKeys own;
    EXPECT_TRUE(readKeysFile(keys, own).empty()) << "no file: the usual keys, nothing said";
    EXPECT_TRUE(own.empty());

    std::ofstream(keys) << "w up\ns down\nq jump\n";
    const std::vector<std::string> said = readKeysFile(keys, own);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(
        said[0].rfind("keys file " + keys.string() + ", line 3: no action is called \"jump\"", 0),
        0u)
        << said[0];
    EXPECT_NE(said[0].find("(the line is left out)"), std::string::npos);
    EXPECT_EQ(actionFor(actions::play(), "s", own), Action::Down);
    EXPECT_EQ(actionFor(actions::play(), "q", own), Action::None);

    fs::remove(keys);
    fs::create_directory(keys); // a folder by that name
    OwnKeys none;
    const std::vector<std::string> folder = readKeysFile(keys, none);
    ASSERT_EQ(folder.size(), 1u);
    EXPECT_EQ(folder[0].rfind("the keys file cannot be read (", 0), 0u) << folder[0];
    EXPECT_TRUE(none.empty());
    fs::remove_all(dir);
}

} // namespace
} // namespace quadrillo
