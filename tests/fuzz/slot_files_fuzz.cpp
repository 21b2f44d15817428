// Fuzzes the saved-game and editor slot files: every slot of any file loads or is refused, each
// loaded slot saved and loaded back is identical, and a save changes only its slot's bytes.
#include "files/EditorSlots.h"
#include "files/LevelFile.h"
#include "files/SavedGames.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace quadrillo;

namespace {

void checkOnlySlotChanged(const std::string& before, const std::string& after, std::size_t from,
                          std::size_t length) {
    if (after.size() < from + length || after.size() < before.size()) std::abort();
    for (std::size_t i = 0; i < before.size(); ++i)
        if ((i < from || i >= from + length) && before[i] != after[i]) std::abort();
    for (std::size_t i = before.size(); i < from; ++i)
        if (after[i] != '\0') std::abort();
}

void savedGames(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput(SavedGamesFileName, data, size).string();
    const std::string copy = (fuzz::scratchFolder() / "COPYSAV.LEV").string();
    std::filesystem::remove(copy);
    const std::size_t slotBytes = RecordsPerSavedGame * RecordSize;
    for (int slot = 1; slot <= SavedGameSlots; ++slot) {
        Board board;
        SavedGameInfo info;
        const LoadResult loaded = loadGameSlot(slot, board, info, path);
        if (loaded == LoadResult::DiskError) std::abort();
        if (loaded != LoadResult::Loaded) continue;
        if (saveGameSlot(slot, board, info, copy) != SaveResult::Saved) std::abort();
        Board again;
        SavedGameInfo againInfo;
        if (loadGameSlot(slot, again, againInfo, copy) != LoadResult::Loaded || !(again == board) ||
            !(againInfo == info))
            std::abort();
        // Saved into the fuzzed file itself, only this slot's bytes may change.
        const std::string before = fuzz::readFile(path);
        if (saveGameSlot(slot, board, info, path) != SaveResult::Saved) std::abort();
        checkOnlySlotChanged(before, fuzz::readFile(path), slotBytes * slot, slotBytes);
    }
}

void editorSlots(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput(EditorSlotsFileName, data, size).string();
    const std::string copy = (fuzz::scratchFolder() / "COPYEDT.LEV").string();
    std::filesystem::remove(copy);
    const std::size_t slotBytes = ColumnsPerBlock * RecordSize;
    // Every slot that the file reaches, and the first one beyond it.
    const int reached =
        static_cast<int>(std::min<std::size_t>(size / slotBytes, EditorSlotCount - 1));
    for (int slot = 0; slot <= reached; ++slot) {
        Board board;
        if (loadEditorSlot(slot, board, path) != SlotResult::Done) std::abort();
        // A code loaded from a slot always fits a byte again.
        if (saveEditorSlot(slot, board, copy) != SlotResult::Done) std::abort();
        Board again;
        if (loadEditorSlot(slot, again, copy) != SlotResult::Done || !(again == board))
            std::abort();
    }
    const int slot = size ? data[0] % (reached + 1) : 0;
    Board board;
    if (loadEditorSlot(slot, board, path) != SlotResult::Done) std::abort();
    const std::string before = fuzz::readFile(path);
    if (saveEditorSlot(slot, board, path) != SlotResult::Done) std::abort();
    checkOnlySlotChanged(before, fuzz::readFile(path), slotBytes * slot, slotBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    savedGames(data, size);
    editorSlots(data, size);
    return 0;
}
