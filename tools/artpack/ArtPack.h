// Reading the menu artwork's text pixel maps, packing them into a stored image file, and
// rendering the menu backdrop that they make.
#pragma once

#include "device/Sprite.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

inline constexpr std::uint8_t ImageFileMarker = 253;
inline constexpr std::size_t ImageFileHeaderSize = 7;

struct ArtSource {
    Sprite tile;    // BackgroundTile
    Sprite picture; // TitlePicture
};

// Reads an artwork source: "key C N" lines give the character C the attribute N, and each
// "sprite NAME WIDTH HEIGHT" line is followed by HEIGHT rows of WIDTH characters. NAME is
// BackgroundTile or TitlePicture, each given once. Lines starting with '#' and blank lines
// between the blocks are comments. `where` names the source in messages.
bool parseArtSource(std::string_view text, ColourMode mode, const std::string& where,
                    ArtSource& out, std::string& error);
bool readArtSource(const std::string& path, ColourMode mode, ArtSource& out, std::string& error);

// The whole image file: marker 253, four zero bytes (a segment and an offset that the game
// ignores), the data length as a 16-bit little-endian word, then the tile and the picture in
// the stored layout of the mode. Fails when the game could not read the data back (a tile that
// is not 20x20, a picture that does not fit at (78,2), data beyond the edition's budget).
bool packTitleImageFile(const ArtSource& art, ColourMode mode, std::vector<std::uint8_t>& file,
                        std::string& error);

struct MenuArtPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row
};

// The menu backdrop as the player first sees it: the tile on the 16 x 10 grid and the picture
// at (78,2), with attribute a shown in colour colours[a].
MenuArtPicture renderMenuBackdrop(const Sprite& tile, const Sprite& picture,
                                  const std::array<int, 16>& colours);

// The reviewed render of an edition. 16-colour: two backdrops one above the other, through the
// first step of the play fade table (as the menu fades in) and through the second column of the
// menu's colour cycling; four-colour: one backdrop in its fixed colours on black.
MenuArtPicture renderMenuArt(const Sprite& tile, const Sprite& picture, ColourMode mode);

} // namespace quadrillo
