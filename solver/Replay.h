// Replaying a string of player steps on a level through the game's own moves.
#pragma once

#include "core/Moves.h"

#include <string_view>

namespace quadrillo::solver {

struct ReplayResult {
    bool started = false; // the board has a start cell
    bool everyStepMoved =
        false;           // every step was a letter u d l r (either case) that moved the player
    int failedStep = -1; // index of the first step that did not, else -1
    int moves = 0;       // steps carried out
    int pushes = 0;
    bool solved = false;      // the level is solved after the last step carried out
    bool solvedEarly = false; // it was already solved before the last step
    bool wrapped = false;     // the player's step or a pushed block's first step crossed an edge
};

// Starts the level from its board as read and makes the steps one by one, stopping at the first
// that is not a direction or changes nothing.
ReplayResult replaySteps(const Board& levelBoard, std::string_view steps);
// The same from a position in play.
ReplayResult replayFrom(const Position& start, std::string_view steps);

// The direction of a step letter u d l r (either case); false for any other character.
bool stepDirection(char ch, Direction& d);

} // namespace quadrillo::solver
