// Reading and writing the slots of the saved-game file.
#include "files/SavedGames.h"

#include "files/LevelFile.h"
#include "files/TerminalText.h"

#include <array>

namespace quadrillo {

namespace {

// What the info record adds to each value before it is stored as a byte.
constexpr int LevelBias = 40;
constexpr int BlockCountBias = 60;
constexpr int CorrectCountBias = 50;
constexpr int PlayerColBias = 45;
constexpr int PlayerRowBias = 36;

bool fitsByte(int value) {
    return value >= 0 && value <= 255;
}

} // namespace

// Capitals are folded to small letters first, so 'C' and 'c' both give slot 3. A digit or any
// other key gives 0, which saveGameSlot and loadGameSlot both refuse.
int savedGameSlotForKey(int character) {
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    if (character >= 'a' && character <= 'z') return character - 'a' + 1;
    return 0;
}

SaveResult saveGameSlot(int slot, const Board& board, const SavedGameInfo& info,
                        const std::string& path) {
    if (slot < 1 || slot > SavedGameSlots) return SaveResult::DoesNotFit;
    const auto doesNotFit = [&path] {
        tellOnStderr(path + ": this game holds a count or a cell the file cannot keep; nothing "
                            "was written");
        return SaveResult::DoesNotFit;
    };
    // The values are kept in the order of bytes 0-4 of the info record, which is the order
    // loadGameSlot reads them back. A value fits only when value plus bias lies in 0-255; a block
    // count, for one, must be from -60 to 195.
    const int values[] = {info.level + LevelBias, info.blockCount + BlockCountBias,
                          info.correctCount + CorrectCountBias, info.playerCol + PlayerColBias,
                          info.playerRow + PlayerRowBias};
    for (int v : values)
        if (!fitsByte(v)) return doesNotFit();
    // Every value and every cell is checked before anything is encoded, so DoesNotFit always
    // leaves the file as it was.
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c)
            if (!fitsByte(board.at(r, c) + SavedGameOffset)) return doesNotFit();

    std::array<Record, RecordsPerSavedGame> records{};
    for (int c = 1; c <= PlayCols; ++c)
        records[c - 1] = encodeColumn(board, c, SavedGameOffset);
    Record& infoRecord = records[RecordsPerSavedGame - 1];
    // Bytes 5-15 of the info record hold spaces; only the first five carry values.
    infoRecord.fill(' ');
    for (std::size_t i = 0; i < 5; ++i)
        infoRecord[i] = static_cast<std::uint8_t>(values[i]);

    std::string error;
    // One call writes all 25 records, starting at savedGameRecord(slot, 1) = 25 * slot + 1. Slot
    // 1, for example, fills records 26 to 50.
    if (replaceRecords(path, savedGameRecord(slot, 1), records, error)) return SaveResult::Saved;
    tellOnStderr(error);
    return SaveResult::DiskError;
}

// The board is read into a local grid. It is copied to staging only when the info record passes
// its checks, so NotSaved and DiskError leave staging and info untouched.
LoadResult loadGameSlot(int slot, Board& staging, SavedGameInfo& info, const std::string& path) {
    if (slot < 1 || slot > SavedGameSlots) return LoadResult::NotSaved;
    RecordFile file;
    const auto diskError = [&] {
        tellOnStderr(path + ": " + file.lastError());
        return LoadResult::DiskError;
    };
    // ReadCreate makes a missing file empty, and records beyond its end then read as zeros.
    if (file.open(path, RecordFile::OpenMode::ReadCreate) != IoStatus::Ok) return diskError();
    Board read;
    Record record{};
    for (int c = 1; c <= PlayCols; ++c) {
        if (file.read(savedGameRecord(slot, c), record) != IoStatus::Ok) return diskError();
        decodeColumn(record, c, SavedGameOffset, read);
    }
    if (file.read(savedGameRecord(slot, RecordsPerSavedGame), record) != IoStatus::Ok)
        return diskError();
    file.close();

    SavedGameInfo got;
    // The bytes are unsigned and promoted to int, so a never-written slot of zeros gives level 0 -
    // 40 = -40, which is refused just below as NotSaved.
    got.level = static_cast<std::int16_t>(record[0] - LevelBias);
    got.blockCount = static_cast<std::int16_t>(record[1] - BlockCountBias);
    got.correctCount = static_cast<std::int16_t>(record[2] - CorrectCountBias);
    got.playerCol = static_cast<std::int16_t>(record[3] - PlayerColBias);
    got.playerRow = static_cast<std::int16_t>(record[4] - PlayerRowBias);
    if (got.level < 1 || got.level > 100) return LoadResult::NotSaved;
    // A damaged info record must not put the player off the board.
    if (got.playerCol < 1 || got.playerCol > PlayCols || got.playerRow < 1 ||
        got.playerRow > PlayRows)
        return LoadResult::NotSaved;
    staging = read;
    info = got;
    return LoadResult::Loaded;
}

} // namespace quadrillo
