// The game's notes on standard error and the tools' escaped error stream.
#include "files/TerminalText.h"

#include "device/TerminalSafe.h"

#include <cstdio>
#include <mutex>
#include <ostream>
#include <set>
#include <streambuf>

namespace quadrillo {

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
        writer.put(traits_type::to_char_type(ch), piece);
        return pass(piece) ? ch : traits_type::eof();
    }
    int sync() override { return target->pubsync(); }
    // Escapes a sequence still cut short when the guard goes.
    void finish() {
        std::string piece;
        writer.finish(piece);
        pass(piece);
    }
    bool pass(const std::string& piece) {
        return target->sputn(piece.data(), static_cast<std::streamsize>(piece.size())) ==
               static_cast<std::streamsize>(piece.size());
    }
    std::streambuf* target;
    SafeTextWriter writer;
};

TerminalSafeStream::TerminalSafeStream(std::ostream& stream)
    : stream_(stream), filter_(std::make_unique<Filter>(stream.rdbuf())) {
    stream_.rdbuf(filter_.get());
}

TerminalSafeStream::~TerminalSafeStream() {
    stream_.flush();
    filter_->finish();
    stream_.rdbuf(filter_->target);
}

} // namespace quadrillo
