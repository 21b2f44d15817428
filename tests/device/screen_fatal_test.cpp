// Stopping on a programming error: the message, the back end's hook and the exit status.
#include "device/Fatal.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quadrillo {
namespace {

TEST(FatalError, PrintsTheMessageAndExitsWithStatusSeventy) {
    EXPECT_EXIT(fatalError("putSprite(1, 2): no room"), ::testing::ExitedWithCode(70),
                "^quadrillo: putSprite\\(1, 2\\): no room\n");
}

TEST(FatalError, TheBackEndHookSeesTheMessageOnceEvenIfItFailsInTurn) {
    auto stopWithHook = [] {
        setFatalErrorHook([](const std::string& message) {
            std::fprintf(stderr, "dialog: %s\n", message.c_str());
            fatalError("the dialog failed too");
        });
        fatalError("File not found: EGATITLE.");
    };
    EXPECT_EXIT(stopWithHook(), ::testing::ExitedWithCode(70),
                "quadrillo: File not found: EGATITLE\\.\ndialog: File not found: EGATITLE\\.\n"
                "quadrillo: the dialog failed too\n$");
}

} // namespace
} // namespace quadrillo
