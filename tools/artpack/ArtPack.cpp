// Reading the menu artwork's text pixel maps, packing them into a stored image file, and
// rendering the menu backdrop that they make.
#include "tools/artpack/ArtPack.h"
#include "files/TextLines.h"

#include "device/Screen.h"
#include "presentation/PaletteEffects.h"
#include "presentation/TitleImages.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace quadrillo {

namespace {

// Turns a text description of the menu art into two sprites, packs them into a stored title image
// file, and draws the menu backdrop they make. The text holds key lines, each giving one character
// a colour attribute, then BackgroundTile and TitlePicture headers, each followed by its pixel
// rows. parseArtSource checks attributes against the colour mode's range, and readArtSource feeds
// it a whole file. packTitleImageFile joins both sprites' stored forms, passes them through the
// game's loader and adds a short header. renderMenuArt tiles the screen, lays the picture on top
// and maps attributes to RGB through one palette, or through two stacked frames outside the
// 4-colour mode.
std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Accepts one to five decimal digits with no sign, so the value is at most 99999 and cannot
// overflow an int; anything else gives nullopt.
std::optional<int> number(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// Reads lines in order, so a key must come before any pixel row that uses its character. A sprite
// header takes the next HEIGHT lines verbatim as pixel rows, even lines that start with '#'. Each
// sprite may appear once and both must appear. On error, error becomes 'where line N: ...' with N
// counted from 1, and out is left unchanged.
bool parseArtSource(std::string_view text, ColourMode mode, const std::string& where,
                    ArtSource& out, std::string& error) {
    // 16-colour art allows attributes 0-15, and other art 0-3.
    const int maxAttribute = mode == ColourMode::Colour16 ? 15 : 3;
    std::array<int, 256> keys;
    // -1 marks a character with no key line; keys are indexed by byte value, so any character that
    // is not whitespace can be a key.
    keys.fill(-1);
    const std::vector<std::string_view> lines = splitLines(text);
    bool haveTile = false, havePicture = false;
    ArtSource art;
    auto fail = [&](std::size_t index, const std::string& what) {
        error = where + " line " + std::to_string(index + 1) + ": " + what;
        return false;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::vector<std::string> w = words(line);
        // Blank lines and lines whose first word starts with '#' are skipped only between blocks,
        // because pixel rows are read directly below their header.
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "key") {
            // A key must be a single character, and words after the attribute are ignored.
            if (w.size() < 3 || w[1].size() != 1)
                return fail(i, "a key line is \"key CHARACTER ATTRIBUTE\"");
            const std::optional<int> attribute = number(w[2]);
            if (!attribute || *attribute > maxAttribute)
                return fail(i, "attribute \"" + w[2] + "\" is not one of 0-" +
                                   std::to_string(maxAttribute));
            int& slot = keys[static_cast<unsigned char>(w[1][0])];
            if (slot >= 0) return fail(i, "the key \"" + w[1] + "\" is given twice");
            slot = *attribute;
            continue;
        }
        if (w[0] != "sprite")
            return fail(i, "expected a key or sprite line, found \"" + w[0] + "\"");
        if (w.size() != 4) return fail(i, "a sprite line is \"sprite NAME WIDTH HEIGHT\"");
        const std::optional<int> width = number(w[2]), height = number(w[3]);
        if (!width || !height || *width < 1 || *height < 1 || *width > ScreenWidth ||
            *height > ScreenHeight)
            return fail(i, "the size " + w[2] + "x" + w[3] + " is not a size on the screen");
        bool* seen = nullptr;
        Sprite* sprite = nullptr;
        if (w[1] == "BackgroundTile") {
            seen = &haveTile;
            sprite = &art.tile;
        } else if (w[1] == "TitlePicture") {
            seen = &havePicture;
            sprite = &art.picture;
        } else {
            return fail(i, "unknown sprite \"" + w[1] + "\" (BackgroundTile or TitlePicture)");
        }
        if (*seen) return fail(i, w[1] + " is given twice");
        *seen = true;
        sprite->width = *width;
        sprite->height = *height;
        sprite->pixels.clear();
        for (int row = 0; row < *height; ++row) {
            const std::size_t index = i + 1 + static_cast<std::size_t>(row);
            if (index >= lines.size())
                return fail(index, w[1] + " ends after " + std::to_string(row) + " of its " +
                                       std::to_string(*height) + " rows");
            const std::string_view pixels = lines[index];
            if (pixels.size() != static_cast<std::size_t>(*width))
                return fail(index, "a row of " + w[1] + " has " + std::to_string(pixels.size()) +
                                       " pixels, not " + std::to_string(*width));
            for (std::size_t x = 0; x < pixels.size(); ++x) {
                const int attribute = keys[static_cast<unsigned char>(pixels[x])];
                if (attribute < 0)
                    return fail(index, "column " + std::to_string(x + 1) + ": \"" +
                                           std::string(1, pixels[x]) + "\" has no key line");
                sprite->pixels.push_back(static_cast<std::uint8_t>(attribute));
            }
        }
        // Skips the pixel rows just read, and the loop's ++i then moves to the line after them.
        i += static_cast<std::size_t>(*height);
    }
    if (!haveTile || !havePicture) {
        // When both sprites are missing, the message names BackgroundTile.
        error = where + ": " + (haveTile ? "TitlePicture" : "BackgroundTile") + " is missing";
        return false;
    }
    out = std::move(art);
    return true;
}

bool readArtSource(const std::string& path, ColourMode mode, ArtSource& out, std::string& error) {
    // Binary mode passes the bytes to the parser unchanged, and the path becomes the prefix of any
    // parse error.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return parseArtSource(text.str(), mode, path, out, error);
}

bool packTitleImageFile(const ArtSource& art, ColourMode mode, std::vector<std::uint8_t>& file,
                        std::string& error) {
    // The tile's stored bytes come first and the picture's follow, and loadTitleImages is then
    // asked to accept that order.
    std::vector<std::uint8_t> data = art.tile.toStored(mode);
    const std::vector<std::uint8_t> picture = art.picture.toStored(mode);
    data.insert(data.end(), picture.begin(), picture.end());

    // Whatever the game would refuse is refused here, with the game's own words.
    SpriteSet check;
    if (!loadTitleImages(data, mode, check, error)) return false;

    // The header is ImageFileMarker, four zero bytes, then the data length with its low byte
    // first; for example, 300 bytes of data give 0x2C then 0x01.
    file = {ImageFileMarker,
            0,
            0,
            0,
            0,
            static_cast<std::uint8_t>(data.size() & 0xff),
            static_cast<std::uint8_t>(data.size() >> 8)};
    file.insert(file.end(), data.begin(), data.end());
    return true;
}

MenuArtPicture renderMenuBackdrop(const Sprite& tile, const Sprite& picture,
                                  const std::array<int, 16>& colours) {
    // The page starts as attribute 0 everywhere, and put drops pixels past the right and bottom
    // edges.
    std::vector<std::uint8_t> page(static_cast<std::size_t>(ScreenWidth * ScreenHeight), 0);
    auto put = [&](int x0, int y0, const Sprite& s) {
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (x0 + x < ScreenWidth && y0 + y < ScreenHeight)
                    page[(y0 + y) * ScreenWidth + x0 + x] = s.at(x, y);
    };
    // Tiles start every BackgroundTileSize pixels up to x 300 and y 180, with the last ones cut at
    // the screen edge. The picture is drawn afterwards so it covers them.
    for (int x = 0; x <= 300; x += BackgroundTileSize)
        for (int y = 0; y <= 180; y += BackgroundTileSize)
            put(x, y, tile);
    put(TitlePictureX, TitlePictureY, picture);

    MenuArtPicture out;
    out.width = ScreenWidth;
    out.height = ScreenHeight;
    out.rgb.reserve(page.size());
    for (std::uint8_t a : page)
        out.rgb.push_back(StandardColours[colours[a & 15]]);
    return out;
}

MenuArtPicture renderMenuArt(const Sprite& tile, const Sprite& picture, ColourMode mode) {
    if (mode == ColourMode::Colour4) {
        // Attribute 0 shows the background colour (black on the menu); 1-3 never change.
        std::array<int, 16> colours{};
        colours[1] = 11;
        colours[2] = 13;
        colours[3] = 15;
        return renderMenuBackdrop(tile, picture, colours);
    }
    // Other modes make two frames stacked vertically, so the result is twice the screen height.
    // The first frame uses the first play fade row. The second maps attributes 1-14 through column
    // 1 of the menu cycle table, leaving 0 at 0 and 15 at 15.
    MenuArtPicture out = renderMenuBackdrop(tile, picture, playFadeTable()[0]);
    std::array<int, 16> cycled{};
    const std::array<int, 14>& column = menuCycleTable()[1];
    for (std::size_t a = 1; a <= 14; ++a)
        cycled[a] = column[a - 1];
    cycled[15] = 15;
    const MenuArtPicture second = renderMenuBackdrop(tile, picture, cycled);
    out.height += second.height;
    out.rgb.insert(out.rgb.end(), second.rgb.begin(), second.rgb.end());
    return out;
}

} // namespace quadrillo
