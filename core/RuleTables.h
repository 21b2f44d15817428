// The constant rule tables: what a block becomes on a cell, what it leaves behind, what fits, and
// the editor's order.
#pragma once

#include "core/BlockCodes.h"

#include <array>
#include <cstdint>

namespace quadrillo {

// What a block leaves behind when it is pushed off its cell.
struct LiftEntry {
    std::int16_t under = 0;      // the floor or target that stays behind
    std::int16_t bare = 0;       // the block's own code: 1, 2, 3 or 20
    std::int16_t wasCorrect = 0; // 1 when the block stood on a target it fits
    bool operator==(const LiftEntry&) const = default;
};

// Indexed [resting code u 0-24][kind 0-3]; only rows 0 and 21-24 are filled.
using RestTable = std::array<std::array<std::int16_t, 4>, 25>;

extern const RestTable PlaceTable;
extern const RestTable MatchTable;
// Indexed by the block code 1-20; entry 0 is unused and all zero.
extern const std::array<LiftEntry, 21> LiftTable;
// Indexed [line 1-2][position 1-12]; line 0 and position 0 are unused. Negative values are the
// editor's command cells.
extern const std::array<std::array<std::int16_t, 13>, 3> EditorItemTable;
// The editor's cycle through the placeable codes, indexed by code 0-37; 0 for codes outside it.
extern const std::array<std::int16_t, 38> NextItem;
extern const std::array<std::int16_t, 38> PrevItem;

// A block's kind: its code modulo 4 (BlockAny is kind 0).
int kind(BlockCode code);
// The code a block of kind k becomes when it comes to rest on u; 0 outside the table.
BlockCode place(BlockCode u, int k);
// Row b of LiftTable; all zero for codes that are not blocks.
LiftEntry lift(BlockCode b);
// True where a block of kind k resting on u stands correctly.
bool fits(BlockCode u, int k);
BlockCode nextItem(BlockCode x);
BlockCode prevItem(BlockCode x);

} // namespace quadrillo
