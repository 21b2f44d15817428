// The sound: the tone player in SDL's audio callback, or on a silent clock with no sound card.
#include "device/sdl/SdlSound.h"

#include "device/sdl/QuietStderr.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace quadrillo {

namespace {
// An idle callback still costs CPU: after this long with nothing to play the device rests.
constexpr double IdleSecondsBeforePause = 2.0;

} // namespace

SdlSound::SdlSound(ToneQueue& queue) : queue_(queue) {
    std::string why;
    int rate = WantedRate;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else {
            SDL_AudioSpec want{}, have{};
            want.freq = WantedRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = BufferSamples;
            want.callback = &SdlSound::callback;
            want.userdata = this;
            // The player renders at whatever rate the device has; SDL converts anything else.
            device_ =
                SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (device_ != 0)
                rate = have.freq;
            else
                why = SDL_GetError();
        }
    }
    // The device starts paused, so the callback finds the player made.
    player_ = std::make_unique<TonePlayer>(queue_, rate);
    if (device_ == 0) {
        std::fprintf(stderr, "quadrillo: no sound device (%s); playing silently\n", why.c_str());
        clock_ = std::thread([this] { runSilentClock(); });
    }
    queue_.setPushHandler([this] { wake(); });
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
    silence();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (self->player_->idle() && self->queue_.size() == 0)
        self->idleSamples_.fetch_add(static_cast<std::int64_t>(count), std::memory_order_relaxed);
    else
        self->idleSamples_.store(0, std::memory_order_relaxed);
}

void SdlSound::wake() {
    idleSamples_.store(0, std::memory_order_relaxed);
    if (device_ != 0 && paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
    if (clock_.joinable()) clockWake_.notify_all();
}

void SdlSound::idleCheck() {
    if (device_ == 0 || paused_) return;
    if (idleSamples_.load(std::memory_order_relaxed) >
        static_cast<std::int64_t>(IdleSecondsBeforePause * sampleRate())) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
    }
}

void SdlSound::beep() {
    if (!player_) return;
    player_->requestBeep(BeepSeconds);
    wake();
}

void SdlSound::runSilentClock() {
    using Clock = std::chrono::steady_clock;
    const int rate = player_->sampleRate();
    Clock::time_point start = Clock::now();
    std::int64_t played = 0;
    std::unique_lock<std::mutex> lock(clockMutex_);
    while (!clockStop_) {
        bool resting = player_->idle() && queue_.size() == 0;
        // Resting, it wakes only for a push; playing, it follows real time in small steps.
        clockWake_.wait_for(lock, resting ? std::chrono::milliseconds(250)
                                          : std::chrono::milliseconds(5));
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
            player_->render(nullptr, static_cast<std::size_t>(due - played));
            played = due;
        }
    }
}

} // namespace quadrillo
