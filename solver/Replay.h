// Replaying a string of player steps on a level through the game's own moves.
#pragma once

#include "core/Board.h"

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
};

// Starts the level from its board as read and makes the steps one by one, stopping at the first
// that is not a direction or changes nothing.
ReplayResult replaySteps(const Board& levelBoard, std::string_view steps);

} // namespace quadrillo::solver
