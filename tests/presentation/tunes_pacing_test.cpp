// The tunes on the headless machine: the queue fills at once, then each string costs its length.
#include "presentation/Tunes.h"

#include "device/Music.h"
#include "device/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

const Font& blankFont() {
    static const Font font;
    return font;
}

TEST(TunePacing, MenuStringsWaitOnlyOnceTheQueueIsFull) {
    HeadlessPlatform machine(blankFont());
    MusicPlayer music(machine.tones());
    // Strings 1-10 hold 36 notes: they go into the queue without any time passing.
    for (std::size_t k = 1; k <= 10; ++k)
        music.playMusic(menuTune()[k]);
    EXPECT_EQ(machine.nowMicros(), 0);
    // From then on a string of four legato thirty-second notes costs 0.2 s: the first notes
    // taken make room for the 39th and 40th, and every later string waits for four more.
    for (std::size_t k = 11; k <= 20; ++k) {
        music.playMusic(menuTune()[k]);
        EXPECT_NEAR(machine.nowMicros(), 50000 + 200000 * static_cast<std::int64_t>(k - 11), 25)
            << k;
    }
}

TEST(TunePacing, CompletionStringsOverlapTheFlashes) {
    HeadlessPlatform machine(blankFont());
    MusicPlayer music(machine.tones());
    const auto& tune = completionTune();
    music.playMusic(tune[0]);
    music.playMusic(tune[1]); // 20 notes into the empty queue: no waiting
    EXPECT_EQ(machine.nowMicros(), 0);
    music.playMusic(tune[2]); // 21 more: three notes of string 2 must have been taken
    EXPECT_NEAR(machine.nowMicros(), 100000, 25);
}

} // namespace
} // namespace quadrillo
