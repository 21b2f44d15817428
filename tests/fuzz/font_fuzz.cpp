// Fuzzes reading a console font, plain or gzip-compressed, and drawing text with what loads.
#include "device/Font.h"
#include "device/Screen.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::catchCleanStops();
    const std::string path = fuzz::writeInput("font.psf", data, size).string();
    std::string error;
    const std::optional<Font> font = Font::load(path, error);
    if (!font) {
        // A font that fails to load must name its file in the error, or the run aborts so the
        // fuzzer reports it.
        if (error.find(path) == std::string::npos) std::abort();
        return 0;
    }
    Screen screen(*font);
    screen.setMode(Mode::Colour16);
    std::string all;
    // Codes 32 to 126 cover every printable ASCII character, so each is drawn with the glyphs just
    // loaded.
    for (int c = 32; c < 127; ++c)
        all += static_cast<char>(c);
    screen.setTextColour(15);
    screen.locateText(1, 1);
    screen.printText(all, true);
    return 0;
}
