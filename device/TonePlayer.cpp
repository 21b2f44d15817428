// The tone player's sample loop, shared by the sound card callback and the headless clock.
#include "device/TonePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quadrillo {

namespace {

// The phase advance per sample for a frequency: the full 64-bit circle is one period.
std::uint64_t phaseStep(int frequency, int rate) {
    if (frequency <= 0 || rate <= 0) return 0;
    return static_cast<std::uint64_t>(std::ldexp(static_cast<double>(frequency) / rate, 64));
}

std::int16_t squareSample(std::uint64_t phase) {
    return (phase >> 63) ? static_cast<std::int16_t>(-TonePlayer::Amplitude)
                         : TonePlayer::Amplitude;
}

} // namespace

TonePlayer::TonePlayer(ToneQueue& queue, int sampleRate)
    : queue_(queue), rate_(sampleRate), beepStep_(phaseStep(BeepFrequency, sampleRate)) {}

bool TonePlayer::startNext() {
    while (left_ == 0) {
        ToneEntry entry;
        if (!queue_.pop(entry)) {
            // Silence between tunes: the next tune starts on a whole sample.
            fraction_ = 0;
            return false;
        }
        // The entry ends on the sample where its nominal end falls, so a run of entries lasts
        // exactly as long as their durations add up to; the tiny allowance keeps 0.025 s at
        // 48 000 Hz from becoming 1199.999... samples.
        double exact = std::max(0.0, entry.seconds) * rate_ + fraction_;
        double whole = std::floor(exact + 1e-7);
        fraction_ = exact - whole;
        current_ = entry;
        left_ = static_cast<std::int64_t>(whole);
        step_ = phaseStep(entry.frequency, rate_);
        if (left_ == 0)
            finishEntry();
        else
            return true;
    }
    return true;
}

void TonePlayer::finishEntry() {
    if (recording_) {
        if (finished_.size() == FinishedLogLimit) {
            finished_.pop_front();
            ++dropped_;
        }
        finished_.push_back(current_);
    }
    left_ = 0;
}

void TonePlayer::stop() {
    left_ = 0;
    fraction_ = 0;
}

std::vector<ToneEntry> TonePlayer::takeFinished() {
    std::vector<ToneEntry> taken(finished_.begin(), finished_.end());
    finished_.clear();
    dropped_ = 0;
    return taken;
}

void TonePlayer::requestBeep(double seconds) {
    beepLeft_.store(static_cast<std::int64_t>(seconds * rate_), std::memory_order_relaxed);
}

void TonePlayer::render(std::int16_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (left_ == 0 && !startNext()) {
            if (out) std::fill(out + done, out + count, std::int16_t{0});
            done = count;
            break;
        }
        std::size_t n = static_cast<std::size_t>(
            std::min<std::int64_t>(left_, static_cast<std::int64_t>(count - done)));
        if (out) {
            std::int16_t* p = out + done;
            if (step_ == 0) {
                std::fill(p, p + n, std::int16_t{0});
                phase_ = 0;
            } else {
                std::uint64_t phase = phase_;
                for (std::size_t i = 0; i < n; ++i) {
                    p[i] = squareSample(phase);
                    phase += step_;
                }
                phase_ = phase;
            }
        } else {
            phase_ = step_ == 0 ? 0 : phase_ + step_ * n;
        }
        left_ -= static_cast<std::int64_t>(n);
        done += n;
        if (left_ == 0) finishEntry();
    }
    rendered_ += static_cast<std::int64_t>(count);

    // The bell sounds over whatever plays, and the music keeps its own time underneath.
    std::int64_t beep = beepLeft_.load(std::memory_order_relaxed);
    if (beep > 0) {
        std::int64_t n = std::min<std::int64_t>(beep, static_cast<std::int64_t>(count));
        if (out) {
            for (std::int64_t i = 0; i < n; ++i) {
                out[i] = squareSample(beepPhase_);
                beepPhase_ += beepStep_;
            }
        }
        // A new request between the load and here wins over the countdown.
        beepLeft_.compare_exchange_strong(beep, beep - n, std::memory_order_relaxed);
    }
}

} // namespace quadrillo
