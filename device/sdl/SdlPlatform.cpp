// The SDL2 back end: events and keys, waiting without spinning, presenting, and the sound.
#include "device/sdl/SdlPlatform.h"

#include "device/TypeAhead.h"
#include "device/sdl/QuietStderr.h"
#include "device/sdl/SdlDisplay.h"
#include "device/sdl/SdlKeys.h"
#include "device/sdl/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <errno.h>
#include <limits>
#include <map>
#include <string>
#include <thread>

namespace quadrillo {

using Clock = std::chrono::steady_clock;

namespace {

constexpr double FarewellSeconds = 1.5;
// The longest single sleep: nothing needs it, but a lost wake-up then costs no more than this.
constexpr int LongestSleepMs = 1000;
// SDL's event wait turns into a millisecond poll while a pad is open; the game sleeps in
// steps of its own instead, and reads the pad (and the keys) after each.
constexpr int PadPollMs = 5;

// Holds SDL's video and events for the life of the platform.
struct SdlSystem {
    bool ok = false;
    std::string error;
    void start() {
        {
            QuietStderr quiet;
            ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        }
        if (!ok) {
            error = SDL_GetError();
            return;
        }
        // With no display SDL falls back to drawing into memory, where nobody sees the game;
        // that is only wanted when asked for by name (the tests ask for "dummy").
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible =
            driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && *asked)) {
            ok = false;
            error = "only SDL's invisible \"" + std::string(driver) + "\" display is available";
            return;
        }
        // Pads are welcome but not needed: without them the game plays from the keyboard.
        pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    bool pads = false;
    ~SdlSystem() { SDL_Quit(); }
};

} // namespace

struct SdlPlatform::Impl {
    SdlSystem system;
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<SdlSound> sound;
    KeyMap keyMap;
    TypeAhead typeAhead;
    Pad* pad = nullptr; // the platform's, fed from the pads below
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    int stickX = 0, stickY = 0; // the left stick of the pad that moved it last
    Uint32 wakeEvent = 0;       // the sound's notices: room in the queue, or an idle device
    std::FILE* log = nullptr;

    // What the window shows now.
    std::uint64_t shownVersion = std::numeric_limits<std::uint64_t>::max();
    Mode shownMode = Mode::Colour16;
    bool windowDirty = true;
    Clock::time_point lastPresent{};
    // A key was taken and the picture that answers it is not out yet: it goes out at once,
    // unless the picture shown is a fade step, which holds the window for its frame.
    bool answering = false;
    bool stepShown = false;
    Clock::duration frame{};
    Clock::time_point lastPump{};
    std::uint64_t presents = 0;
    std::function<void()> waitHook;
};

namespace {

Clock::duration secondsToDuration(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

void logEvent(SdlPlatform::Impl& impl, char what) {
    if (!impl.log) return;
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
            .count();
    std::fprintf(impl.log, "%c %lld\n", what, static_cast<long long>(micros));
    std::fflush(impl.log);
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const Font& font, const char* windowTitle) {
    auto impl = std::make_unique<Impl>();
    std::string error;
    impl->system.start();
    if (impl->system.ok)
        impl->display = SdlDisplay::open(windowTitle, error);
    else
        error = impl->system.error;
    if (!impl->display) {
#ifdef _WIN32
        std::fprintf(stderr, "quadrillo: no display to open a window on (%s)\n", error.c_str());
#else
        std::fprintf(
            stderr,
            "%s: no display to open a window on (%s); to play without a screen, run it under a "
            "virtual one: xvfb-run -a %s\n",
            program_invocation_short_name, error.c_str(), program_invocation_short_name);
#endif
        return nullptr;
    }
    // The game reads key presses only; no text input, no on-screen keyboards.
    SDL_StopTextInput();
    // What the keyboard shows until the game clears it at the end of its start-up.
    impl->keyMap.setCaps((SDL_GetModState() & KMOD_CAPS) != 0);
    // Each step of a fade is seen for a whole frame; with vsync the present itself waits for
    // the frame's end, so a little less suffices.
    double period = impl->display->framePeriod();
    impl->frame = secondsToDuration(impl->display->vsync() ? period * 0.75 : period);

    if (const char* logFile = SDL_getenv("QUADRILLO_PRESENT_LOG"); logFile && *logFile)
        impl->log = std::fopen(logFile, "w");
    impl->wakeEvent = SDL_RegisterEvents(1);

    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(font, std::move(impl)));
    Impl& made = *platform->impl_;
    made.pad = &platform->pad();
    std::function<void()> notify;
    if (made.wakeEvent != static_cast<Uint32>(-1)) {
        notify = [type = made.wakeEvent] {
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        };
    }
    made.sound = std::make_unique<SdlSound>(platform->tones(), std::move(notify));
    return platform;
}

SdlPlatform::SdlPlatform(const Font& font, std::unique_ptr<Impl> impl)
    : Platform(font), impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() {
    for (auto& [id, controller] : impl_->controllers)
        SDL_GameControllerClose(controller);
    // The sound first: it holds the queue, which outlives us in the base class.
    impl_->sound.reset();
    impl_->display.reset();
    if (impl_->log) std::fclose(impl_->log);
}

namespace {

// Closing the window ends the game at once. The game keeps no file open between operations, so
// nothing is lost; the sound is silenced first so that no tone hangs on.
[[noreturn]] void quitNow(SdlPlatform::Impl& impl) {
    impl.sound.reset();
    impl.display.reset();
    SDL_Quit();
    std::exit(0);
}

std::int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

bool padButton(Uint8 button, PadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        out = PadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = PadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = PadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = PadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = PadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = PadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = PadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = PadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = PadButton::Up;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = PadButton::Down;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = PadButton::Left;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = PadButton::Right;
        return true;
    default:
        return false;
    }
}

// Pads come and go while the game runs; one that goes lets go of everything it held.
void padEvent(SdlPlatform::Impl& impl, const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
            impl.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = impl.controllers.find(event.cdevice.which); it != impl.controllers.end()) {
            SDL_GameControllerClose(it->second);
            impl.controllers.erase(it);
            impl.pad->releaseAll(impl.typeAhead);
            impl.stickX = impl.stickY = 0;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        PadButton button;
        if (!padButton(event.cbutton.button, button)) break;
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            impl.pad->press(button, impl.typeAhead, nowMicros());
        else
            impl.pad->release(button, impl.typeAhead);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) impl.stickX = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) impl.stickY = event.caxis.value;
        impl.pad->stick(impl.stickX, impl.stickY, impl.typeAhead, nowMicros());
        break;
    default:
        break;
    }
}

// Returns true for a key the game will see.
bool handleEvent(SdlPlatform::Impl& impl, const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        padEvent(impl, event);
        return !impl.typeAhead.empty();
    case SDL_QUIT:
        quitNow(impl);
    case SDL_KEYDOWN: {
        if (isFullscreenToggle(event.key.keysym)) {
            if (!event.key.repeat) {
                impl.display->toggleFullscreen();
                impl.windowDirty = true;
            }
            return false;
        }
        // A lock key switches once per press, not again with every repeat while it is held.
        if (event.key.repeat && event.key.keysym.sym == SDLK_CAPSLOCK) return false;
        KeyValue key = impl.keyMap.translate(keyPressFromSdl(event.key.keysym));
        return impl.typeAhead.press(event.key.keysym.scancode, event.key.repeat != 0,
                                    std::move(key));
    }
    case SDL_KEYUP:
        impl.typeAhead.release(event.key.keysym.scancode);
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            impl.display->invalidate();
            impl.windowDirty = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            impl.windowDirty = true;
            break;
        default:
            break;
        }
        return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        impl.display->invalidate();
        impl.windowDirty = true;
        return false;
    default:
        return false;
    }
}

bool pumpEvents(SdlPlatform::Impl& impl) {
    bool key = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        key = handleEvent(impl, event) || key;
    if (impl.pad->nextRepeat() != Pad::Never) {
        impl.pad->repeat(impl.typeAhead, nowMicros());
        key = key || !impl.typeAhead.empty();
    }
    impl.sound->idleCheck();
    impl.lastPump = Clock::now();
    return key;
}

bool needsPresent(const SdlPlatform::Impl& impl, const Screen& screen) {
    return impl.windowDirty || screen.version() != impl.shownVersion ||
           screen.mode() != impl.shownMode;
}

// Shows the screen if its picture differs from the one in the window; true when it did.
bool presentNow(SdlPlatform::Impl& impl, const Screen& screen) {
    if (impl.windowDirty) impl.display->invalidate();
    const bool shown = impl.display->present(screen);
    impl.shownVersion = screen.version();
    impl.shownMode = screen.mode();
    impl.windowDirty = false;
    if (!shown) return false;
    impl.lastPresent = Clock::now();
    impl.answering = false;
    impl.stepShown = false;
    ++impl.presents;
    logEvent(impl, 'p');
    return true;
}

// Waits until the deadline, until `done` says so, or (if asked) until a key, keeping the window
// alive: events are handled as they come, and a changed picture is presented as soon as a
// display frame allows (a key's answer at once, unless a fade step holds its frame). It sleeps in
// SDL's event wait until the next thing that can happen: an event, the sound's notice, the end of
// the display frame, or the deadline.
template <class Done>
void waitUntil(SdlPlatform::Impl& impl, const Screen& screen, Clock::time_point deadline,
               bool untilKey, Done done) {
    // A polling loop has usually just pumped in pollKey; once is enough.
    bool key = Clock::now() - impl.lastPump > std::chrono::microseconds(500) && pumpEvents(impl);
    for (;;) {
        // A held direction of the pad repeats on its own clock.
        if (impl.pad->nextRepeat() <= nowMicros()) key = pumpEvents(impl) || key;
        // A key in hand is answered first: what was drawn meanwhile goes out with the answer,
        // in one present instead of two.
        if (untilKey && (key || !impl.typeAhead.empty())) return;
        Clock::time_point now = Clock::now();
        bool pending = needsPresent(impl, screen);
        const bool answerDue = impl.answering && !impl.stepShown;
        if (pending && (answerDue || now >= impl.lastPresent + impl.frame)) {
            presentNow(impl, screen);
            pending = false;
            now = Clock::now();
        }
        if ((untilKey && (key || !impl.typeAhead.empty())) || done() || now >= deadline) return;
        if (untilKey && impl.waitHook) {
            impl.waitHook();
            key = pumpEvents(impl) || key;
            if (!impl.typeAhead.empty()) continue;
        }
        Clock::time_point until =
            pending ? std::min(deadline, impl.lastPresent + impl.frame) : deadline;
        if (const std::int64_t repeat = impl.pad->nextRepeat(); repeat != Pad::Never)
            until = std::min(until, Clock::time_point(std::chrono::microseconds(repeat)));
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - now).count();
        if (left < 1000) {
            // Less than SDL's smallest sleep: a plain sleep ends the frame on time, where a
            // whole millisecond would hold the next picture (a key's answer) back.
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            continue;
        }
        // SDL sleeps in whole milliseconds: rounded down, and the rest slept above.
        const auto ms = static_cast<int>(std::min<std::int64_t>(left / 1000, LongestSleepMs));
        if (!impl.controllers.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, PadPollMs)));
            key = pumpEvents(impl) || key;
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms)) {
            key = handleEvent(impl, event) || key;
            key = pumpEvents(impl) || key;
        }
    }
}

void waitUntil(SdlPlatform::Impl& impl, const Screen& screen, Clock::time_point deadline,
               bool untilKey) {
    waitUntil(impl, screen, deadline, untilKey, [] { return false; });
}

} // namespace

KeyValue SdlPlatform::pollKey() {
    if (impl_->typeAhead.empty()) pumpEvents(*impl_);
    KeyValue key = impl_->typeAhead.take();
    if (!key.empty()) {
        impl_->answering = true;
        logEvent(*impl_, 'k');
    }
    return key;
}

std::int64_t SdlPlatform::idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                                     const std::function<void()>& eachQuiet) {
    // The passes are counted by the clock: one sleep until a key or the end of the last pass.
    micros = std::max<std::int64_t>(micros, 1);
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = maxPasses >= UntilKey
                                           ? Clock::time_point::max()
                                           : start + std::chrono::microseconds(maxPasses * micros);
    waitUntil(*impl_, screen(), deadline, true);
    key = pollKey();
    std::int64_t done = maxPasses;
    if (!key.empty()) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        done =
            std::clamp<std::int64_t>(elapsed / micros, 0, std::max<std::int64_t>(maxPasses - 1, 0));
    }
    if (eachQuiet && maxPasses < UntilKey)
        for (std::int64_t i = 0; i < done; ++i)
            eachQuiet();
    return done;
}

bool SdlPlatform::waitForTones(std::size_t entries) {
    ToneQueue& queue = tones();
    if (queue.size() <= entries) return true;
    impl_->sound->watchRoom(entries);
    waitUntil(*impl_, screen(), Clock::time_point::max(), true,
              [&queue, entries] { return queue.size() <= entries; });
    return queue.size() <= entries;
}

void SdlPlatform::ignoreHeldKeys() {
    pumpEvents(*impl_);
    impl_->typeAhead.ignoreHeld();
}

void SdlPlatform::pass(std::int64_t micros) {
    waitUntil(*impl_, screen(),
              Clock::now() + std::chrono::microseconds(std::max<std::int64_t>(micros, 0)), true);
}

void SdlPlatform::pause(std::int64_t turns) {
    auto micros = std::max<std::int64_t>(turns, 0) * MicrosPerTurn;
    waitUntil(*impl_, screen(), Clock::now() + std::chrono::microseconds(micros), false);
}

void SdlPlatform::showStep() {
    // The step before has had its frame; this one is shown now and gets its frame in turn,
    // because nothing presents again until a frame has passed. The wait itself presents a
    // changed picture as soon as the frame is over: presenting it a second time would cost
    // another frame and make every fade twice as slow.
    const Clock::time_point before = impl_->lastPresent;
    waitUntil(*impl_, screen(), before + impl_->frame, false);
    // A step that shows the picture already shown is not presented again, but it still holds
    // the window for its frame.
    if (impl_->lastPresent == before && !presentNow(*impl_, screen()))
        impl_->lastPresent = std::max(Clock::now(), before + impl_->frame);
    impl_->stepShown = true;
    pumpEvents(*impl_);
}

void SdlPlatform::setWaitHook(std::function<void()> hook) {
    impl_->waitHook = std::move(hook);
}

int SdlPlatform::padsOpen() const {
    return static_cast<int>(impl_->controllers.size());
}

std::uint64_t SdlPlatform::presentCount() const {
    return impl_->presents;
}

void SdlPlatform::beep() {
    impl_->sound->beep();
}

void SdlPlatform::clearToggleKeys() {
    impl_->keyMap.clearToggleKeys();
}

void SdlPlatform::showFarewell() {
    impl_->sound->silence();
    presentNow(*impl_, screen());
    waitUntil(*impl_, screen(), Clock::now() + secondsToDuration(FarewellSeconds), false);
}

} // namespace quadrillo
