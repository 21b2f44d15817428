// The keys file and the player's own keys: bad lines named and left out, and an own key giving
// its action only where the screen has it.
#include "game/Actions.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

TEST(OwnKeys, AKeyGivesItsActionWhereTheScreenHasItAndKeepsItsMeaningElsewhere) {
    OwnKeys own;
    EXPECT_TRUE(readOwnKeys("# moving with the left hand\n"
                            "w up\na left\r\ns down\nd right\n\n"
                            "  F5   Retry-All\nj yes\n",
                            own)
                    .empty());
    const struct {
        const ActionTable& table;
        KeyValue key;
        Action action;
    } cases[] = {
        {actions::play(), "w", Action::Up},
        {actions::play(), "s", Action::Down}, // the own key comes first...
        {actions::play(), "S", Action::Save}, // ...and stands for its own case only
        {actions::play(), keys::Up, Action::Up},
        {actions::play(), KeyValue("\0?", 2), Action::RetryAll}, // F5
        {actions::editor(), "d", Action::Right},
        {actions::menu(), "s", Action::Save}, // the menu has no Down: s saves there
        {actions::yesNo(), "j", Action::Yes},
        {actions::yesNo(), "w", Action::None},
        {actions::play(), keys::None, Action::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(actionFor(c.table, c.key, own), c.action);
    }
    EXPECT_EQ(actionFor(actions::play(), "w", NoOwnKeys), Action::None);
}

TEST(OwnKeys, EveryBadLineIsNamedAndLeftOutAndTheGoodOnesCount) {
    OwnKeys own;
    const std::vector<std::string> errors =
        readOwnKeys("w up\nw down\nq jump\nctrl-x undo\nx\nx undo now\nx undo\n", own);
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], "line 2: the key \"w\" has an action already, on an earlier line");
    EXPECT_EQ(errors[1].rfind("line 3: no action is called \"jump\"; the actions are: up down", 0),
              0u)
        << errors[1];
    EXPECT_EQ(errors[2].rfind("line 4: no key is called \"ctrl-x\"; a key is one character or "
                              "one of: space tab",
                              0),
              0u)
        << errors[2];
    EXPECT_EQ(errors[3], "line 5: \"x\" is not a key and an action (for example \"w up\")");
    EXPECT_EQ(errors[4],
              "line 6: \"x undo now\" is not a key and an action (for example \"w up\")");
    EXPECT_EQ(actionFor(actions::play(), "w", own), Action::Up);
    EXPECT_EQ(actionFor(actions::play(), "x", own), Action::Undo);
    EXPECT_EQ(own.keys().size(), 2u);
}

} // namespace
} // namespace quadrillo
