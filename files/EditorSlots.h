// The editor's slot file QUADREDT.LEV: slots 00-99, each a board block laid out as in the level
// file.
#pragma once

#include "core/Board.h"

#include <string>

namespace quadrillo {

inline constexpr const char* EditorSlotsFileName = "QUADREDT.LEV";
inline constexpr int EditorSlotCount = 100; // 00-99

enum class SlotResult {
    Done,
    DiskError, // the file could not be opened, read, written or flushed; the board or slot is as
               // before
};

// Writes rows 1-16, columns 1-24 of the board as slot n (records 24n + 1 to 24n + 24) by
// replacing the whole file (replaceRecords): every other slot keeps its bytes, and a failure at
// any point leaves the old file whole. A board holding a code that no byte can keep (from a named
// file) is refused before anything is written, as a failure, so a slot never stores a changed
// board.
SlotResult saveEditorSlot(int slot, const Board& board,
                          const std::string& path = EditorSlotsFileName);

// Reads slot n into the board. A slot never written (or lying beyond the end of the file) reads
// as MissingCell everywhere; a missing file is created empty (never through a symbolic link). On a
// failure the board is left exactly as it was.
SlotResult loadEditorSlot(int slot, Board& board, const std::string& path = EditorSlotsFileName);

} // namespace quadrillo
