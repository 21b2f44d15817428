// Candidate levels made by pulling blocks away from their targets in a room, kept when the
// solver proves them and ranked by how much thinking they ask for.
#pragma once

#include "core/Board.h"
#include "files/LevelSource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quadrillo {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int tries = 20;                // scrambles tried per room
    int keep = 3;                  // best candidates kept per room
    int targets = 3;               // targets placed in a room that has none
    std::string targetKinds = "a"; // target characters drawn from for placed targets (a b c *)
    std::string anyKinds = "123";  // block characters that may stand on an any-target (1 2 3 ?)
    int pulls = 40;                // reverse moves per scramble
    double timeLimitSeconds = 4;
};

struct Candidate {
    int room = 0; // the room's number in the input
    int attempt = 0;
    Board board; // as read from a file: the start cell in it
    std::string steps;
    int moves = 0, pushes = 0, blockChanges = 0;
    std::uint64_t nodes = 0;
    double score = 0;
};

// How interesting a proven level is: its pushes, the changes from block to block and the size
// of the search, each counting.
double candidateScore(int pushes, int blockChanges, std::uint64_t nodes);

// One scramble of a room: blocks put on their targets (targets placed at random when the room has
// none), then pulled away by reverse moves, the player left on a floor cell (the room's own start
// cell when it has one). False when the room gives nothing to pull.
bool scrambleRoom(const Board& room, const GenerateOptions& options, std::uint64_t& rng,
                  Board& out);

// More reverse moves from a level as read (the player on its start cell, moved to where the
// pulls leave it): each undoes a push the game would make, so the level stays solvable. False
// when nothing could be pulled.
bool pullFurther(Board& level, int pulls, std::uint64_t& rng);

// Scrambles every room `tries` times, proves each with the solver and returns the best `keep`
// of each room, best first. `log` hears of every proven candidate. The designer's plain way
// (designLevels with DesignOptions::plain): one code path for both.
std::vector<Candidate> generateCandidates(const std::vector<SourceLevel>& rooms,
                                          const GenerateOptions& options,
                                          const std::function<void(const std::string&)>& log);

} // namespace quadrillo
