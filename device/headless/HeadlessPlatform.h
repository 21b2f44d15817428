// The headless back end: the same Screen, a virtual clock, scripted keys and a tone log.
#pragma once

#include "device/Platform.h"
#include "device/TonePlayer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace quadrillo {

class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(const Font& font);
    ~HeadlessPlatform() override;

    KeyValue pollKey() override;
    void pass(std::int64_t micros) override;
    void pause(std::int64_t turns) override;
    void showStep() override;
    bool waitForTones(std::size_t entries) override;
    bool answersAtOnce() const override { return answersAtOnce_; }
    void beep() override { ++beeps_; }
    void clearToggleKeys() override {}

    // Virtual time: passes only in pauses, passes, fade steps and waits for room in the tone
    // queue. Advancing it runs the tone player's sample loop for that long.
    std::int64_t nowMicros() const { return nowMicros_; }
    void advance(std::int64_t micros);

    // Tests of the loops that answer keys at once turn this on; scripts keep every wait.
    void setAnswersAtOnce(bool on) { answersAtOnce_ = on; }

    // Keys typed ahead, delivered in order by pollKey.
    void typeKey(const KeyValue& key) { typeAhead_.push_back(key); }
    std::size_t keysWaiting() const { return typeAhead_.size(); }
    // How many times pollKey found nothing since a key was last taken.
    int emptyPollsSinceKey() const { return emptyPolls_; }
    // Called by pollKey whenever it finds the type-ahead empty (after counting the empty
    // poll): the harness types its next key here, or prints what it was asked to print.
    void setIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
    // Called as each pass begins its wait: the window shows the screen as it is then.
    void setPassHook(std::function<void()> hook) { passHook_ = std::move(hook); }

    // Tone entries the player has finished since the last call, in order.
    std::vector<ToneEntry> takeFinishedTones();
    int beeps() const { return beeps_; }
    // The tone player that the clock drives (48 000 samples a second).
    static constexpr int SampleRate = 48000;
    const TonePlayer& tonePlayer() const { return player_; }

  private:
    std::int64_t nowMicros_ = 0;
    std::deque<KeyValue> typeAhead_;
    int emptyPolls_ = 0;
    int beeps_ = 0;
    bool answersAtOnce_ = false;
    std::function<void()> idleHook_;
    std::function<void()> passHook_;
    TonePlayer player_;
    int frameRemainder_ = 0; // sixtieths of a microsecond that display frames have owed
    void makeRoomInToneQueue();
};

} // namespace quadrillo
