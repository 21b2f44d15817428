// quadrillo-sprite-sheet: renders an edition's sprites and cell pictures to a PNG for review.
#include "tools/options/OutputFile.h"
#include "tools/sprite-sheet/SpriteSheet.h"

#include <iostream>
#include <string>

using namespace quadrillo;

// Exits 2 for bad arguments, 1 when the PNG cannot be written, and 0 on success.
int main(int argc, char** argv) {
    const std::string usage = "usage: quadrillo-sprite-sheet --edition 16|4 OUT.png\n";
    // Exactly three arguments, with "--edition" first, are accepted.
    if (argc != 4 || std::string(argv[1]) != "--edition") {
        std::cerr << usage;
        return 2;
    }
    const std::string edition = argv[2];
    // Only "16" and "4" are accepted; "16" selects Colour16 and "4" selects Colour4.
    if (edition != "16" && edition != "4") {
        std::cerr << "unknown edition '" << edition << "' (16 or 4)\n" << usage;
        return 2;
    }
    const Font font = Font::loadDefault();
    const SheetImage sheet =
        renderSpriteSheet(font, edition == "16" ? ColourMode::Colour16 : ColourMode::Colour4);
    std::string error;
    // On failure, writePngFile puts its reason in error, and that is printed.
    if (!writePngFile(argv[3], sheet.width, sheet.height, sheet.rgb, error)) {
        std::cerr << "quadrillo-sprite-sheet: " << error << "\n";
        return 1;
    }
    return 0;
}
