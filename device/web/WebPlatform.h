// The browser back end: the page's canvas, its keyboard events, Web Audio and its clock.
#pragma once

#include "device/KeyMap.h"
#include "device/Platform.h"
#include "device/TonePlayer.h"
#include "device/TypeAhead.h"
#include "device/web/WaitClock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quadrillo {

// The game's loops stay as they are: every wait yields to the page (the build turns the
// program's stack into one that can be put aside), so keys, drawing and sound go on meanwhile.
class WebPlatform : public Platform {
  public:
    // Hooks the page's keyboard and canvas and makes the sound ready; the sound starts with
    // the first key or click, as browsers require, and until then the queue is played out
    // silently on the page's clock, so the game is paced the same.
    explicit WebPlatform(const Font& font);
    ~WebPlatform() override;

    KeyValue pollKey() override;
    void pass(std::int64_t micros) override;
    std::int64_t idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                            const std::function<void()>& eachQuiet = {}) override;
    void pause(std::int64_t turns) override;
    void showStep() override;
    bool waitForTones(std::size_t entries) override;
    bool answersAtOnce() const override { return true; }
    void ignoreHeldKeys() override;
    void beep() override;
    void clearToggleKeys() override;

    // Shows the 80-column text screen (the farewell) and tells the page the game has ended.
    void showFarewell(int status);

    // The sound's side: renders `count` samples and returns them.
    const std::int16_t* renderSamples(int count);
    // Nothing sounds and nothing is queued.
    bool silent();
    // The entries waiting in the tone queue.
    std::size_t queuedTones() { return tones().size(); }

  private:
    void present();
    void presentIfChanged();
    // Waits until the page's moment `target` (infinity: until a key), or until a key comes (if
    // asked); true when a key ended it.
    bool waitUntil(double target, bool untilKey);
    // Gives the page a turn of `milliseconds` (-1: until woken): events, drawing, the sound and
    // writing the data folder away. A key or the tab shown or hidden ends it early.
    void sleep(int milliseconds, double* target);
    // A hidden tab holds the game here; the clocks, and `target`, skip the hidden while.
    void holdWhileHidden(double* target);
    void takePageKeys();
    int keyPlace(const std::string& code);
    void runSilentClock();
    void waitForRoomInToneQueue();
    // Waits until the tone queue holds at most `entries`, or (if asked) until a key comes.
    bool waitForRoom(std::size_t entries, bool untilKey);

    KeyMap keyMap_;
    TypeAhead typeAhead_;
    std::map<std::string, int> keyPlaces_;
    std::unique_ptr<TonePlayer> player_;
    std::vector<std::int16_t> samples_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t shownVersion_ = ~std::uint64_t{0};
    Mode shownMode_ = Mode::Colour16;
    WaitClock clock_;
    double lastPresent_ = 0; // when a fade step was last shown
    double silentStart_ = 0; // the silent clock: when it began, and how far it has played
    std::int64_t silentPlayed_ = 0;
    double stoodStill_ = 0;        // milliseconds the tab was hidden in all
    std::int64_t roomWanted_ = -1; // the queue size a wait for room waits for, or -1
};

} // namespace quadrillo
