// The menu's background tile and title picture, taken from the data of the stored image file.
#include "presentation/TitleImages.h"

#include "device/Screen.h"

#include <span>

namespace quadrillo {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The size a stored sprite's header announces, or false when not even the header is there.
bool headerSize(std::span<const std::uint8_t> bytes, ColourMode mode, int& width, int& height) {
    // A header is two 16-bit little-endian words, width first and then height; with fewer than 4
    // bytes, width and height are left as they were.
    if (bytes.size() < 4) return false;
    const int first = bytes[0] | (bytes[1] << 8);
    // The four-colour header stores twice the pixel width, so a stored 40 gives a width of 20.
    width = mode == ColourMode::Colour16 ? first : first / 2;
    height = bytes[2] | (bytes[3] << 8);
    return true;
}

} // namespace

std::size_t titleImageBudget(ColourMode mode) {
    return mode == ColourMode::Colour16 ? TitleImageBudget16 : TitleImageBudget4;
}

bool loadTitleImages(const std::vector<std::uint8_t>& data, ColourMode mode, SpriteSet& sprites,
                     std::string& error) {
    const std::size_t budget = titleImageBudget(mode);
    // The budget is checked against the whole data, tile and picture together, before anything is
    // parsed.
    if (data.size() > budget) {
        error = "the image data are " + std::to_string(data.size()) + " bytes, more than the " +
                std::to_string(budget) + " the game keeps for them";
        return false;
    }
    const std::span<const std::uint8_t> bytes(data.data(), data.size());

    // The header is checked before the body is read, so that a wrong size is named as such
    // rather than as missing bytes.
    int width = 0, height = 0;
    if (!headerSize(bytes, mode, width, height)) {
        error = "the image data end before the background tile (" + std::to_string(data.size()) +
                " bytes)";
        return false;
    }
    if (width != BackgroundTileSize || height != BackgroundTileSize) {
        error = "the background tile is " + sizeText(width, height) + ", not 20x20";
        return false;
    }
    Sprite tile;
    std::size_t used = 0;
    // On success `used` receives the bytes the tile took, so the title picture is read from the
    // very next byte.
    if (!Sprite::fromStored(bytes, mode, tile, &used)) {
        error = "the image data end inside the background tile (" + std::to_string(data.size()) +
                " bytes, the tile needs " +
                std::to_string(Sprite::storedSize(BackgroundTileSize, BackgroundTileSize, mode)) +
                ")";
        return false;
    }

    const std::span<const std::uint8_t> rest = bytes.subspan(used);
    if (!headerSize(rest, mode, width, height)) {
        error = "the image data end before the title picture";
        return false;
    }
    // The picture must fit between its fixed position and the screen's right and bottom edges: a
    // width equal to ScreenWidth - TitlePictureX passes, one more fails.
    const int maxWidth = ScreenWidth - TitlePictureX, maxHeight = ScreenHeight - TitlePictureY;
    if (width > maxWidth || height > maxHeight) {
        error = "the title picture is " + sizeText(width, height) +
                ", it does not fit on the screen at (" + std::to_string(TitlePictureX) + "," +
                std::to_string(TitlePictureY) + "): at most " + sizeText(maxWidth, maxHeight);
        return false;
    }
    // This runs after the fit check, so an empty picture is reported as holding no pixels rather
    // than as too large.
    if (width == 0 || height == 0) {
        error = "the title picture is " + sizeText(width, height) + ", it holds no pixels";
        return false;
    }
    Sprite picture;
    // Without `used`, the picture may leave trailing bytes, which are ignored.
    if (!Sprite::fromStored(rest, mode, picture)) {
        error = "the image data end inside the title picture (" + std::to_string(rest.size()) +
                " bytes of it, a " + sizeText(width, height) + " picture needs " +
                std::to_string(Sprite::storedSize(width, height, mode)) + ")";
        return false;
    }

    // The sprites change only once both images have been read, so after any failure the set keeps
    // its earlier tile and picture.
    sprites.backgroundTile = std::move(tile);
    sprites.titlePicture = std::move(picture);
    return true;
}

} // namespace quadrillo
