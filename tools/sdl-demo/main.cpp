// Opens the game's window with a test picture: colour bars, text and a circle that must look round.
//   quadrillo-sdl-demo [seconds] [--text] [--tones] [--pass MICROS] [--keys]
// Esc ends it early; --keys prints every key value on stdout (character codes). --text shows the
// 80-column text screen; --tones plays a scale; --pass sets the wait of each loop pass (10 000 by
// default; the play loop's is 1 000).
#include "device/sdl/SdlPlatform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace quadrillo;

namespace {

void drawTestPicture(Screen& screen) {
    screen.setMode(Mode::Colour16);
    // One bar for each of the 16 attributes, with its number.
    for (int a = 0; a < 16; ++a) {
        screen.fillBox(a * 20, 0, a * 20 + 19, 59, a);
        screen.setTextColour(a == 15 ? 0 : 15);
        screen.locateText(4, a * 20 / 8 + 2);
        screen.printText(std::to_string(a % 10));
    }
    screen.drawBox(0, 0, 319, 199, 15);
    // A circle of radius 60 pixels across must be as tall as it is wide on a 4:3 display.
    screen.drawCircle(160, 130, 60, 14);
    screen.drawLine(100, 130, 220, 130, 7);
    screen.drawLine(160, 80, 160, 180, 7);
    // Single-pixel checks show any smoothing at once.
    for (int x = 4; x < 60; x += 2)
        screen.drawLine(x, 70, x, 110, 15);
    for (int y = 120; y < 160; y += 2)
        screen.drawLine(4, y, 60, y, 10);
    screen.setTextColour(15);
    screen.locateText(25, 1);
    screen.printText("QUADRILLO window test  Esc ends");
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    bool text = false, tones = false, echo = false;
    long passMicros = 10000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0)
            text = true;
        else if (std::strcmp(argv[i], "--keys") == 0)
            echo = true;
        else if (std::strcmp(argv[i], "--pass") == 0 && i + 1 < argc)
            passMicros = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--tones") == 0)
            tones = true;
        else
            seconds = std::atof(argv[i]);
    }
    Font font = Font::loadDefault();
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(font, "QUADRILLO");
    if (!platform) return 1;
    platform->clearToggleKeys();
    Screen& screen = platform->screen();
    if (text) {
        screen.setMode(Mode::Text80);
        screen.printText("The 80-column text screen: 80 characters across, 25 lines.", true);
        screen.printText(
            "0123456789012345678901234567890123456789012345678901234567890123456789012345678",
            true);
    } else {
        drawTestPicture(screen);
    }
    if (tones) {
        // C major at 120 quarter notes a minute, eighth notes, legato.
        for (int f : {523, 587, 659, 698, 784, 880, 988, 1047})
            platform->tones().push({f, 0.25});
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        platform->pass(passMicros);
        KeyValue key = platform->pollKey();
        if (echo && !key.empty()) {
            for (unsigned char c : key)
                std::printf("%d ", c);
            std::printf("\n");
            std::fflush(stdout);
        }
        if (key == keys::Esc) break;
    }
    if (text) platform->showFarewell();
    return 0;
}
