// Minimum-cost assignment of blocks to targets (the Hungarian method) over push distances.
#include "solver/Matching.h"

#include <algorithm>
#include <limits>

namespace quadrillo::solver {

// Each block word is cell * 4 + kind, so 37 is cell 9, kind 1. Each block gets a row of costs, one
// per target, left at NoAssignment where the distance is Unreachable. The assignment then finds
// the cheapest way to give every block its own target.
int Matching::bound(const std::uint16_t* blocks, int count, int player) {
    const int n = count;
    const int m = static_cast<int>(f_.targets.size());
    if (n == 0) return 0;
    if (n > m) return -1;
    cost_.assign(static_cast<std::size_t>(n * m), NoAssignment);
    for (int i = 0; i < n; ++i) {
        const int cell = blocks[i] / 4, kind = blocks[i] % 4;
        bool any = false;
        for (int t = 0; t < m; ++t) {
            // With no player cell (-1), only the plain push distance counts; otherwise a push
            // counts only if the player can reach the side it needs.
            const std::uint16_t d =
                player < 0 ? f_.pushes(kind, t, cell) : f_.pushesWithPlayer(kind, t, cell, player);
            if (d == Unreachable) continue;
            cost_[i * m + t] = d;
            any = true;
        }
        // A block with no reachable target already rules the position out, so the assignment is
        // never run.
        if (!any) return -1;
    }
    return assignment_.least(cost_, n, m);
}

// Uses row and column potentials u and v so that reduced costs never go negative. Rows are added
// one at a time along a shortest augmenting path.
int Assignment::least(const std::vector<int>& cost, int n, int m) {
    if (n == 0) return 0;
    if (n > m) return -1;
    // Rows 1..n, columns 1..m; potentials u, v; p[j] the row given
    // column j.
    const int inf = std::numeric_limits<int>::max() / 2;
    u_.assign(static_cast<std::size_t>(n + 1), 0);
    v_.assign(static_cast<std::size_t>(m + 1), 0);
    p_.assign(static_cast<std::size_t>(m + 1), 0);
    way_.assign(static_cast<std::size_t>(m + 1), 0);
    for (int i = 1; i <= n; ++i) {
        // Column 0 is a virtual column holding the new row while its path is grown.
        p_[0] = i;
        int j0 = 0;
        minv_.assign(static_cast<std::size_t>(m + 1), inf);
        used_.assign(static_cast<std::size_t>(m + 1), 0);
        do {
            used_[j0] = 1;
            const int i0 = p_[j0];
            int delta = inf, j1 = 0;
            for (int j = 1; j <= m; ++j) {
                if (used_[j]) continue;
                const int cur = cost[(i0 - 1) * m + (j - 1)] - u_[i0] - v_[j];
                if (cur < minv_[j]) {
                    minv_[j] = cur;
                    way_[j] = j0;
                }
                // delta is the smallest reduced cost to any column not yet in the tree, and j1 is
                // that column.
                if (minv_[j] < delta) {
                    delta = minv_[j];
                    j1 = j;
                }
            }
            // Moving the potentials by delta keeps tree edges tight and lowers minv for the
            // columns outside the tree.
            for (int j = 0; j <= m; ++j) {
                if (used_[j]) {
                    u_[p_[j]] += delta;
                    v_[j] -= delta;
                } else {
                    minv_[j] -= delta;
                }
            }
            j0 = j1;
        } while (p_[j0] != 0);
        // Walks way_ back to column 0, moving each column's row along the path, so the new row
        // gets a column.
        do {
            const int j1 = way_[j0];
            p_[j0] = p_[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    int total = 0;
    for (int j = 1; j <= m; ++j)
        if (p_[j] != 0) total += cost[(p_[j] - 1) * m + (j - 1)];
    // Totals are taken from the original costs. Any pair forced onto a NoAssignment cost brings
    // the total to NoAssignment or more, which gives -1.
    return total >= NoAssignment ? -1 : total;
}

} // namespace quadrillo::solver
