// The sound: the tone player in SDL's audio callback, or on a silent clock with no sound card.
#pragma once

#include "device/TonePlayer.h"
#include "device/ToneQueue.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quadrillo {

class SdlSound {
  public:
    static constexpr int WantedRate = 48000;
    static constexpr int BufferSamples = 1024; // about 21 ms
    static constexpr double BeepSeconds = 0.25;

    // Opens the audio device. With none, the queue is still played out on a clock of its own,
    // silently, so that the game is paced just the same; that is said once on stderr.
    // `notify` is called on the sound's own thread when the game has something to do: the
    // queue is down to the watched room, or the device has been idle long enough to close.
    explicit SdlSound(ToneQueue& queue, std::function<void()> notify = {});
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // From the game's thread after a notice: closes a device that has played nothing for a
    // while (a paused device's thread still wakes for every buffer); a tone opens it again.
    void idleCheck();
    // Asks for one notice when the queue holds at most `entries` entries.
    void watchRoom(std::size_t entries);
    void beep();
    // The end of the program: the queue is discarded and the tone stops.
    void silence();
    int sampleRate() const { return player_ ? player_->sampleRate() : 0; }

  private:
    static void callback(void* self, Uint8* stream, int length);
    bool openDevice(int rate, int allowedChanges, std::string& why);
    void afterRender(std::size_t samples, bool onDevice);
    void wake();
    void startSilentClock();
    void runSilentClock();

    ToneQueue& queue_;
    std::unique_ptr<TonePlayer> player_;
    SDL_AudioDeviceID device_ = 0;
    int deviceRate_ = WantedRate;
    bool hasCard_ = false; // a device opened once: an idle close is not the lack of a card
    std::atomic<std::int64_t> idleSamples_{0};
    std::atomic<bool> idleNoticed_{false};
    std::atomic<long> roomMark_{-1};
    std::function<void()> notify_;

    // The silent clock, when there is no device.
    std::thread clock_;
    std::mutex clockMutex_;
    std::condition_variable clockWake_;
    bool clockStop_ = false;
};

} // namespace quadrillo
