// Fuzzes the graphics macro strings: any string draws, or stops the program cleanly with a
// message naming it.
#include "device/Font.h"
#include "device/Screen.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::catchCleanStops();
    if (size == 0) return 0;
    static const Font font;
    Screen screen(font);
    // The first byte picks the mode, so both pixel layouts are drawn into.
    screen.setMode(data[0] & 1 ? Mode::Colour4 : Mode::Colour16);
    try {
        screen.drawMacro(fuzz::asText(data + 1, size - 1));
    } catch (const fuzz::CleanStop&) {
    }
    return 0;
}
