// Saving and loading the editor's numbered slots.
#include "files/EditorSlots.h"

#include "files/LevelFile.h"
#include "files/RecordFile.h"
#include "files/TerminalText.h"

#include <array>

namespace quadrillo {

namespace {

bool validSlot(int slot) {
    return slot >= 0 && slot < EditorSlotCount;
}

// Every code must come back from its byte as it went in.
bool boardFitsBytes(const Board& board) {
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            const int stored = board.at(r, c) + LevelFileOffset;
            if (stored < 0 || stored > 255) return false;
        }
    return true;
}

} // namespace

SlotResult saveEditorSlot(int slot, const Board& board, const std::string& path) {
    if (!validSlot(slot)) return SlotResult::DiskError;
    if (!boardFitsBytes(board)) {
        tellOnStderr(path + ": the board holds a code the file cannot keep; nothing was written");
        return SlotResult::DiskError;
    }
    std::array<Record, ColumnsPerBlock> records{};
    for (int c = 1; c <= PlayCols; ++c)
        records[c - 1] = encodeColumn(board, c, LevelFileOffset);

    std::string error;
    if (replaceRecords(path, blockRecord(slot, 1), records, error)) return SlotResult::Done;
    tellOnStderr(error);
    return SlotResult::DiskError;
}

SlotResult loadEditorSlot(int slot, Board& board, const std::string& path) {
    if (!validSlot(slot)) return SlotResult::DiskError;
    RecordFile file;
    const auto diskError = [&] {
        tellOnStderr(path + ": " + file.lastError());
        return SlotResult::DiskError;
    };
    if (file.open(path, RecordFile::OpenMode::ReadCreate) != IoStatus::Ok) return diskError();
    // Read into a board of its own, so that a failure half way leaves the editor's board whole.
    Board read;
    for (int c = 1; c <= PlayCols; ++c) {
        ColumnRecord record{};
        if (file.read(blockRecord(slot, c), record) != IoStatus::Ok) return diskError();
        decodeColumn(record, c, LevelFileOffset, read);
    }
    file.close();
    board.copyPlayArea(read);
    return SlotResult::Done;
}

} // namespace quadrillo
