// The play session's own state: wall style, blink, pending saved game, retry position.
#pragma once

#include <cstdint>

namespace quadrillo {

// A loaded game waiting to be put in place of a level's own position (the grid is in the
// Position's staging board).
struct PendingSavedGame {
    bool pending = false;
    bool throughLevelStart = false; // the restoring came through a level start: fade in at the end
    std::int16_t level = 0;
    std::int16_t blockCount = 0;
    std::int16_t correctCount = 0;
    std::int16_t playerCol = 0;
    std::int16_t playerRow = 0;
};

struct SessionState {
    int wallStyle = 1;    // WallStyle 1-7 of the level (16-colour edition)
    int blinkPhase = 1;   // +1 shows PlayerSpriteA, -1 PlayerSpriteB
    int blinkCounter = 0; // 0-499, counts passes of the play loop; kept across levels
    PendingSavedGame pendingSavedGame;
    // Where Retry puts the player when the StartBoard holds no start cell (a restored or
    // saved position).
    std::int16_t retryRow = 0;
    std::int16_t retryCol = 0;
};

} // namespace quadrillo
