// What a level holds and what its solution does: the mechanics it uses and how often the
// pushed block changes, found by replaying the solution through the rules.
#pragma once

#include "core/Board.h"

#include <string>
#include <string_view>

namespace quadrillo {

struct LevelFacts {
    bool started = false; // the board has a start cell
    bool solved = false;  // the steps were all moves and left the level solved
    int moves = 0, pushes = 0;
    int blocks = 0;
    int blockChanges = 0; // pushes that move another block than the push before
    // Mechanics: present on the board and, for the first four, used by the solution.
    bool wrap = false;       // the player or a pushed block crossed an edge of the board
    bool arrows = false;     // a push was carried on by arrows
    bool crumbling = false;  // a crumbling floor turned into a wall behind the player
    bool playerOnly = false; // the player stood on player-only floor
    bool hiddenWall = false; // the board holds a hidden wall
    bool kinds = false;      // blocks of more than one kind (the any-block not counted)
    bool anyBlock = false;   // the board holds the any-block
    bool anyTarget = false;  // the board holds the any-target
};

// Replays `steps` (u d l r) on the level as read from a file.
LevelFacts levelFacts(const Board& levelBoard, std::string_view steps);

// The mechanics as short words separated by blanks ("wrap arrows kinds"), or "-" for none.
std::string mechanicsText(const LevelFacts& facts);

} // namespace quadrillo
