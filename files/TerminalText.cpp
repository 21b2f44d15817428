// Escaping bytes before they reach a terminal, and the game's notes on standard error.
#include "files/TerminalText.h"

#include <cstdio>
#include <mutex>
#include <ostream>
#include <set>
#include <streambuf>

namespace quadrillo {

namespace {

void appendSafe(std::string& out, char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n' || ch == '\t' || (byte >= 0x20 && byte < 0x7f)) {
        out += ch;
    } else {
        static constexpr char Digits[] = "0123456789abcdef";
        out += "\\x";
        out += Digits[byte >> 4];
        out += Digits[byte & 0xF];
    }
}

} // namespace

std::string safeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        appendSafe(out, ch);
    return out;
}

void tellOnStderr(std::string_view reason) {
    const std::string line = "quadrillo: " + safeForTerminal(reason) + "\n";
    std::fputs(line.c_str(), stderr);
}

void tellOnceOnStderr(std::string_view reason) {
    // Only what was told is remembered here, nothing of any game.
    static std::mutex guard;
    static std::set<std::string, std::less<>> told;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!told.emplace(reason).second) return;
    }
    tellOnStderr(reason);
}

// Passes each byte on, escaped, to the stream's own buffer.
struct TerminalSafeStream::Filter : std::streambuf {
    explicit Filter(std::streambuf* target) : target(target) {}
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        std::string piece;
        appendSafe(piece, traits_type::to_char_type(ch));
        return target->sputn(piece.data(), static_cast<std::streamsize>(piece.size())) ==
                       static_cast<std::streamsize>(piece.size())
                   ? ch
                   : traits_type::eof();
    }
    int sync() override { return target->pubsync(); }
    std::streambuf* target;
};

TerminalSafeStream::TerminalSafeStream(std::ostream& stream)
    : stream_(stream), filter_(std::make_unique<Filter>(stream.rdbuf())) {
    stream_.rdbuf(filter_.get());
}

TerminalSafeStream::~TerminalSafeStream() {
    stream_.flush();
    stream_.rdbuf(filter_->target);
}

} // namespace quadrillo
