// Keeps stderr quiet while SDL probes for a display or a sound card.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace quadrillo {

// The libraries that SDL tries in turn print their own complaints on stderr when there is no
// display or no sound card; the player is told once, in our words, instead.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
#ifdef _WIN32
        int null = open("NUL", O_WRONLY);
#else
        int null = open("/dev/null", O_WRONLY);
#endif
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

} // namespace quadrillo
