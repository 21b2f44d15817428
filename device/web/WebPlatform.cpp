// The browser back end: keys from the page, the picture on its canvas, square waves through
// Web Audio, the data folder written away after every change, and waits that yield.
#include "device/web/WebPlatform.h"

#include "device/TextModePicture.h"
#include "device/web/WebDataFolder.h"
#include "device/web/WebKeys.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrillo {

namespace {

constexpr double BeepSeconds = 0.25;
constexpr double FrameMillis = 1000.0 / 60;
WebPlatform* current = nullptr;

} // namespace

// The page's side. Everything lives in Module.quadrilloWeb: the key events not yet taken (the
// game keeps its own type-ahead, with the rule for held keys), the canvases and the audio
// context.
EM_JS(int, web_start, (), {
    const q = Module.quadrilloWeb = {keys : [], audio : null, node : null};
    const limit = 256;
    q.page = document.createElement('canvas');
    q.stage = document.createElement('canvas');
    q.screen = Module.canvas || document.getElementById('screen');
    Module.quadrilloPage = q.page;

    // The picture: the page at whole-number scale (sharp), then smoothed to the 4:3 box.
    q.draw = function() {
        const c = q.screen;
        if (!c || !q.page.width) return;
        const ratio = window.devicePixelRatio || 1;
        const cw = Math.max(1, Math.round(c.clientWidth * ratio));
        const ch = Math.max(1, Math.round(c.clientHeight * ratio));
        if (c.width != cw || c.height != ch) {
            c.width = cw;
            c.height = ch;
        }
        let w = cw, h = Math.floor(cw * 3 / 4);
        if (h > ch) {
            h = ch;
            w = Math.floor(ch * 4 / 3);
        }
        const sx = Math.max(1, Math.ceil(w / q.page.width));
        const sy = Math.max(1, Math.ceil(h / q.page.height));
        if (q.stage.width != q.page.width * sx || q.stage.height != q.page.height * sy) {
            q.stage.width = q.page.width * sx;
            q.stage.height = q.page.height * sy;
        }
        const s = q.stage.getContext('2d');
        s.imageSmoothingEnabled = false;
        s.drawImage(q.page, 0, 0, q.stage.width, q.stage.height);
        const g = c.getContext('2d');
        g.fillStyle = '#000';
        g.fillRect(0, 0, cw, ch);
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = 'high';
        g.drawImage(q.stage, Math.floor((cw - w) / 2), Math.floor((ch - h) / 2), w, h);
    };
    window.addEventListener('resize', q.draw);

    // The sound: a square wave rendered by the game's own tone player, sample by sample.
    q.startAudio = function() {
        if (q.audio && q.audio.state != 'running') q.audio.resume();
    };
    let rate = 48000;
    try {
        const Context = window.AudioContext || window.webkitAudioContext;
        q.audio = new Context();
        rate = q.audio.sampleRate;
        q.node = q.audio.createScriptProcessor(2048, 0, 1);
        q.node.onaudioprocess = function(e) {
            const out = e.outputBuffer.getChannelData(0);
            const at = Module._quadrillo_web_render(out.length) >> 1;
            for (let i = 0; i < out.length; ++i)
                out[i] = HEAP16[at + i] / 32768;
        };
        q.node.connect(q.audio.destination);
    } catch (e) {
        console.warn('QUADRILLO: no sound in this browser (' + e + '); playing silently');
        q.audio = null;
    }

    window.addEventListener(
        'keydown', function(e) {
            q.startAudio();
            // A held Caps Lock switches the game's Caps state once, not with every repeat.
            if (e.repeat && e.code == 'CapsLock') return;
            const mine =
                !(e.ctrlKey || e.altKey || e.metaKey) && ![ 'F5', 'F11', 'F12' ].includes(e.key);
            if (mine) e.preventDefault();
            if (q.keys.length < limit)
                q.keys.push({
                    code : e.code,
                    key : e.key,
                    mods : (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                        (e.metaKey ? 8 : 0) | (e.repeat ? 16 : 0)
                });
        });
    // Letting go ends a key's repeats; the game needs it to tell a held key from a fresh press.
    window.addEventListener(
        'keyup', function(e) {
            if (q.keys.length < limit) q.keys.push({code : e.code, key : "", mods : 32});
        });
    window.addEventListener('pointerdown', q.startAudio);

    return rate;
});

EM_JS(int, web_audio_running, (), {
    const q = Module.quadrilloWeb;
    return q.audio && q.audio.state == 'running' ? 1 : 0;
});

EM_JS(int, web_keys_waiting, (), { return Module.quadrilloWeb.keys.length; });

// Takes the oldest key event: its place and name into the buffers, and the modifier bits (16 for
// a repeat, 32 for a key let go), or -1 when there is none.
EM_JS(int, web_take_key, (char* code, int codeSize, char* key, int keySize), {
    const e = Module.quadrilloWeb.keys.shift();
    if (!e) return -1;
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    return e.mods;
});

EM_JS(void, web_present, (const void* pixels, int width, int height), {
    const q = Module.quadrilloWeb;
    if (q.page.width != width || q.page.height != height) {
        q.page.width = width;
        q.page.height = height;
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    q.page.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height),
                                         0, 0);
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

WebPlatform::WebPlatform(const Font& font) : Platform(font), clock_(emscripten_get_now()) {
    int rate = web_start();
    player_ = std::make_unique<TonePlayer>(tones(), rate > 0 ? rate : 48000);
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
    return samples_.data();
}

void WebPlatform::runSilentClock() {
    // While the browser plays, the audio callback takes the entries; before the first key or
    // click (or with no sound at all) they are played out here on the page's clock.
    double now = emscripten_get_now();
    bool resting = player_->idle() && tones().size() == 0;
    if (web_audio_running() || resting) {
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
        yieldToPage(static_cast<int>(WaitClock::ShortestSleepMillis));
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

void WebPlatform::yieldToPage(int milliseconds) {
    writeDataFolder();
    emscripten_sleep(static_cast<unsigned>(std::max(milliseconds, 0)));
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

void WebPlatform::takePageKeys() {
    char code[32], key[32];
    while (web_keys_waiting() > 0) {
        int mods = web_take_key(code, sizeof code, key, sizeof key);
        if (mods < 0) break;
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
            yieldToPage(0);
            takePageKeys();
        }
    }
    return typeAhead_.take();
}

void WebPlatform::waitFor(std::int64_t micros, bool untilKey) {
    presentIfChanged();
    double now = emscripten_get_now();
    const double target = clock_.start(micros, now);
    for (;;) {
        takePageKeys();
        if (untilKey && !typeAhead_.empty()) {
            clock_.interrupted(target, now);
            return;
        }
        if (now >= target) break;
        int sleep = clock_.sleepFor(target - now, now);
        if (sleep >= 0) yieldToPage(sleep);
        now = emscripten_get_now();
    }
    clock_.reached(target);
    if (clock_.turnDue(emscripten_get_now())) yieldToPage(0);
}

void WebPlatform::pass(std::int64_t micros) {
    waitFor(micros, true);
}

void WebPlatform::pause(std::int64_t turns) {
    waitFor(std::max<std::int64_t>(turns, 0) * MicrosPerTurn, false);
}

void WebPlatform::showStep() {
    // The step before has had its frame; this one is shown now and gets its frame in turn.
    double now = emscripten_get_now();
    double wait = lastPresent_ + FrameMillis - now;
    if (wait > 0) waitFor(static_cast<std::int64_t>(wait * 1000), false);
    present();
    lastPresent_ = emscripten_get_now();
    takePageKeys();
}

void WebPlatform::beep() {
    player_->requestBeep(BeepSeconds);
}

void WebPlatform::clearToggleKeys() {
    keyMap_.clearToggleKeys();
}

void WebPlatform::presentIfChanged() {
    // What the game wrote is kept before anything it drew afterwards ("saved") is seen.
    writeDataFolder();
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
