// Replays a solution and notes which of the game's mechanics it leans on.
#include "tools/levels/Facts.h"

#include "core/CellFacts.h"
#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Replay.h"

namespace quadrillo {

// Board facts come from a scan of the file's board. Replay facts come from the moves, and solved
// is set only if every step is read and moves something.
LevelFacts levelFacts(const Board& levelBoard, std::string_view steps) {
    LevelFacts f;
    int kindsSeen = 0;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const BlockCode code = levelBoard.at(r, c);
            if (isBlock(code)) {
                ++f.blocks;
                const BlockCode bare = lift(code).bare;
                if (bare == BlockAny)
                    f.anyBlock = true;
                else
                    kindsSeen |= 1 << kind(bare);
            }
            if (code == TargetAny || (isBlock(code) && lift(code).under == TargetAny))
                f.anyTarget = true;
            if (code == HiddenWall) f.hiddenWall = true;
        }
    // x & (x - 1) clears the lowest set bit, so a non-zero result means two or more kinds. For
    // example, 0b011 gives 0b010 and is true, while 0b100 gives 0 and is false.
    f.kinds = kindsSeen != 0 && (kindsSeen & (kindsSeen - 1)) != 0;

    Position p;
    f.started = startPosition(p, levelBoard);
    if (!f.started) return f;
    Cell lastBlock{-1, -1};
    for (char ch : steps) {
        Direction d{};
        // An unknown letter or a move that does nothing ends the replay with solved left false and
        // the counts so far.
        if (!solver::stepDirection(ch, d)) return f;
        const Cell from{p.player.row, p.player.col};
        const MoveResult m = movePlayer(p, d);
        if (m.kind == MoveResult::Kind::Nothing) return f;
        recordMove(p);
        ++f.moves;
        if (crossesEdge(from, d)) f.wrap = true;
        if (m.crumbled) f.crumbling = true;
        if (p.board.at(p.player.row, p.player.col) == PlayerOnlyFloor) f.playerOnly = true;
        if (m.kind == MoveResult::Kind::Pushed) {
            ++f.pushes;
            if (crossesEdge(m.blockFrom, d)) f.wrap = true;
            // A block that came to rest elsewhere than one step on was carried by arrows.
            if (!(m.blockTo == stepFrom(m.blockFrom, d))) f.arrows = true;
            // A push counts as a change when it moves a block other than the one the last push
            // left. The first push never counts, so pushes on A, A, B, A give 2.
            if (!(m.blockFrom == lastBlock) && f.pushes > 1) ++f.blockChanges;
            lastBlock = m.blockTo;
        }
    }
    f.solved = isSolved(p);
    return f;
}

std::string mechanicsText(const LevelFacts& f) {
    std::string out;
    // Words are joined with single blanks in this fixed order, and an empty result becomes "-".
    const auto add = [&](bool on, const char* word) {
        if (!on) return;
        if (!out.empty()) out += ' ';
        out += word;
    };
    add(f.wrap, "wrap");
    add(f.arrows, "arrows");
    add(f.crumbling, "crumbling");
    add(f.playerOnly, "player-only");
    add(f.hiddenWall, "hidden-wall");
    add(f.kinds, "kinds");
    add(f.anyBlock, "any-block");
    add(f.anyTarget, "any-target");
    return out.empty() ? "-" : out;
}

} // namespace quadrillo
