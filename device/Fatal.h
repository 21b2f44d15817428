// Stopping the program on a programming error or a missing file, with a clear message.
#pragma once

#include <functional>
#include <string>

namespace quadrillo {

// Prints "quadrillo: MESSAGE" on standard error (and lets the back end show it), then exits
// with status 70. Never returns.
[[noreturn]] void fatalError(const std::string& message);

// A back end may show the message in its own way before the program exits (a dialog box). A
// hook that throws takes the exception out of fatalError instead of the exit; only the fuzz
// targets do that, to treat the program's own clean stop as an expected outcome.
void setFatalErrorHook(std::function<void(const std::string&)> hook);

} // namespace quadrillo
