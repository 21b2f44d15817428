// Every sprite of the board, the player, the editor's icons and the menu's images.
#pragma once

#include "core/BlockCodes.h"
#include "device/Screen.h"
#include "device/Sprite.h"

#include <array>

namespace quadrillo {

struct SpriteSet {
    Sprite sparkle;                // 7x7, 16-colour title only
    std::array<Sprite, 8> wall;    // WallSprite 1-7 (index 0 unused); four-colour: all the same
    std::array<Sprite, 8> wallAlt; // WallAltSprite 1-7
    Sprite block1, block2, block3, blockAny;
    Sprite target1, target2, target3, targetAny;
    Sprite blockMask; // 16-colour only
    Sprite correctMark;
    Sprite playerA, playerB;
    Sprite studs;
    Sprite crumblingMark;
    Sprite arrowUp, arrowDown, arrowLeft, arrowRight;
    Sprite underCursor;
    Sprite floorIcon, testIcon, diskIcon, fillIcon, exitIcon;
    Sprite backgroundTile; // 20x20, from the image file
    Sprite titlePicture;   // from the image file

    const Sprite& wallSprite(int style) const; // style 1-7; the four-colour set has one
    const Sprite& wallAltSprite(int style) const;
};

// Runs every recipe of the edition in its order (16-colour: on page 1 while page 0 is shown).
// 16-colour: the same as buildSparkleSprite and then buildBoardSprites, so it clears page 0;
// a title that draws on page 0 in between calls the two halves itself.
void buildSprites(Screen& screen, ColourMode mode, SpriteSet& sprites);
// 16-colour only: the sparkle, drawn in the top-left corner of the draw page (page 0, no view
// set) and captured; then the whole draw page is cleared.
void buildSparkleSprite(Screen& screen, SpriteSet& sprites);
// Every other sprite. 16-colour: draws on page 1 while page 0 stays shown and untouched, and
// leaves draw page 1, shown page 0, the whole screen as the view and page 1 holding the last
// drawings (the caller clears page 1 and returns to page 0). Four-colour: draws on the only
// page, leaving the last pictures in the drawing cell at (102,102) and the view reset.
void buildBoardSprites(Screen& screen, ColourMode mode, SpriteSet& sprites);

} // namespace quadrillo
