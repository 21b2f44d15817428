// The SDL back end without a screen or a sound card: SDL's dummy video and its disk audio.
#include "device/sdl/SdlPlatform.h"
#include "device/sdl/SdlSound.h"
#include "tests/support/Posix.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// SDL's desktop-bus connection is kept for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libubsan.so\n";
}

namespace quadrillo {
namespace {

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        audioFile_ = std::string(QUADRILLO_BINARY_DIR) + "/sdl-test-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        std::remove(audioFile_.c_str());
        setenv("SDL_DISKAUDIOFILE", audioFile_.c_str(), 1);
        platform_ = SdlPlatform::create(font_, "QUADRILLO");
        ASSERT_TRUE(platform_);
    }
    void TearDown() override {
        platform_.reset();
        std::remove(audioFile_.c_str());
    }

    static void pressKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                         Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    std::vector<std::int16_t> audio() const {
        std::ifstream in(audioFile_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    Font font_;
    std::string audioFile_;
    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, KeysArriveInOrderAndTheWindowsOwnAreNotAmongThem) {
    pressKey(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM);
    pressKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT); // full screen, not a key of the game
    pressKey(SDL_SCANCODE_B, SDLK_b, KMOD_LSHIFT);
    pressKey(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL);
    pressKey(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT);
    pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(platform_->pollKey(), keys::Up);
    platform_->pause(100); // keys typed during a pause stay queued behind the first ones
    EXPECT_EQ(platform_->pollKey(), "B");
    EXPECT_EQ(platform_->pollKey(), keys::ShiftTab);
    EXPECT_EQ(platform_->pollKey(), keys::Esc);
    EXPECT_EQ(platform_->pollKey(), keys::None);
    EXPECT_EQ(platform_->pollKey(), keys::None);

    pressKey(SDL_SCANCODE_A, SDLK_a);
    pressKey(SDL_SCANCODE_DOWN, SDLK_DOWN);
    platform_->drainKeys();
    EXPECT_EQ(platform_->pollKey(), keys::None);

    pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(platform_->waitKey(), 0) << "an extended key gives character 0 to waitKey";
}

// An arrow held through the end of a level: its repeats reach neither the next level's intro
// nor its play, but a fresh press does, and so does the arrow pressed again.
TEST_F(SdlPlatformTest, AHeldKeysRepeatsAnswerNoWaitThatBeganAfterIt) {
    pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(platform_->pollKey(), keys::Right);
    for (int i = 0; i < 3; ++i)
        pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1);
    platform_->drainKeys(); // the next level's intro is drawn
    for (int i = 0; i < 3; ++i)
        pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1);
    pressKey(SDL_SCANCODE_SPACE, SDLK_SPACE);
    EXPECT_EQ(platform_->waitKey(), ' ') << "the intro is answered by the fresh press";
    EXPECT_EQ(platform_->pollKey(), keys::None);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    up.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&up);
    pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    pressKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 1);
    EXPECT_EQ(platform_->pollKey(), keys::Right);
    EXPECT_EQ(platform_->pollKey(), keys::Right) << "pressed again, it repeats again";
}

TEST_F(SdlPlatformTest, TheGamesCapsStateDecidesTheCaseOfLetters) {
    platform_->clearToggleKeys();
    pressKey(SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS);
    pressKey(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK);
    pressKey(SDL_SCANCODE_Q, SDLK_q);
    pressKey(SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT);
    // Holding Caps Lock down switches it once, however long the window system repeats it.
    pressKey(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK);
    for (int i = 0; i < 3; ++i)
        pressKey(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, 1);
    pressKey(SDL_SCANCODE_Q, SDLK_q);
    EXPECT_EQ(platform_->pollKey(), "q");
    EXPECT_EQ(platform_->pollKey(), "Q");
    EXPECT_EQ(platform_->pollKey(), "q");
    EXPECT_EQ(platform_->pollKey(), "q");
}

// Whatever the mode, each kind of wait shows what was drawn before it: a pass, every fade step,
// and a pause after the switch to the farewell's text mode.
TEST_F(SdlPlatformTest, EveryModeAndEveryWaitPresentsWhatWasDrawn) {
    Screen& screen = platform_->screen();
    std::uint64_t shown = platform_->presentCount();
    screen.fillBox(0, 0, 159, 199, 4);
    platform_->pass(1000);
    EXPECT_EQ(platform_->presentCount(), ++shown) << "a pass";
    for (int step = 0; step < 4; ++step) {
        screen.setPalette(4, 8 + step);
        platform_->showStep();
        EXPECT_EQ(platform_->presentCount(), ++shown) << "fade step " << step;
    }
    screen.setMode(Mode::Text80);
    for (int i = 0; i < 30; ++i)
        screen.printText("farewell line " + std::to_string(i), true);
    platform_->pause(5000); // 0.1 s: the last step's frame is long over
    EXPECT_EQ(platform_->presentCount(), ++shown) << "the text mode";
    EXPECT_EQ(screen.mode(), Mode::Text80);
}

// Each step of a fade costs one display frame: it is presented once, and a second present of
// the same step would hold it for a frame longer. A step that shows the picture already shown
// is not presented at all.
TEST_F(SdlPlatformTest, EachFadeStepIsPresentedExactlyOnce) {
    Screen& screen = platform_->screen();
    screen.fillBox(0, 0, 319, 199, 4);
    platform_->pass(1000);
    const std::uint64_t before = platform_->presentCount();
    for (int colour : {12, 12, 1, 0}) {
        screen.setPalette(4, colour);
        platform_->showStep();
    }
    platform_->showStep();
    EXPECT_EQ(platform_->presentCount() - before, 3u) << "12, 1 and 0; the second 12 and the "
                                                         "last step showed nothing new";
    // Nothing changed since: waiting shows nothing new, nor does a drawing that changes no pixel.
    platform_->pass(20000);
    screen.fillBox(0, 0, 10, 10, 4);
    platform_->pass(20000);
    EXPECT_EQ(platform_->presentCount() - before, 3u);
}

// A key is answered in the picture presented next, at once: the wait that the key ends does
// not present what was drawn meanwhile (the menu's colour tick) ahead of the answer, and a
// picture shown a moment before (the blink) does not hold the answer back for the rest of its
// frame. Only a fade step keeps the window for its frame.
TEST_F(SdlPlatformTest, AKeysAnswerIsPresentedAtOnce) {
    Screen& screen = platform_->screen();
    screen.fillBox(0, 0, 319, 199, 4);
    platform_->pass(1000);
    platform_->pause(2000); // the present's display frame is long over
    std::uint64_t shown = platform_->presentCount();

    screen.setPalette(4, 12); // the tick's colour change
    pressKey(SDL_SCANCODE_S, SDLK_s);
    platform_->pass(20000);
    EXPECT_EQ(platform_->presentCount(), shown) << "the key's wait presented the tick";
    EXPECT_EQ(platform_->pollKey(), "s");
    screen.fillBox(170, 130, 308, 180, 1); // the dialog that answers it
    platform_->pass(0);
    EXPECT_EQ(platform_->presentCount(), ++shown) << "the answer waited";

    // The blink went out just now; the next key's answer follows within the same frame.
    screen.setPalette(4, 9);
    platform_->pass(0);
    EXPECT_EQ(platform_->presentCount(), shown) << "two pictures in one frame without a key";
    pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(platform_->pollKey(), keys::Esc);
    screen.fillBox(170, 130, 308, 180, 0);
    platform_->pass(0);
    EXPECT_EQ(platform_->presentCount(), ++shown) << "the answer waited for the blink's frame";

    // A fade step is seen for its whole frame, keys or not.
    platform_->pause(2000);
    screen.setPalette(4, 1);
    platform_->showStep();
    shown = platform_->presentCount();
    pressKey(SDL_SCANCODE_S, SDLK_s);
    EXPECT_EQ(platform_->pollKey(), "s");
    screen.fillBox(170, 130, 308, 180, 1);
    platform_->pass(0);
    EXPECT_EQ(platform_->presentCount(), shown) << "the fade step lost its frame";
    platform_->pass(40000);
    EXPECT_EQ(platform_->presentCount(), shown + 1);
}

// A loop's quiet passes are slept in one piece and counted afterwards: without a key every
// pass is counted, a key typed ahead ends them before the first, and a key typed meanwhile ends
// them early with the passes before it counted. A wait until a key counts nothing for the loop.
TEST_F(SdlPlatformTest, IdlePassesCountTheQuietPassesBeforeAKey) {
    std::int64_t quiet = 0;
    const auto count = [&] { ++quiet; };
    KeyValue key;
    EXPECT_EQ(platform_->idlePasses(3, 1000, key, count), 3);
    EXPECT_EQ(key, keys::None);
    EXPECT_EQ(quiet, 3);

    quiet = 0;
    pressKey(SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(platform_->idlePasses(5, 1000000, key, count), 0);
    EXPECT_EQ(key, "a");
    EXPECT_EQ(quiet, 0);

    const auto typeLater = [](SDL_Scancode scancode, SDL_Keycode sym) {
        return std::thread([=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            pressKey(scancode, sym);
        });
    };
    quiet = 0;
    std::thread typist = typeLater(SDL_SCANCODE_B, SDLK_b);
    const std::int64_t done = platform_->idlePasses(200, 10000, key, count);
    typist.join();
    EXPECT_EQ(key, "b");
    EXPECT_LT(done, 200);
    EXPECT_EQ(quiet, done);

    quiet = 0;
    typist = typeLater(SDL_SCANCODE_C, SDLK_c);
    platform_->idlePasses(UntilKey, 1000, key, count);
    typist.join();
    EXPECT_EQ(key, "c");
    EXPECT_EQ(quiet, 0);
}

// Closing the window ends the game at once with status 0, whatever waits; so do SIGINT and
// SIGTERM, which SDL turns into the same close.
TEST_F(SdlPlatformTest, ClosingTheWindowOrASignalEndsTheGameWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*ends)();
    } cases[] = {{"window closed",
                  [] {
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      SDL_PushEvent(&e);
                  }},
                 {"SIGINT", [] { std::raise(SIGINT); }},
                 {"SIGTERM", [] { std::raise(SIGTERM); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                c.ends();
                for (int i = 0; i < 100; ++i)
                    platform_->pass(10000);
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// The stretches of sound in what the card played: where each starts and how long it lasts.
std::vector<std::pair<std::size_t, std::size_t>>
soundRuns(const std::vector<std::int16_t>& samples) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < samples.size() && samples[j] != 0)
            ++j;
        runs.emplace_back(i, j - i);
        i = j;
    }
    return runs;
}

TEST_F(SdlPlatformTest, TheSoundCardHearsEachToneForItsDurationAndTheBellBesideThem) {
#ifdef _WIN32
    QUADRILLO_POSIX_ONLY("SDL's disk audio file under wine holds the tones but not the bell "
                         "played after them; the tone queue itself is tested in test_device");
#endif
    // 0.1 s of 1000 Hz, 0.05 s of silence, 0.1 s of 500 Hz at the device's 48 000 Hz; a square
    // wave has no zero samples, so each tone is one unbroken stretch of sound.
    platform_->tones().push({1000, 0.1});
    platform_->tones().push({0, 0.05});
    platform_->tones().push({500, 0.1});
    auto playFor = [&](std::size_t samples) {
        std::vector<std::int16_t> heard;
        for (int i = 0; i < 1000 && heard.size() < samples; ++i) {
            platform_->pass(10000);
            heard = audio();
        }
        return heard;
    };
    std::vector<std::int16_t> samples = playFor(48000 / 2);
    auto runs = soundRuns(samples);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].second, 4800u);
    EXPECT_EQ(runs[1].second, 4800u);
    EXPECT_GE(runs[1].first - (runs[0].first + 4800), 2400u) << "the silent entry";
    int changes = 0;
    for (std::size_t i = runs[0].first + 1; i < runs[0].first + 4800; ++i)
        if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
    EXPECT_NEAR(changes, 200, 1);
    EXPECT_EQ(platform_->tones().size(), 0u);

    platform_->beep();
    runs = soundRuns(playFor(samples.size() + 48000 / 2));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].second, 12000u) << "a quarter of a second";
    EXPECT_EQ(platform_->tones().size(), 0u);
}

// After the end of the program's sound the queue may still be given notes (the farewell comes
// after it): they are thrown away, never waited for, even once the sound itself is gone.
TEST_F(SdlPlatformTest, NotesQueuedAfterTheSoundIsGoneAreThrownAway) {
    ToneQueue queue;
    auto sound = std::make_unique<SdlSound>(queue);
    sound->silence();
    sound.reset();
    for (int i = 0; i < 2 * static_cast<int>(ToneQueue::Capacity); ++i)
        queue.push({440, 0.05});
    EXPECT_LE(queue.size(), ToneQueue::Capacity);
}

} // namespace
} // namespace quadrillo
