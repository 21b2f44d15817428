// The construction editor's state: cursor, blink, chosen item, and whether it has faded in.
#pragma once

#include "core/BlockCodes.h"

#include <cstdint>

namespace quadrillo {

struct EditorState {
    // Columns 1-24 are the board, 25 and 26 the two lines of the item panel (rows 1-11 there).
    std::int16_t cursorCol = 1;   // CursorCol
    std::int16_t cursorRow = 1;   // CursorRow
    int cursorColour = 14;        // CursorColour: attribute of the cursor frame
    int blinkCount = 0;           // BlinkCount: passes since the colour cycle began
    BlockCode currentItem = Wall; // CurrentItem: what Space puts on the board
    bool fadedIn = false;         // EditorFadedIn (16-colour edition)

    // What the last passes drew: an idle pass draws only what changed, because every drawing
    // shows the window again and a waiting editor should cost nothing.
    bool statusShown = false; // row 25 holds the status line with the current counts
    int frameShown = -1;      // attribute of the frame at the cursor; -1 unknown

    int cursorX() const { return 12 * cursorCol - 8; }  // CursorX
    int cursorY() const { return 12 * cursorRow - 12; } // CursorY
};

// The editor lays the board out 12 pixels to the left of where play draws it.
constexpr int editorCellX(int col) {
    return 12 * col - 8;
}
constexpr int editorCellY(int row) {
    return 12 * row - 12;
}

} // namespace quadrillo
