// Fuzzes the music strings: any string plays into the tone queue or stops the program cleanly.
#include "device/Music.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::catchCleanStops();
    ToneQueue queue;
    // Nobody plays the tones: a full queue is emptied at once.
    queue.setFullHandler([&queue] {
        ToneEntry entry;
        while (queue.pop(entry)) {
        }
    });
    MusicPlayer player(queue);
    try {
        player.playMusic(fuzz::asText(data, size));
    } catch (const fuzz::CleanStop&) {
    }
    return 0;
}
