// The tone player: takes entries from the tone queue and renders them as a square wave.
#pragma once

#include "device/ToneQueue.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace quadrillo {

// One player runs on one thread at a time (the audio callback, or the headless clock); only
// the queue and requestBeep may be touched from the game's thread while it runs.
class TonePlayer {
  public:
    // Loud enough to hear, far from clipping: a quarter of full scale.
    static constexpr std::int16_t Amplitude = 8192;
    static constexpr int BeepFrequency = 800;

    TonePlayer(ToneQueue& queue, int sampleRate);

    // Renders `count` samples, taking entries from the queue as they are due. With `out` null
    // the time passes without writing samples (the headless clock needs only the timing).
    void render(std::int16_t* out, std::size_t count);

    // True when no entry is sounding (the queue was found empty).
    bool idle() const { return left_ == 0; }
    // Samples still to play of the entry that is sounding.
    std::int64_t samplesLeft() const { return left_; }
    // When idle, takes the head entry of the queue now; false if the queue is empty.
    bool startNext();
    // Drops the entry that is sounding (the end of the program).
    void stop();

    // Keeps the finished entries for takeFinished (the headless tone log): at most the last
    // FinishedLogLimit of them, so that a long run nobody reads the log of stays small.
    static constexpr std::size_t FinishedLogLimit = 4096;
    void setRecording(bool on) { recording_ = on; }
    std::vector<ToneEntry> takeFinished();
    // Entries that fell out of the log since the last takeFinished.
    std::size_t droppedFinished() const { return dropped_; }

    // A short tone that sounds over the music without touching the queue or its timing.
    // Safe to call from any thread.
    void requestBeep(double seconds);

    int sampleRate() const { return rate_; }
    // Samples rendered since the player was made.
    std::int64_t samplesRendered() const { return rendered_; }

  private:
    void finishEntry();

    ToneQueue& queue_;
    int rate_;
    ToneEntry current_;
    std::int64_t left_ = 0;
    double fraction_ = 0; // the part of a sample that the entries so far owe or are owed
    std::uint64_t phase_ = 0;
    std::uint64_t step_ = 0;
    std::uint64_t beepPhase_ = 0;
    std::uint64_t beepStep_ = 0;
    std::atomic<std::int64_t> beepLeft_{0};
    std::int64_t rendered_ = 0;
    bool recording_ = false;
    std::deque<ToneEntry> finished_;
    std::size_t dropped_ = 0;
};

} // namespace quadrillo
