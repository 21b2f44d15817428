// Text from files and names made safe for a terminal: every byte that could drive it escaped.
#pragma once

#include <string>
#include <string_view>

namespace quadrillo {

// `text` with every byte a terminal could take as a command (control characters other than tab
// and line feed, DEL, the C1 controls, and every byte from 128 on that is not part of a whole,
// valid UTF-8 character) written as \xNN; UTF-8 text (an accented name) stays readable. Text
// made safe stays as it is when made safe again.
std::string safeForTerminal(std::string_view text);

// The same, a byte at a time: a UTF-8 sequence is held until it is whole. `finish` escapes one
// still cut short when the text ends.
class SafeTextWriter {
  public:
    void put(char ch, std::string& out);
    void finish(std::string& out);

  private:
    std::string held_;
};

} // namespace quadrillo
