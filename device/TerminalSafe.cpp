// Escaping bytes before they reach a terminal, UTF-8 text left readable.
#include "device/TerminalSafe.h"

namespace quadrillo {

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char Digits[] = "0123456789abcdef";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0xF];
}

// How many bytes a UTF-8 sequence that starts with `lead` has; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A whole sequence is passed on when it is a character a terminal only prints: no overlong
// form, no surrogate, nothing past U+10FFFF, and none of the C1 controls U+0080-U+009F.
bool printableSequence(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    char32_t code = at(0) & (0x7F >> bytes.size());
    for (std::size_t i = 1; i < bytes.size(); ++i)
        code = (code << 6) | (at(i) & 0x3F);
    static constexpr char32_t Least[] = {0, 0, 0xA0, 0x800, 0x10000};
    return code >= Least[bytes.size()] && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
}

} // namespace

void SafeTextWriter::put(char ch, std::string& out) {
    const auto byte = static_cast<unsigned char>(ch);
    if (!held_.empty()) {
        if (byte >= 0x80 && byte <= 0xBF) {
            held_ += ch;
            if (held_.size() < sequenceLength(static_cast<unsigned char>(held_[0]))) return;
            if (printableSequence(held_))
                out += held_;
            else
                finish(out);
            held_.clear();
            return;
        }
        finish(out); // cut short: escaped, and this byte starts afresh
    }
    if (ch == '\n' || ch == '\t' || (byte >= 0x20 && byte < 0x7f))
        out += ch;
    else if (sequenceLength(byte) != 0)
        held_ += ch;
    else
        appendEscaped(out, byte);
}

void SafeTextWriter::finish(std::string& out) {
    for (char held : held_)
        appendEscaped(out, static_cast<unsigned char>(held));
    held_.clear();
}

std::string safeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    SafeTextWriter writer;
    for (char ch : text)
        writer.put(ch, out);
    writer.finish(out);
    return out;
}

} // namespace quadrillo
