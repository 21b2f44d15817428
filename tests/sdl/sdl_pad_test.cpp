// Playing with a pad through SDL's game controller interface, on SDL's virtual joystick: the
// buttons, a held d-pad, a pad unplugged mid-move, and whole games played by pad alone (run
// again in a real X window under Xvfb by ctest sdl.pad_game_x11).
#include "device/Pad.h"
#include "device/TextReadback.h"
#include "device/sdl/SdlPlatform.h"
#include "editions/Editions.h"
#include "editions/Screens.h"
#include "game/PasswordTable.h"
#include "tests/support/Boards.h"
#include "tests/support/Posix.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace quadrillo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A pad that SDL believes is plugged in: every button of a game controller, and its axes.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        std::memset(&desc, 0, sizeof desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void set(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class SdlPad : public ::testing::Test {
  protected:
    void SetUp() override {
        // The real X window when ctest runs this under Xvfb, SDL's dummy video otherwise.
        const char* video = std::getenv("QUADRILLO_TEST_VIDEO");
        setenv("SDL_VIDEODRIVER", video && *video ? video : "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        audioFile_ = std::string(QUADRILLO_BINARY_DIR) + "/sdl-pad-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        setenv("SDL_DISKAUDIOFILE", audioFile_.c_str(), 1);
        // SDL hands a pad's presses only to a window that has the focus, which neither the dummy
        // display nor a bare X server gives.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        platform_ = SdlPlatform::create(font_, "QUADRILLO");
        ASSERT_TRUE(platform_);
    }
    void TearDown() override {
        pad_.reset();
        platform_.reset();
        std::remove(audioFile_.c_str());
    }
    void plugIn() {
        pad_ = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad_->ok()) << SDL_GetError();
        settle();
        ASSERT_EQ(platform_->padsOpen(), 1);
    }
    // Lets the platform read the pad: a wait long enough that it looks at its events.
    void settle() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        platform_->pass(0);
    }
    // Pressed and let go between two reads of the pad.
    void tap(SDL_GameControllerButton button) {
        pad_->set(button, true);
        settle();
        pad_->set(button, false);
        settle();
    }
    // Every key waiting now.
    std::vector<KeyValue> keysNow() {
        std::vector<KeyValue> out;
        for (KeyValue k = platform_->pollKey(); !k.empty(); k = platform_->pollKey())
            out.push_back(k);
        return out;
    }

    Font font_ = Font::loadDefault();
    std::string audioFile_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<VirtualPad> pad_;
};

TEST_F(SdlPad, ButtonsAndTheDpadGiveTheirKeysAndAPadComesAndGoes) {
    ASSERT_EQ(platform_->padsOpen(), 0);
    plugIn();
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    settle();
    pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    settle();
    EXPECT_EQ(keysNow(),
              (std::vector<KeyValue>{keys::PadA, keys::Left, keys::PadLeftShoulder, keys::Down}));

    pad_->unplug();
    settle();
    EXPECT_EQ(platform_->padsOpen(), 0);
    plugIn(); // plugged in again while the game runs
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(keysNow(), (std::vector<KeyValue>{keys::PadB}));
}

// Held, the d-pad steps at once, then after half a second 25 times a second, as a held key; a
// pad pulled out while a direction is held stops at once. The window's clock is the real one,
// so the repeats are judged by the time that really passed (a busy machine oversleeps); the
// rate itself is the pad's own test, on a clock of its own.
TEST_F(SdlPad, AHeldDpadRepeatsAndAPadUnpluggedMidMoveStops) {
    using Clock = std::chrono::steady_clock;
    // The most repeats a direction held this long can have made: at 0.5 s and every 0.04 s on.
    const auto mostRepeats = [](Clock::duration held) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(held).count();
        return micros < Pad::RepeatDelayMicros
                   ? std::size_t{0}
                   : static_cast<std::size_t>((micros - Pad::RepeatDelayMicros) /
                                              Pad::RepeatMicros) +
                         1;
    };
    plugIn();
    const Clock::time_point before = Clock::now(); // the press comes after this
    pad_->set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    settle();
    const Clock::time_point pressed = Clock::now(); // and before this
    EXPECT_EQ(keysNow(), (std::vector<KeyValue>{keys::Right}));
    platform_->pass(400000);
    EXPECT_LE(keysNow().size(), mostRepeats(Clock::now() - before))
        << "no repeat within the first half second";
    platform_->pause(15000); // about 0.7 s held: repeats at 0.5, 0.54, ... 0.66 s
    const Clock::time_point polled = Clock::now();
    const std::size_t repeats = keysNow().size();
    EXPECT_GE(repeats, mostRepeats(polled - pressed) > 0 ? 1u : 0u) << "a held direction repeats";
    EXPECT_LE(repeats, mostRepeats(Clock::now() - before)) << "repeats faster than 25 a second";

    pad_->unplug();
    settle();
    keysNow();
    platform_->pause(15000);
    EXPECT_TRUE(keysNow().empty()) << "the unplugged pad's direction went on repeating";
    EXPECT_EQ(platform_->padsOpen(), 0);
}

// The game played from its title to its farewell by pad alone, each press made as the game waits
// for the screen named with it.
class PadScript {
  public:
    PadScript(Game& game, VirtualPad& pad) : game_(game), pad_(pad) {}
    PadScript& press(const char* screen, SDL_GameControllerButton button, int times = 1) {
        for (int i = 0; i < times; ++i)
            steps_.push_back({screen, button, {}});
        return *this;
    }
    PadScript& then(const char* screen, std::function<void()> check) {
        steps_.push_back({screen, SDL_CONTROLLER_BUTTON_INVALID, std::move(check)});
        return *this;
    }
    PadScript& steps(const char* screen, const std::string& moves) {
        for (char m : moves)
            press(screen, m == 'u'   ? SDL_CONTROLLER_BUTTON_DPAD_UP
                          : m == 'd' ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                          : m == 'l' ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                     : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        return *this;
    }
    // Called by the platform whenever the game waits for a key.
    void onWait() {
        if (down_ != SDL_CONTROLLER_BUTTON_INVALID) {
            pad_.set(down_, false);
            down_ = SDL_CONTROLLER_BUTTON_INVALID;
            return;
        }
        if (steps_.empty() || std::strcmp(game_.waitingScreen, steps_.front().screen) != 0) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.check) {
            step.check();
            return;
        }
        pad_.set(step.button, true);
        down_ = step.button;
    }
    bool done() const { return steps_.empty(); }
    std::string next() const { return steps_.empty() ? "" : steps_.front().screen; }

  private:
    struct Step {
        const char* screen;
        SDL_GameControllerButton button;
        std::function<void()> check;
    };
    Game& game_;
    VirtualPad& pad_;
    std::deque<Step> steps_;
    SDL_GameControllerButton down_ = SDL_CONTROLLER_BUTTON_INVALID;
};

class SdlPadGame : public SdlPad {
  protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        dir_ = test::makeScratchFolder("sdl-pad");
        for (const char* name : {"QUADR0.LEV", "EGATITLE.", "CGATITLE."})
            fs::copy_file(fs::path(QUADRILLO_BINARY_DIR) / "data" / name, dir_ / name);
        fs::current_path(dir_);
        SdlPad::SetUp();
        plugIn();
    }
    void TearDown() override {
        SdlPad::TearDown();
        fs::current_path(oldDir_);
        fs::remove_all(dir_);
    }
    // Plays the game from the title with `script` until the game ends; the script must be used up.
    void play(PadScript& script, Game& game) {
        platform_->setWaitHook([&script] { script.onWait(); });
        EXPECT_EQ(runGame(game), 0);
        platform_->setWaitHook({});
        EXPECT_TRUE(script.done()) << "the game ended waiting for \"" << script.next() << '"';
    }

    fs::path oldDir_, dir_;
};

constexpr auto A = SDL_CONTROLLER_BUTTON_A;
constexpr auto B = SDL_CONTROLLER_BUTTON_B;
constexpr auto Start = SDL_CONTROLLER_BUTTON_START;
constexpr auto Down = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr auto Right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

// Level 1 begun, half played, saved in slot B, played wrong, loaded back and solved; then the
// game is left from the menu: every press on the pad.
TEST_F(SdlPadGame, ALevelSolvedAndAGameSavedAndLoadedByPadAlone) {
    const std::string solution = test::shippedLevelSource().at(0).solution;
    ASSERT_FALSE(solution.empty());
    const std::string first = solution.substr(0, 10), rest = solution.substr(10);
    Game game(*platform_, edition16());
    Board saved;
    PadScript script(game, *pad_);
    script
        .press("menu", A)             // Begin
        .press("choose-level", Start) // Enter: level 1
        .press("level-intro", A)      // any key
        .steps("play", first)
        .press("play", SDL_CONTROLLER_BUTTON_LEFTSHOULDER) // save
        .press("save-game", Down)                          // the unseen choice: B
        .press("save-game", A)
        .then("play", [&] { saved = game.position.board; })
        .steps("play", "uuuu")                              // wandering off
        .press("play", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) // load
        .press("load-game", Down)
        .press("load-game", A)
        .then("play", [&] { EXPECT_EQ(game.position.board, saved) << "the game loaded back"; })
        .steps("play", rest)
        .then("level-intro", [&] { EXPECT_EQ(game.position.level, 2) << "level 1 solved"; })
        .press("level-intro", A)
        .press("play", B) // Quit ?
        .press("play-question", A)
        .press("quit-message", A)
        .press("menu", B) // Quit to the system ?
        .press("quit-dialog", A);
    play(script, game);
    EXPECT_TRUE(fs::exists("QUADRSAV.LEV"));
}

// A password typed by pad: Down rolls the letter in its place, A keeps it, Start is Enter.
TEST_F(SdlPadGame, APasswordEnteredByPad) {
    const std::string password = passwordTable()[2];
    Game game(*platform_, edition4());
    PadScript script(game, *pad_);
    script.press("menu", A);
    // The first press in a place types the letter chosen last ("a" at first), each one after it
    // the next letter.
    int choice = 0;
    for (char c : password) {
        const int target = c - 'a';
        script.press("choose-level", Down, 1 + (target - choice + 26) % 26);
        script.press("choose-level", A);
        choice = target;
    }
    script.then("choose-level", [&] { EXPECT_EQ(readTextCells(game.screen, 11, 21, 8), password); })
        .press("choose-level", Start)
        .then("level-intro", [&] { EXPECT_EQ(game.position.level, 2); })
        .press("level-intro", A)
        .press("play", SDL_CONTROLLER_BUTTON_BACK) // Retry All: asked, and answered no by B
        .press("play-question", B)
        .press("play", B)
        .press("play-question", A)
        .press("quit-message", A)
        .press("menu", B)
        .press("quit-dialog", Right) // no answer yet
        .press("quit-dialog", A);
    play(script, game);
}

} // namespace
} // namespace quadrillo
