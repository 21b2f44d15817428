// The game's notes on standard error, and a guard that makes a stream safe for a terminal
// (safeForTerminal itself is in device/TerminalSafe.h).
#pragma once

#include "device/TerminalSafe.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace quadrillo {

// "quadrillo: REASON" on standard error, the reason made safe for a terminal. The screens keep
// their own words; this is for a player who started the game from a terminal.
void tellOnStderr(std::string_view reason);
// The same, but a reason already told once in this run is not told again (a level file that
// cannot be read would otherwise be told at every level start).
void tellOnceOnStderr(std::string_view reason);

// While it lives, everything written to `stream` (std::cerr in the tools) goes through
// safeForTerminal line by line, so a name or a line quoted from a hostile file cannot drive the
// terminal.
class TerminalSafeStream {
  public:
    explicit TerminalSafeStream(std::ostream& stream);
    ~TerminalSafeStream();
    TerminalSafeStream(const TerminalSafeStream&) = delete;
    TerminalSafeStream& operator=(const TerminalSafeStream&) = delete;

  private:
    struct Filter;
    std::ostream& stream_;
    std::unique_ptr<Filter> filter_;
};

} // namespace quadrillo
