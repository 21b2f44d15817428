// The menu's background tile and title picture, taken from the data of the stored image file.
#pragma once

#include "device/Sprite.h"
#include "presentation/SpriteSet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quadrillo {

// The space the game keeps for the image data of each edition, tile included.
inline constexpr std::size_t TitleImageBudget16 = 9152;
inline constexpr std::size_t TitleImageBudget4 = 4456;
// The tile covers the menu in a 16 x 10 grid; the picture goes with its top-left corner here.
inline constexpr int BackgroundTileSize = 20;
inline constexpr int TitlePictureX = 78;
inline constexpr int TitlePictureY = 2;

std::size_t titleImageBudget(ColourMode mode);

// Reads BackgroundTile (20x20) and then TitlePicture from the data, both in the stored sprite
// layout of the mode, into `sprites`. Data that are too short, too long for the space the game
// keeps, a tile of another size, a picture with no pixels or one that would not fit on the screen
// at (78,2) leave `sprites` as it was and give false with `error` saying what is wrong.
bool loadTitleImages(const std::vector<std::uint8_t>& data, ColourMode mode, SpriteSet& sprites,
                     std::string& error);

} // namespace quadrillo
