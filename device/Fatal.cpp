// Stopping the program on a programming error or a missing file, with a clear message.
#include "device/Fatal.h"

#include "device/TerminalSafe.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quadrillo {

namespace {
// The back end's way of showing the message; set once at start-up.
std::function<void(const std::string&)>& fatalHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
} // namespace

void setFatalErrorHook(std::function<void(const std::string&)> hook) {
    fatalHook() = std::move(hook);
}

void fatalError(const std::string& message) {
    static bool stopping = false;
    // The message may name a file or a folder the player chose: escaped, it cannot drive the
    // terminal. The box shows it as it is.
    std::fprintf(stderr, "quadrillo: %s\n", safeForTerminal(message).c_str());
    std::fflush(nullptr);
    // A hook that fails in turn must not bring us back here for ever.
    if (!stopping && fatalHook()) {
        stopping = true;
        // A hook may also leave by throwing (the fuzz targets go on with their next input); the
        // next stop must then reach the hook again.
        struct Reset {
            ~Reset() { stopping = false; }
        } reset;
        fatalHook()(message);
    }
    // No destructors: the sound thread may still be running, and every file the game writes is
    // already closed after each operation.
    std::fflush(nullptr);
    std::_Exit(70);
}

} // namespace quadrillo
