// Fuzzes the title image files through to the menu's drawing: any file loads or is refused with
// its name, and what loads is drawn as the menu draws it in both colour modes.
#include "device/Font.h"
#include "device/ImageFile.h"
#include "device/Screen.h"
#include "presentation/TitleImages.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::catchCleanStops();
    const std::string path = fuzz::writeInput("TITLE.", data, size).string();
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = tryLoadImageFile(path, error);
    if (!bytes) {
        if (error.find(path) == std::string::npos) std::abort();
        return 0;
    }
    static const Font font;
    for (ColourMode mode : {ColourMode::Colour16, ColourMode::Colour4}) {
        SpriteSet sprites;
        if (!loadTitleImages(*bytes, mode, sprites, error)) {
            if (error.empty()) std::abort();
            continue;
        }
        // Every picture the loader accepts must draw without the program stopping.
        Screen screen(font);
        screen.setMode(mode == ColourMode::Colour16 ? Mode::Colour16 : Mode::Colour4);
        for (int x = 0; x <= 300; x += 20)
            for (int y = 0; y <= 180; y += 20)
                screen.putSprite(x, y, sprites.backgroundTile, PutRule::PutCopy);
        screen.putSprite(TitlePictureX, TitlePictureY, sprites.titlePicture, PutRule::PutCopy);
    }
    return 0;
}
