// The sound: the tone player in SDL's audio callback, or on a silent clock with no sound card.
#pragma once

#include "device/TonePlayer.h"
#include "device/ToneQueue.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace quadrillo {

class SdlSound {
  public:
    static constexpr int WantedRate = 48000;
    static constexpr int BufferSamples = 1024; // about 21 ms
    static constexpr double BeepSeconds = 0.25;

    // Opens the audio device. With none, the queue is still played out on a clock of its own,
    // silently, so that the game is paced just the same; that is said once on stderr.
    explicit SdlSound(ToneQueue& queue);
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // From the game's thread, now and then: pauses a device that has played nothing for a while.
    void idleCheck();
    void beep();
    // The end of the program: the queue is discarded and the tone stops.
    void silence();
    bool hasDevice() const { return device_ != 0; }
    int sampleRate() const { return player_ ? player_->sampleRate() : 0; }

  private:
    static void callback(void* self, Uint8* stream, int length);
    void wake();
    void runSilentClock();

    ToneQueue& queue_;
    std::unique_ptr<TonePlayer> player_;
    SDL_AudioDeviceID device_ = 0;
    bool paused_ = false;
    std::atomic<std::int64_t> idleSamples_{0};

    // The silent clock, when there is no device.
    std::thread clock_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockStop_ = false;
};

} // namespace quadrillo
