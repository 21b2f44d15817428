// The sound: the tone player in SDL's audio callback, or on a silent clock with no sound card.
#include "device/sdl/SdlSound.h"

#include "device/sdl/QuietStderr.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace quadrillo {

namespace {
// An idle device still costs wake-ups: after this long with nothing to play it is closed.
constexpr double IdleSecondsBeforeClose = 2.0;

} // namespace

SdlSound::SdlSound(ToneQueue& queue, std::function<void()> notify)
    : queue_(queue), notify_(std::move(notify)) {
    std::string why;
    int rate = WantedRate;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else if (openDevice(WantedRate, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, why)) {
            // The player renders at whatever rate the device has; SDL converts anything else.
            rate = deviceRate_;
        } else {
            // Nothing to play on: without this the subsystem goes on looking for devices.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // The device starts paused, so the callback finds the player made.
    player_ = std::make_unique<TonePlayer>(queue_, rate);
    hasCard_ = device_ != 0;
    if (!hasCard_) {
        std::fprintf(stderr, "quadrillo: no sound device (%s); playing silently\n", why.c_str());
        startSilentClock();
    }
    queue_.setPushHandler([this] { wake(); });
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
    silence();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::openDevice(int rate, int allowedChanges, std::string& why) {
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = &SdlSound::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowedChanges);
    if (device_ == 0) {
        why = SDL_GetError();
        return false;
    }
    deviceRate_ = have.freq;
    idleSamples_.store(0, std::memory_order_relaxed);
    idleNoticed_.store(false, std::memory_order_relaxed);
    return true;
}

void SdlSound::silence() {
    queue_.setPushHandler({});
    queue_.clear();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for the callback to return
        device_ = 0;
    }
    if (clock_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(clockMutex_);
            clockStop_ = true;
        }
        clockWake_.notify_all();
        clock_.join();
    }
    if (player_) player_->stop();
    queue_.clear();
    // Nothing plays any more: a tone queued after this is thrown away rather than waited for.
    // The queue outlives the sound, so the handler holds the queue and not the sound.
    queue_.setFullHandler([&queue = queue_] { queue.clear(); });
}

void SdlSound::callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlSound*>(userdata);
    auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    self->player_->render(reinterpret_cast<std::int16_t*>(stream), count);
    self->afterRender(count, true);
}

void SdlSound::afterRender(std::size_t samples, bool onDevice) {
    if (!onDevice) {
        // The silent clock sleeps by itself when idle; only the room is watched.
    } else if (player_->idle() && queue_.size() == 0) {
        const std::int64_t idle =
            idleSamples_.fetch_add(static_cast<std::int64_t>(samples), std::memory_order_relaxed);
        if (idle > static_cast<std::int64_t>(IdleSecondsBeforeClose * player_->sampleRate()) &&
            !idleNoticed_.exchange(true) && notify_)
            notify_();
    } else {
        idleSamples_.store(0, std::memory_order_relaxed);
    }
    long mark = roomMark_.load(std::memory_order_acquire);
    if (mark >= 0 && queue_.size() <= static_cast<std::size_t>(mark) &&
        roomMark_.compare_exchange_strong(mark, -1) && notify_)
        notify_();
}

void SdlSound::watchRoom(std::size_t entries) {
    roomMark_.store(static_cast<long>(entries), std::memory_order_release);
    wake();
}

void SdlSound::wake() {
    idleSamples_.store(0, std::memory_order_relaxed);
    if (device_ == 0 && hasCard_ && player_) {
        // The device was closed while idle: open it again at the rate the player renders.
        std::string why;
        QuietStderr quiet;
        if (!openDevice(player_->sampleRate(), 0, why)) {
            hasCard_ = false;
            std::fprintf(stderr, "quadrillo: the sound device went away (%s); playing silently\n",
                         why.c_str());
            startSilentClock();
        } else {
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    if (clock_.joinable()) {
        std::lock_guard<std::mutex> lock(clockMutex_);
        clockWake_.notify_all();
    }
}

void SdlSound::idleCheck() {
    if (device_ == 0 || !idleNoticed_.load(std::memory_order_relaxed)) return;
    if (player_->idle() && queue_.size() == 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    } else {
        idleNoticed_.store(false, std::memory_order_relaxed);
    }
}

void SdlSound::beep() {
    if (!player_) return;
    player_->requestBeep(BeepSeconds);
    wake();
}

void SdlSound::startSilentClock() {
    if (!clock_.joinable()) clock_ = std::thread([this] { runSilentClock(); });
}

void SdlSound::runSilentClock() {
    using Clock = std::chrono::steady_clock;
    const int rate = player_->sampleRate();
    Clock::time_point start = Clock::now();
    std::int64_t played = 0;
    std::unique_lock<std::mutex> lock(clockMutex_);
    while (!clockStop_) {
        bool resting = player_->idle() && queue_.size() == 0;
        // Resting, it sleeps until a push; playing, it follows real time in small steps.
        if (resting)
            clockWake_.wait(lock);
        else
            clockWake_.wait_for(lock, std::chrono::milliseconds(5));
        if (clockStop_) break;
        Clock::time_point now = Clock::now();
        if (resting) {
            // Nothing sounded meanwhile: the next entry starts now, not in the past.
            start = now;
            played = 0;
        }
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - start).count();
        std::int64_t due = elapsed * rate / 1000000;
        if (due > played) {
            const auto count = static_cast<std::size_t>(due - played);
            player_->render(nullptr, count);
            played = due;
            lock.unlock();
            afterRender(count, false);
            lock.lock();
        }
    }
}

} // namespace quadrillo
