// Encoding board columns as records and reading one level of the level file.
#include "files/LevelFile.h"
#include "files/SystemCalls.h"

namespace quadrillo {

namespace {
// A level below 0 or above this reads as all MissingCell without touching the file, which also
// keeps blockRecord(level, c) no larger than 24 × 100000 + 24 = 2 400 024.
constexpr int MaxLevelNumber = 100000;
}

ColumnRecord encodeColumn(const Board& board, int col, int offset) {
    ColumnRecord record{};
    for (int s = 1; s <= PlayRows; ++s)
        record[s - 1] = static_cast<std::uint8_t>(board.at(s, col) + offset);
    return record;
}

void decodeColumn(const ColumnRecord& record, int col, int offset, Board& target) {
    for (int s = 1; s <= PlayRows; ++s)
        target.set(s, col, static_cast<BlockCode>(record[s - 1] - offset));
}

ReadResult readLevel(Board& board, int level, const std::string& path, std::string* trouble) {
    RecordFile file;
    const IoStatus opened = file.open(path, RecordFile::OpenMode::ReadOnly);
    // No level lies before the file's start or beyond any file the game could hold.
    if (opened == IoStatus::NotFound || level < 0 || level > MaxLevelNumber) {
        sys::Stat st{};
        // open reported NotFound yet lstat finds the name, so the name is a symbolic link whose
        // target is gone; this is told only when the caller asked for `trouble`.
        if (opened == IoStatus::NotFound && trouble && sys::lstat(path, st) == 0)
            *trouble = path + " is a link to a file that is not there: every level is empty";
        board.fill(MissingCell);
        return ReadResult::Ok;
    }
    if (opened != IoStatus::Ok) {
        if (trouble) *trouble = path + " cannot be opened: " + file.lastError();
        return ReadResult::IoError;
    }
    for (int c = 1; c <= ColumnsPerBlock; ++c) {
        ColumnRecord record{};
        if (file.read(blockRecord(level, c), record) != IoStatus::Ok) {
            if (trouble) *trouble = path + " cannot be read: " + file.lastError();
            return ReadResult::IoError;
        }
        decodeColumn(record, c, LevelFileOffset, board);
    }
    file.close();
    return ReadResult::Ok;
}

} // namespace quadrillo
