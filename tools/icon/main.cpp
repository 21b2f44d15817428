// quadrillo-icon: draws an edition's desktop icon from its own sprites, as a PNG of a given size.
#include "device/Screen.h"
#include "presentation/CellDrawing.h"
#include "presentation/PaletteEffects.h"
#include "tools/options/OutputFile.h"

#include <iostream>
#include <string>

using namespace quadrillo;

namespace {

// The icon's picture as attributes: a player beside a red block, and below them a block
// standing on its target beside an empty target (2 x 2 cells). Below 24 pixels the player alone.
Sprite iconPicture(ColourMode mode, int size) {
    static const Font noText; // the sprites draw no text
    Screen screen(noText);
    screen.setMode(mode == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
    SpriteSet sprites;
    buildSprites(screen, mode, sprites);
    // Page 1 holds the drawings the recipes leave; draw the icon on a cleared page.
    screen.setPages(0, 0);
    screen.resetView();
    screen.fillBox(0, 0, 23, 23, 0);
    const CellLook look{sprites, mode};
    drawCodePicture(screen, look, Start, 0, 0);
    if (size < 24) return screen.captureSprite(0, 0, 11, 11);
    drawCodePicture(screen, look, Block1, 12, 0);
    drawCodePicture(screen, look, BlockCode{4}, 0, 12); // the red block on its target
    drawCodePicture(screen, look, Target1, 12, 12);
    return screen.captureSprite(0, 0, 23, 23);
}

} // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: quadrillo-icon --edition 16|4 SIZE OUT.png\n";
    if (argc != 5 || std::string(argv[1]) != "--edition") {
        std::cerr << usage;
        return 2;
    }
    const std::string edition = argv[2];
    const int size = std::atoi(argv[3]);
    if ((edition != "16" && edition != "4") || size < 12 || size > 1024) {
        std::cerr << "quadrillo-icon: edition 16 or 4, size 12-1024\n" << usage;
        return 2;
    }
    const ColourMode mode = edition == "16" ? ColourMode::Colour16 : ColourMode::Colour4;
    const Sprite picture = iconPicture(mode, size);
    // Whole pixels only, centred; the rest of the square is transparent.
    const int zoom = size / picture.width;
    const int offset = (size - picture.width * zoom) / 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0);
    for (int y = 0; y < picture.height * zoom; ++y)
        for (int x = 0; x < picture.width * zoom; ++x)
            pixels[(y + offset) * size + x + offset] =
                0xFF000000u | playColour(mode, picture.at(x / zoom, y / zoom));
    std::string error;
    if (!writePngFile(argv[4], size, size, pixels, error, true)) {
        std::cerr << "quadrillo-icon: " << error << "\n";
        return 1;
    }
    return 0;
}
