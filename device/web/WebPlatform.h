// The browser back end: the page's canvas, its keyboard events, Web Audio and its clock.
#pragma once

#include "device/KeyMap.h"
#include "device/Platform.h"
#include "device/TonePlayer.h"
#include "device/TypeAhead.h"
#include "device/web/WaitClock.h"

#include <cstdint>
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
    void pause(std::int64_t turns) override;
    void showStep() override;
    bool waitForTones(std::size_t entries) override;
    bool answersAtOnce() const override { return true; }
    void ignoreHeldKeys() override;
    void beep() override;
    void clearToggleKeys() override;

    // Shows the 80-column text screen (the farewell) and tells the page the game has ended.
    void showFarewell(int status);

    // The audio callback's side: renders `count` samples and returns them.
    const std::int16_t* renderSamples(int count);

  private:
    void present();
    void presentIfChanged();
    // Waits until `micros` past the game's idea of now, or until a key comes (if asked).
    void waitFor(std::int64_t micros, bool untilKey);
    // Gives the page a turn: events, drawing, the sound and writing the data folder away.
    void yieldToPage(int milliseconds);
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
};

} // namespace quadrillo
