// Board columns as 16-byte records, and reading a built-in level from the level file.
#pragma once

#include "core/Board.h"
#include "files/RecordFile.h"

#include <string>

namespace quadrillo {

// One board column, byte s holding the code of row s plus a character offset.
using ColumnRecord = Record;

inline constexpr int LevelFileOffset = 40; // level file and editor slots: Floor is '('
inline constexpr int SavedGameOffset = 60; // saved games: Floor is '<'
inline constexpr int ColumnsPerBlock = PlayCols;
inline constexpr int LevelFileLevels = 100;
inline constexpr const char* LevelFileName = "QUADR0.LEV";

// Record number of column c (1-24) of block n (a level, or an editor slot): 24n + c.
constexpr int blockRecord(int n, int col) {
    return ColumnsPerBlock * n + col;
}

ColumnRecord encodeColumn(const Board& board, int col, int offset);
// Writes rows 1-16 of column col of target; a zero byte becomes -offset.
void decodeColumn(const ColumnRecord& record, int col, int offset, Board& target);

enum class ReadResult { Ok, IoError };

// Reads level `level` into rows 1-16, columns 1-24 of the board. The file is only ever read,
// never created: when it is missing every cell becomes MissingCell, as a level beyond the end of
// a short file does. On IoError the board keeps the columns read before the failure. `trouble`,
// when given, is set to what went wrong for the player's ears: the file cannot be opened or read,
// or it is a link to nothing (which reads as missing).
ReadResult readLevel(Board& board, int level, const std::string& path = LevelFileName,
                     std::string* trouble = nullptr);

} // namespace quadrillo
