// Renders music strings, the menu tune or the completion tune to a WAV file through the game's
// own interpreter and tone player, so that the music can be measured and listened to.
#include "device/Music.h"
#include "device/TonePlayer.h"
#include "presentation/Tunes.h"
#include "tools/options/OutputFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quadrillo;

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: quadrillo-tune-wav [-o OUT.wav] [-r RATE] [--loops N] (--menu | "
                 "--completion | STRING...)\n"
                 "  --menu        the menu tune, strings 1-145, played N times (default once)\n"
                 "  --completion  the six strings of the completion tune\n"
                 "  STRING...     music strings played in order by one interpreter\n"
                 "  -o OUT.wav    where to write (default tune.wav); -r RATE samples per second "
                 "(default 44100)\n");
}

void putLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The WAV file's bytes: a 16-bit mono PCM header and the samples.
std::string wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    std::string out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittle(out, 16, 4); // format block size
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, static_cast<std::uint32_t>(rate), 4);
    putLittle(out, static_cast<std::uint32_t>(rate) * 2, 4);
    putLittle(out, 2, 2);  // bytes per sample frame
    putLittle(out, 16, 2); // bits per sample
    out += "data";
    putLittle(out, dataBytes, 4);
    for (std::int16_t s : samples)
        putLittle(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string outPath = "tune.wav";
    int rate = 44100;
    int loops = 1;
    bool menu = false, completion = false;
    std::vector<std::string> strings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quadrillo-tune-wav: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "-o")
            outPath = value();
        else if (arg == "-r")
            rate = std::atoi(value());
        else if (arg == "--loops")
            loops = std::atoi(value());
        else if (arg == "--menu")
            menu = true;
        else if (arg == "--completion")
            completion = true;
        else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else
            strings.push_back(arg);
    }
    if (rate < 8000 || rate > 192000 || loops < 1 || loops > 100 ||
        (menu + completion + !strings.empty()) != 1) {
        usage();
        return 2;
    }
    if (menu) {
        for (int n = 0; n < loops; ++n) {
            for (std::size_t k = 1; k <= 145; ++k)
                strings.push_back(menuTune()[k]);
        }
    } else if (completion) {
        for (std::string_view s : completionTune())
            strings.emplace_back(s);
    }

    // The game's own pair: whenever the interpreter finds the queue full, the player renders
    // until it has taken an entry, exactly as the sound card would have. One sample at a time,
    // so that the file ends where the last entry ends.
    ToneQueue queue;
    TonePlayer player(queue, rate);
    std::vector<std::int16_t> samples;
    auto renderSample = [&] {
        samples.push_back(0);
        player.render(&samples.back(), 1);
    };
    queue.setFullHandler([&] {
        const std::size_t before = queue.size();
        while (queue.size() >= before)
            renderSample();
    });
    MusicPlayer music(queue);
    for (const std::string& s : strings)
        music.playMusic(s);
    while (queue.size() > 0 || !player.idle())
        renderSample();

    std::string error;
    if (!writeOutputFile(outPath, wavBytes(samples, rate), error)) {
        std::fprintf(stderr, "quadrillo-tune-wav: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu strings, %.3f seconds at %d Hz\n", outPath.c_str(), strings.size(),
                static_cast<double>(samples.size()) / rate, rate);
    return 0;
}
