// The saved-game file QUADRSAV.LEV: 26 lettered slots of a board block and an info record.
#pragma once

#include "core/Board.h"
#include "files/RecordFile.h"

#include <cstdint>
#include <string>

namespace quadrillo {

inline constexpr const char* SavedGamesFileName = "QUADRSAV.LEV";
inline constexpr int SavedGameSlots = 26;      // A-Z
inline constexpr int RecordsPerSavedGame = 25; // 24 columns and the info record

// What the info record keeps beside the board.
struct SavedGameInfo {
    std::int16_t level = 0; // 1-100; 0 for a game saved during a test game (loads as not saved)
    std::int16_t blockCount = 0;
    std::int16_t correctCount = 0;
    std::int16_t playerCol = 0;
    std::int16_t playerRow = 0;
    bool operator==(const SavedGameInfo&) const = default;
};

// Slot 1-26 for a letter a-z or A-Z, else 0.
int savedGameSlotForKey(int character);
// Record number of column c (1-24) of slot s; the info record is column 25.
constexpr int savedGameRecord(int slot, int col) {
    return RecordsPerSavedGame * slot + col;
}

enum class SaveResult {
    Saved,
    DoesNotFit, // a count or a cell that no byte can hold: nothing was written
    DiskError,  // the file could not be opened, written or flushed
};

// Puts the slot's 25 records in place by replacing the whole file (replaceRecords): every other
// slot keeps its bytes, and a failure at any point leaves the old file whole. The values are
// checked before anything is written, so a slot never holds a mixture of two games.
SaveResult saveGameSlot(int slot, const Board& board, const SavedGameInfo& info,
                        const std::string& path = SavedGamesFileName);

enum class LoadResult {
    Loaded,
    NotSaved,  // the slot was never written, was saved during a test game, or is damaged
    DiskError, // the file could not be opened or read
};

// Reads slot s into the staging grid and its info record. A missing file is created empty
// (never through a symbolic link); anything but a regular file is a DiskError.
LoadResult loadGameSlot(int slot, Board& staging, SavedGameInfo& info,
                        const std::string& path = SavedGamesFileName);

} // namespace quadrillo
