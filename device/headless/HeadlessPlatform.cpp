// The headless back end: time passes only when the game waits, and the tone player follows it.
#include "device/headless/HeadlessPlatform.h"

#include <algorithm>

namespace quadrillo {

namespace {
constexpr std::int64_t MicrosPerSecond = 1000000;
}

HeadlessPlatform::HeadlessPlatform(const Font& font)
    : Platform(font), player_(tones(), SampleRate) {
    player_.setRecording(true);
    tones().setFullHandler([this] { makeRoomInToneQueue(); });
}

HeadlessPlatform::~HeadlessPlatform() {
    tones().setFullHandler({});
    tones().clear();
}

KeyValue HeadlessPlatform::pollKey() {
    if (!typeAhead_.empty()) {
        KeyValue key = std::move(typeAhead_.front());
        typeAhead_.pop_front();
        emptyPolls_ = 0;
        return key;
    }
    ++emptyPolls_;
    // A key typed by the hook is found by the next poll, as a real key would be.
    if (idleHook_) idleHook_();
    return keys::None;
}

void HeadlessPlatform::advance(std::int64_t micros) {
    if (micros <= 0) return;
    nowMicros_ += micros;
    // The player stands at the sample where the clock's time falls, so small steps add up
    // exactly to what one big step gives.
    std::int64_t due = nowMicros_ * SampleRate / MicrosPerSecond;
    std::int64_t count = due - player_.samplesRendered();
    if (count > 0) player_.render(nullptr, static_cast<std::size_t>(count));
}

void HeadlessPlatform::pass(std::int64_t micros) {
    if (passHook_) passHook_();
    advance(micros);
}

void HeadlessPlatform::pause(std::int64_t turns) {
    advance(turns * MicrosPerTurn);
}

void HeadlessPlatform::showStep() {
    // One display frame of 1/60 s, as whole microseconds that add up exactly.
    frameRemainder_ += static_cast<int>(MicrosPerSecond % 60);
    std::int64_t micros = MicrosPerSecond / 60;
    if (frameRemainder_ >= 60) {
        frameRemainder_ -= 60;
        ++micros;
    }
    advance(micros);
}

bool HeadlessPlatform::waitForTones(std::size_t entries) {
    // Entry by entry, as a push into a full queue waits: the clock stops at the same moments.
    while (tones().size() > entries)
        makeRoomInToneQueue();
    return true;
}

void HeadlessPlatform::makeRoomInToneQueue() {
    // The game waits until the sounding entry ends and the player takes the next one.
    if (!player_.idle()) {
        std::int64_t endSample = player_.samplesRendered() + player_.samplesLeft();
        std::int64_t endMicros = (endSample * MicrosPerSecond + SampleRate - 1) / SampleRate;
        advance(std::max<std::int64_t>(endMicros - nowMicros_, 0));
    }
    if (player_.idle()) player_.startNext();
}

std::vector<ToneEntry> HeadlessPlatform::takeFinishedTones() {
    return player_.takeFinished();
}

} // namespace quadrillo
