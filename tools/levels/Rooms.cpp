// Lays random 4 x 4 pieces over the board and keeps the largest connected floor.
#include "tools/levels/Rooms.h"

#include "tools/levels/Random.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace quadrillo {

namespace {

// The pieces, each 16 characters: four rows of four cells, '#' wall and '.' floor.
constexpr std::array<std::string_view, 14> Pieces = {
    "................", "................", ".....#..........", "#...#...........",
    "##..##..........", ".....##..##.....", "#..#............", ".#.#........#...",
    "....####........", "#...#...#...#...", "##..#...........", "....#...#.......",
    "#...............", "..#...#.####....",
};

char pieceCell(std::string_view piece, int turn, bool mirror, int r, int c) {
    if (mirror) c = 3 - c;
    for (int t = 0; t < turn; ++t) {
        const int nr = c, nc = 3 - r;
        r = nr;
        c = nc;
    }
    return piece[r * 4 + c];
}

} // namespace

bool makeRoom(const RoomOptions& options, std::uint64_t& rng, Board& out) {
    Board b;
    // The left half, pieces of columns 1-12; the right half mirrors it.
    for (int pr = 0; pr < 4; ++pr)
        for (int pc = 0; pc < 3; ++pc) {
            const std::string_view piece =
                Pieces[randomBelow(rng, static_cast<int>(Pieces.size()))];
            const int turn = randomBelow(rng, 4);
            const bool mirror = randomBelow(rng, 2) == 1;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    const int row = pr * 4 + r + 1, col = pc * 4 + c + 1;
                    const BlockCode code =
                        pieceCell(piece, turn, mirror, r, c) == '#' ? Wall : Floor;
                    b.set(row, col, code);
                    b.set(row, PlayCols + 1 - col, code);
                }
        }
    // The outer wall, with gaps facing each other across the edges when the board is to wrap.
    for (int c = 1; c <= PlayCols; ++c) {
        b.set(1, c, Wall);
        b.set(PlayRows, c, Wall);
    }
    for (int r = 1; r <= PlayRows; ++r) {
        b.set(r, 1, Wall);
        b.set(r, PlayCols, Wall);
    }
    if (options.openEdges) {
        const int row = 3 + randomBelow(rng, PlayRows - 5);
        for (int r = row; r < row + 2; ++r) {
            b.set(r, 1, Floor);
            b.set(r, PlayCols, Floor);
            b.set(r, 2, Floor);
            b.set(r, PlayCols - 1, Floor);
        }
        const int col = 3 + randomBelow(rng, PlayCols / 2 - 4);
        b.set(1, col, Floor);
        b.set(PlayRows, col, Floor);
        b.set(2, col, Floor);
        b.set(PlayRows - 1, col, Floor);
    }

    // Keep the largest connected floor (with the wrap); the rest becomes wall.
    std::vector<int> region(static_cast<std::size_t>((PlayRows + 1) * (PlayCols + 1)), -1);
    const auto id = [](int r, int c) { return static_cast<std::size_t>(r * (PlayCols + 1) + c); };
    int best = -1, bestSize = 0, regions = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            if (b.at(r, c) != Floor || region[id(r, c)] >= 0) continue;
            std::vector<std::pair<int, int>> todo{{r, c}};
            region[id(r, c)] = regions;
            int size = 0;
            while (!todo.empty()) {
                auto [cr, cc] = todo.back();
                todo.pop_back();
                ++size;
                const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
                for (int d = 0; d < 4; ++d) {
                    const int nr = (cr + dr[d] + PlayRows - 1) % PlayRows + 1;
                    const int nc = (cc + dc[d] + PlayCols - 1) % PlayCols + 1;
                    if (b.at(nr, nc) != Floor || region[id(nr, nc)] >= 0) continue;
                    region[id(nr, nc)] = regions;
                    todo.push_back({nr, nc});
                }
            }
            if (size > bestSize) {
                bestSize = size;
                best = regions;
            }
            ++regions;
        }
    // The floor must reach near every edge, so the room fills the screen.
    int top = PlayRows, bottom = 1, left = PlayCols, right = 1;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            if (b.at(r, c) != Floor) continue;
            if (region[id(r, c)] != best) {
                b.set(r, c, Wall);
                continue;
            }
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    if (bestSize < options.minFloor || bestSize > options.maxFloor) return false;
    if (top > 3 || bottom < PlayRows - 2 || left > 3 || right < PlayCols - 2) return false;
    // Nor may it leave a mass of wall in the middle: few 3 x 3 squares of solid wall inside.
    int solid = 0;
    for (int r = 2; r + 2 <= PlayRows - 1; ++r)
        for (int c = 2; c + 2 <= PlayCols - 1; ++c) {
            bool all = true;
            for (int dr = 0; dr < 3; ++dr)
                for (int dc = 0; dc < 3; ++dc)
                    all = all && b.at(r + dr, c + dc) == Wall;
            solid += all ? 1 : 0;
        }
    if (solid > options.maxSolid) return false;
    out = b;
    return true;
}

} // namespace quadrillo
