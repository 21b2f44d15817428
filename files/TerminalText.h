// Text from files and names made safe for a terminal, and the game's notes on standard error.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace quadrillo {

// `text` with every byte a terminal could take as a command (control characters other than tab
// and line feed, DEL, and every byte from 128 on) written as \xNN. Text made safe stays as it is
// when made safe again.
std::string safeForTerminal(std::string_view text);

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
