// The browser back end: keys from the page, the picture on its canvas, square waves through
// Web Audio, the data folder written away after every change, and waits that yield.
#include "device/web/WebPlatform.h"

#include "device/TextModePicture.h"
#include "device/web/WebDataFolder.h"
#include "device/web/WebKeys.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quadrillo {

namespace {

constexpr double BeepSeconds = 0.25;
constexpr double FrameMillis = 1000.0 / 60;
// The game's tone player renders at this rate whatever the device's; the browser resamples.
constexpr int SampleRate = 48000;
// A wait for room in the tone queue looks again at least this often, should a wake-up be lost.
constexpr int RoomCheckMillis = 250;
WebPlatform* current = nullptr;

} // namespace

// The page's side is js/platform.js (quadrilloWeb): the key events not yet taken (the game
// keeps its own type-ahead, with the rule for held keys), the sleep, the canvases and the sound.
EM_JS(void, web_start, (int rate), { quadrilloWebStart(rate); });

// The sound card takes the samples (so the silent clock must not).
EM_JS(int, web_audio_running, (), { return quadrilloWeb.sounding() ? 1 : 0; });

EM_JS(void, web_want_audio, (), { quadrilloWeb.wantAudio(); });

EM_JS(int, web_hidden, (), { return document.hidden ? 1 : 0; });

// Sleeps `ms` milliseconds (-1: until woken); a key, or the tab shown or hidden, wakes it.
EM_ASYNC_JS(void, web_sleep, (int ms), { await quadrilloWeb.sleep(ms); });

EM_JS(void, web_wake, (), { quadrilloWeb.wake(); });

EM_JS(int, web_keys_waiting, (), { return quadrilloWeb.keys.length; });

// Takes the oldest key event: its place and name into the buffers, and the modifier bits (16 for
// a repeat, 32 for a key let go), or -1 when there is none.
EM_JS(int, web_take_key, (char* code, int codeSize, char* key, int keySize), {
    const e = quadrilloWeb.keys.shift();
    if (!e) return -1;
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    return e.mods;
});

EM_JS(void, web_present, (const void* pixels, int width, int height), {
    const q = quadrilloWeb;
    if (q.page.width != width || q.page.height != height) {
        q.page.width = width;
        q.page.height = height;
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    q.page.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    q.draw();
    if (Module.onPresent) Module.onPresent();
});

// What the sound has played so far, for the page (and its test) to see the music's pace.
EM_JS(void, web_count_tones, (int entries, double seconds), {
    const t = Module.quadrilloTones || (Module.quadrilloTones = {entries : 0, seconds : 0});
    t.entries += entries;
    t.seconds += seconds;
});

EM_JS(void, web_finished, (int status), {
    if (Module.onGameEnd) Module.onGameEnd(status);
});

extern "C" EMSCRIPTEN_KEEPALIVE const std::int16_t* quadrillo_web_render(int count) {
    static std::int16_t silence[8192];
    if (!current || count <= 0 || count > 8192) return silence;
    return current->renderSamples(count);
}

// Nothing sounds and nothing is queued: the page may let the sound rest.
extern "C" EMSCRIPTEN_KEEPALIVE int quadrillo_web_silent() {
    return !current || current->silent() ? 1 : 0;
}

// The entries waiting in the tone queue: with music queued, a new tone waits behind it anyway,
// so the page may render further ahead (and wake less often).
extern "C" EMSCRIPTEN_KEEPALIVE int quadrillo_web_queued() {
    return current ? static_cast<int>(current->queuedTones()) : 0;
}

WebPlatform::WebPlatform(const Font& font) : Platform(font), clock_(emscripten_get_now()) {
    web_start(SampleRate);
    player_ = std::make_unique<TonePlayer>(tones(), SampleRate);
    player_->setRecording(true);
    tones().setFullHandler([this] { waitForRoomInToneQueue(); });
    silentStart_ = emscripten_get_now();
    current = this;
}

WebPlatform::~WebPlatform() {
    current = nullptr;
    tones().setFullHandler([&queue = tones()] { queue.clear(); });
    tones().clear();
}

const std::int16_t* WebPlatform::renderSamples(int count) {
    samples_.resize(static_cast<std::size_t>(count));
    player_->render(samples_.data(), samples_.size());
    // The game waits for room in the queue: it is woken as soon as the sound has made it.
    if (roomWanted_ >= 0 && tones().size() <= static_cast<std::size_t>(roomWanted_)) web_wake();
    return samples_.data();
}

bool WebPlatform::silent() {
    return player_->idle() && tones().size() == 0;
}

void WebPlatform::runSilentClock() {
    // While the browser plays, the page takes the entries for it; before the first key or
    // touch (or with no sound at all) they are played out here on the page's clock.
    double now = emscripten_get_now();
    if (web_audio_running() || silent()) {
        // Nothing sounded meanwhile: the next entry starts now, not in the past.
        silentStart_ = now;
        silentPlayed_ = 0;
        return;
    }
    auto due = static_cast<std::int64_t>((now - silentStart_) * player_->sampleRate() / 1000.0);
    if (due > silentPlayed_) {
        player_->render(nullptr, static_cast<std::size_t>(due - silentPlayed_));
        silentPlayed_ = due;
    }
}

void WebPlatform::waitForRoomInToneQueue() {
    // A push into a full queue waits for room whatever is typed meanwhile.
    waitForRoom(ToneQueue::Capacity - 1, false);
}

bool WebPlatform::waitForTones(std::size_t entries) {
    // The menu queues its next piece only when the queue has room for all of it: without this
    // wait the queue would grow without end and the menu loop would never give the page a turn.
    // A key ends the wait, so the menu answers it at once.
    return waitForRoom(entries, true);
}

bool WebPlatform::waitForRoom(std::size_t entries, bool untilKey) {
    presentIfChanged();
    takePageKeys();
    while (tones().size() > entries && !(untilKey && !typeAhead_.empty())) {
        runSilentClock();
        if (tones().size() <= entries) break;
        // The sound wakes the sleep when it renders the entry that makes room; the silent
        // clock's next entry starts when the sounding one ends.
        int millis = RoomCheckMillis;
        if (!web_audio_running()) {
            const double left =
                static_cast<double>(player_->samplesLeft()) * 1000.0 / player_->sampleRate();
            millis = std::clamp(static_cast<int>(std::ceil(left)), 1, RoomCheckMillis);
        }
        roomWanted_ = static_cast<std::int64_t>(entries);
        sleep(millis, nullptr);
        roomWanted_ = -1;
        takePageKeys();
        presentIfChanged();
    }
    clock_.reached(emscripten_get_now());
    return tones().size() <= entries;
}

void WebPlatform::ignoreHeldKeys() {
    takePageKeys();
    typeAhead_.ignoreHeld();
}

void WebPlatform::sleep(int milliseconds, double* target) {
    writeDataFolder();
    web_sleep(milliseconds);
    holdWhileHidden(target);
    clock_.yielded(emscripten_get_now());
    runSilentClock();
    std::vector<ToneEntry> finished = player_->takeFinished();
    if (!finished.empty()) {
        double seconds = 0;
        for (const ToneEntry& e : finished)
            seconds += e.seconds;
        web_count_tones(static_cast<int>(finished.size()), seconds);
    }
}

void WebPlatform::holdWhileHidden(double* target) {
    if (!web_hidden()) return;
    // No passes and no sound until the tab is shown; the game's time then goes on from where
    // it stopped, as if the hidden while had not been.
    runSilentClock();
    const double since = emscripten_get_now();
    while (web_hidden())
        web_sleep(-1);
    const double hidden = emscripten_get_now() - since;
    clock_.stoodStill(hidden);
    stoodStill_ += hidden;
    silentStart_ += hidden;
    lastPresent_ += hidden;
    if (target) *target += hidden;
}

void WebPlatform::takePageKeys() {
    char code[32], key[32];
    while (web_keys_waiting() > 0) {
        int mods = web_take_key(code, sizeof code, key, sizeof key);
        if (mods < 0) break;
        if (PadButton button; padButtonFromWeb(code, button)) {
            // The page times a held direction's repeats itself (gamepad.js).
            if (mods & 32)
                pad().release(button, typeAhead_);
            else
                pad().press(button, typeAhead_, 0, (mods & 16) != 0);
            continue;
        }
        const int place = keyPlace(code);
        if (mods & 32) {
            typeAhead_.release(place);
            continue;
        }
        WebKeyEvent event{code,           key, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0,
                          (mods & 8) != 0};
        typeAhead_.press(place, (mods & 16) != 0, keyMap_.translate(keyPressFromWeb(event)));
    }
}

int WebPlatform::keyPlace(const std::string& code) {
    // The page names the physical keys; the type-ahead numbers them.
    return keyPlaces_.try_emplace(code, static_cast<int>(keyPlaces_.size())).first->second;
}

KeyValue WebPlatform::pollKey() {
    takePageKeys();
    if (typeAhead_.empty()) {
        // A loop that only polls still lets the page have its turns.
        if (clock_.turnDue(emscripten_get_now())) {
            presentIfChanged();
            sleep(0, nullptr);
            takePageKeys();
        }
    }
    return typeAhead_.take();
}

bool WebPlatform::waitUntil(double target, bool untilKey) {
    presentIfChanged();
    const bool forever = std::isinf(target);
    double now = emscripten_get_now();
    for (;;) {
        takePageKeys();
        if (untilKey && !typeAhead_.empty()) {
            clock_.interrupted(target, now);
            return true;
        }
        if (now >= target) break;
        // A key wakes the sleep; a wait no key ends sleeps again until its moment.
        const int millis = forever ? -1 : clock_.sleepFor(target - now, now);
        if (forever || millis >= 0) sleep(millis, &target);
        now = emscripten_get_now();
    }
    clock_.reached(target);
    if (clock_.turnDue(emscripten_get_now())) sleep(0, nullptr);
    return false;
}

void WebPlatform::pass(std::int64_t micros) {
    waitUntil(clock_.start(micros, emscripten_get_now()), true);
}

void WebPlatform::pause(std::int64_t turns) {
    waitUntil(clock_.start(std::max<std::int64_t>(turns, 0) * MicrosPerTurn, emscripten_get_now()),
              false);
}

std::int64_t WebPlatform::idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                                     const std::function<void()>& eachQuiet) {
    // The passes are counted by the game's clock: one sleep until a key or the last pass's end.
    micros = std::max<std::int64_t>(micros, 1);
    const double now = emscripten_get_now();
    const double start = clock_.start(0, now);
    const double stoodStill = stoodStill_;
    const double target = maxPasses >= UntilKey ? std::numeric_limits<double>::infinity()
                                                : clock_.start(maxPasses * micros, now);
    waitUntil(target, true);
    key = pollKey();
    std::int64_t done = maxPasses;
    if (!key.empty()) {
        const double elapsed = clock_.gameNow() - start - (stoodStill_ - stoodStill);
        done = std::clamp<std::int64_t>(static_cast<std::int64_t>(elapsed * 1000.0) / micros, 0,
                                        std::max<std::int64_t>(maxPasses - 1, 0));
    }
    if (eachQuiet && maxPasses < UntilKey)
        for (std::int64_t i = 0; i < done; ++i)
            eachQuiet();
    return done;
}

void WebPlatform::showStep() {
    // The step before has had its frame; this one is shown now and gets its frame in turn.
    double now = emscripten_get_now();
    double wait = lastPresent_ + FrameMillis - now;
    if (wait > 0) waitUntil(clock_.start(static_cast<std::int64_t>(wait * 1000), now), false);
    present();
    lastPresent_ = emscripten_get_now();
    takePageKeys();
}

void WebPlatform::beep() {
    player_->requestBeep(BeepSeconds);
    web_want_audio();
}

void WebPlatform::clearToggleKeys() {
    keyMap_.clearToggleKeys();
}

void WebPlatform::presentIfChanged() {
    // What the game wrote is kept before anything it drew afterwards ("saved") is seen.
    writeDataFolder();
    // A rested sound wakes for the game's next tone.
    if (!silent()) web_want_audio();
    if (screen().version() != shownVersion_ || screen().mode() != shownMode_) present();
}

void WebPlatform::present() {
    const Screen& s = screen();
    int width = ScreenWidth, height = ScreenHeight;
    if (s.mode() == Mode::Text80) {
        width = TextModeWidth;
        height = TextModeHeight;
        textModeToRgb(s, pixels_);
    } else {
        pixels_.resize(static_cast<std::size_t>(width * height));
        s.shownToRgb(pixels_.data());
    }
    // 0xRRGGBB to the canvas's bytes R, G, B, A.
    for (std::uint32_t& p : pixels_)
        p = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    web_present(pixels_.data(), width, height);
    shownVersion_ = s.version();
    shownMode_ = s.mode();
}

void WebPlatform::showFarewell(int status) {
    tones().clear();
    player_->stop();
    present();
    writeDataFolder();
    web_finished(status);
}

} // namespace quadrillo
