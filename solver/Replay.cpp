// Replaying a string of player steps through the level start and movePlayer.
#include "solver/Replay.h"

#include "core/CellFacts.h"
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"

namespace quadrillo::solver {

bool stepDirection(char ch, Direction& d) {
    switch (ch) {
    case 'u':
    case 'U':
        d = Direction::Up;
        return true;
    case 'd':
    case 'D':
        d = Direction::Down;
        return true;
    case 'l':
    case 'L':
        d = Direction::Left;
        return true;
    case 'r':
    case 'R':
        d = Direction::Right;
        return true;
    default:
        return false;
    }
}

// When the board has no start cell, the result keeps started false and marks step 0 as failed.
ReplayResult replaySteps(const Board& levelBoard, std::string_view steps) {
    Position p;
    if (!startPosition(p, levelBoard)) {
        ReplayResult result;
        result.failedStep = 0;
        return result;
    }
    return replayFrom(p, steps);
}

ReplayResult replayFrom(const Position& start, std::string_view steps) {
    ReplayResult result;
    result.started = true;
    Position p = start;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Direction d{};
        // Checked before each step, so a solve reached partway through the string is noticed even
        // if later steps undo it.
        if (isSolved(p)) result.solvedEarly = true;
        const Cell from{p.player.row, p.player.col};
        // A character that is not a step letter gets a default MoveResult and stops the replay in
        // the same way as a step that changes nothing.
        const MoveResult move = stepDirection(steps[i], d) ? movePlayer(p, d) : MoveResult{};
        if (move.kind == MoveResult::Kind::Nothing) {
            result.failedStep = static_cast<int>(i);
            result.solved = isSolved(p);
            return result;
        }
        recordMove(p);
        ++result.moves;
        // The player's wrap is judged from the cell stepped off, and a pushed block's wrap from
        // the cell it left.
        if (crossesEdge(from, d)) result.wrapped = true;
        if (move.kind == MoveResult::Kind::Pushed) {
            ++result.pushes;
            if (crossesEdge(move.blockFrom, d)) result.wrapped = true;
        }
    }
    // Only reached when the loop ran through every step.
    result.everyStepMoved = true;
    result.solved = isSolved(p);
    return result;
}

} // namespace quadrillo::solver
