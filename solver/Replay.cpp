// Replaying a string of player steps through the level start and movePlayer.
#include "solver/Replay.h"

#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"

namespace quadrillo::solver {

namespace {

bool directionOf(char ch, Direction& d) {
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

} // namespace

ReplayResult replaySteps(const Board& levelBoard, std::string_view steps) {
    ReplayResult result;
    Position p;
    result.started = startPosition(p, levelBoard);
    if (!result.started) {
        result.failedStep = 0;
        return result;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Direction d{};
        if (isSolved(p)) result.solvedEarly = true;
        const MoveResult move = directionOf(steps[i], d) ? movePlayer(p, d) : MoveResult{};
        if (move.kind == MoveResult::Kind::Nothing) {
            result.failedStep = static_cast<int>(i);
            result.solved = isSolved(p);
            return result;
        }
        recordMove(p);
        ++result.moves;
        if (move.kind == MoveResult::Kind::Pushed) ++result.pushes;
    }
    result.everyStepMoved = true;
    result.solved = isSolved(p);
    return result;
}

} // namespace quadrillo::solver
