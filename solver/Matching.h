// The lower bound on the pushes a position still needs: blocks matched to fitting targets.
#pragma once

#include "solver/Search.h"

#include <cstdint>
#include <vector>

namespace quadrillo::solver {

// Costs at or above this mean "no way" in an assignment.
inline constexpr int NoAssignment = 1 << 22;

// The least-cost assignment (the Hungarian method), its buffers kept between calls.
class Assignment {
  public:
    // The least total of `cost` (n rows by m columns, row by row) over every way of giving each
    // row a column of its own; -1 when n > m or every way takes a cost of NoAssignment.
    int least(const std::vector<int>& cost, int n, int m);

  private:
    std::vector<int> u_, v_, p_, way_, minv_;
    std::vector<char> used_;
};

class Matching {
  public:
    explicit Matching(const LevelFacts& facts) : f_(facts) {}
    // The least total of push distances over every way of giving each block (cell * 4 + kind)
    // a target of its own that it fits; -1 when there is no such way. With the player's cell
    // (not -1), each block's distances count only the pushes the player can reach its side for.
    int bound(const std::uint16_t* blocks, int count, int player = -1);

  private:
    const LevelFacts& f_;
    std::vector<int> cost_;
    Assignment assignment_;
};

} // namespace quadrillo::solver
