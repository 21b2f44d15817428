// Parsing the runner's script language.
#include "tools/harness/Script.h"

#include <charconv>
#include <sstream>
#include <utility>

namespace quadrillo::harness {

namespace {

// Splits on any run of whitespace, so "key   up" and "key up" give the same two words and trailing
// spaces add nothing.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The whole text must parse, so "12x" and " 12" are rejected; from_chars also rejects a leading
// '+', and out-of-range values fail through the bounds check rather than wrapping.
bool wholeNumber(const std::string& text, long low, long high, long& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

} // namespace

// The named table is searched first, so "end" or "tab" never becomes a single-character key; any
// other name longer than one character yields an empty value, which parseScript reports as
// unknown.
KeyValue keyForName(const std::string& name) {
    static const std::pair<const char*, const KeyValue*> named[] = {
        {"up", &keys::Up},       {"down", &keys::Down},
        {"left", &keys::Left},   {"right", &keys::Right},
        {"pgup", &keys::PageUp}, {"pgdn", &keys::PageDown},
        {"home", &keys::Home},   {"end", &keys::End},
        {"tab", &keys::Tab},     {"shift-tab", &keys::ShiftTab},
        {"enter", &keys::Enter}, {"backspace", &keys::Backspace},
        {"esc", &keys::Esc},     {"space", &keys::Space}};
    for (const auto& [n, key] : named)
        if (name == n) return *key;
    // Only bytes 33 to 126 qualify, so a space must be written "space", and bytes above 126 are
    // excluded whether char is signed or unsigned.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return name;
    return {};
}

bool parseScript(std::istream& in, std::vector<Command>& out, ParseError& error) {
    std::string line;
    int number = 0;
    // Records the 1-based number of the offending line and stops; commands parsed before it stay
    // in `out`.
    auto fail = [&](std::string message) {
        error = {number, std::move(message)};
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Dropping a trailing carriage return lets scripts with CRLF line endings parse like LF
        // ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        // A '#' comments out a line only as the start of its first word; after a command it
        // becomes an extra argument and usually fails the argument count.
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& verb = w[0];
        Command c;
        c.line = number;
        if (verb == "key") {
            // Without a third word the count stays at Command's default of 1.
            if (w.size() < 2 || w.size() > 3)
                return fail("key takes a key name and an optional count");
            c.kind = Command::Kind::Key;
            c.key = keyForName(w[1]);
            if (c.key.empty()) return fail("unknown key name '" + w[1] + "'");
            if (w.size() == 3 && !wholeNumber(w[2], 1, 1000000, c.count))
                return fail("the count of key must be a whole number from 1");
            out.push_back(c);
        } else if (verb == "type") {
            if (w.size() != 2) return fail("type takes one word of text, without spaces");
            // For "type ab12", four Key commands are pushed, all carrying this line number; a bad
            // character fails the parse after the earlier characters have already been added.
            for (char ch : w[1]) {
                Command k;
                k.kind = Command::Kind::Key;
                k.key = KeyValue(1, ch);
                k.line = number;
                if (ch <= ' ' || ch >= 127) return fail("type takes printable characters only");
                out.push_back(k);
            }
        } else if (verb == "wait") {
            // The limit of 86400000 milliseconds is one day; 0 is allowed.
            if (w.size() != 2 || !wholeNumber(w[1], 0, 86400000, c.count))
                return fail("wait takes a number of milliseconds");
            c.kind = Command::Kind::Wait;
            out.push_back(c);
        } else if (verb == "shot") {
            if (w.size() != 2) return fail("shot takes one file name");
            c.kind = Command::Kind::Shot;
            c.argument = w[1];
            out.push_back(c);
        } else if (verb == "text") {
            // Rows 1 to 25 match the range that readTextRow accepts.
            if (w.size() != 2 || !wholeNumber(w[1], 1, 25, c.count))
                return fail("text takes a row from 1 to 25");
            c.kind = Command::Kind::Text;
            out.push_back(c);
        } else if (verb == "disk") {
            if (w.size() != 2 || (w[1] != "full" && w[1] != "ok"))
                return fail("disk takes full or ok");
            c.kind = Command::Kind::Disk;
            // Stored as 1 for full and 0 for ok, which the runner tests with count != 0.
            c.count = w[1] == "full";
            out.push_back(c);
        } else if (verb == "state" || verb == "tones" || verb == "end") {
            if (w.size() != 1) return fail(verb + " takes no arguments");
            c.kind = verb == "state"   ? Command::Kind::State
                     : verb == "tones" ? Command::Kind::Tones
                                       : Command::Kind::End;
            out.push_back(c);
        } else {
            return fail("unknown command '" + verb + "'");
        }
    }
    // Reaching the end of input succeeds, so an empty script or one containing only comments gives
    // an empty command list.
    return true;
}

} // namespace quadrillo::harness
