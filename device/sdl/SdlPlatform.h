// The SDL2 back end: a 4:3 window with sharp pixels, the keyboard, and the tone player.
#pragma once

#include "device/Platform.h"

#include <memory>

namespace quadrillo {

class SdlPlatform : public Platform {
  public:
    // Opens the window (and the audio device, if there is one). With no display at all it
    // says so in one line, with how to run under xvfb-run, and returns nothing.
    // Closing the window ends the program at once with status 0, after silencing the sound:
    // the game keeps no file open between operations, so nothing is lost.
    static std::unique_ptr<SdlPlatform> create(const Font& font, const char* windowTitle);
    ~SdlPlatform() override;

    KeyValue pollKey() override;
    void pass(std::int64_t micros) override;
    std::int64_t idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                            const std::function<void()>& eachQuiet = {}) override;
    bool waitForTones(std::size_t entries) override;
    bool answersAtOnce() const override { return true; }
    void ignoreHeldKeys() override;
    void pause(std::int64_t turns) override;
    void showStep() override;
    void beep() override;
    void clearToggleKeys() override;

    // How many pictures the window has been given so far. With QUADRILLO_PRESENT_LOG=FILE
    // every present ("p MICROS") and every key that arrives ("k MICROS") is written to FILE,
    // in microseconds of the monotonic clock, for the measuring scripts.
    std::uint64_t presentCount() const;

    // Called whenever a wait that a key ends finds none and is about to sleep: a test moves its
    // virtual pad here, while the game waits.
    void setWaitHook(std::function<void()> hook);
    // How many pads are open now.
    int padsOpen() const;

    // Shows the 80-column text screen (the farewell) for a moment before the window closes.
    void showFarewell();

    struct Impl;

  private:
    explicit SdlPlatform(const Font& font, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace quadrillo
