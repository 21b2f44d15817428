// The game's data folder in the browser: a folder kept in the browser's own storage.
#pragma once

#include <string>

namespace quadrillo {

// Makes `path` a folder kept in the browser's storage (IndexedDB) and reads back what an
// earlier visit left there. Returns false with `error` set when the browser keeps nothing: the
// folder then lives for this visit only, and nothing is ever written away.
bool mountDataFolder(const char* path, std::string& error);

// Called once the shipped files are in place: writes the folder away for the first time, and
// from then on every file put in place by a rename (every save) is kept by the browser before
// the rename counts; a refused one fails the rename with EIO, so the game says "Disk error" and
// the file stays as it was. Returns false with `error` set when the first write is refused: the
// game plays on, and the next save tries again.
bool keepDataFolder(std::string& error);

// Writes the other changes away (a folder made, a file created empty) if there are any, and
// waits until the browser has them or has refused them; after a refusal nothing is tried again
// until the next save, so a browser that keeps nothing is not asked at every wait.
void writeDataFolder();

} // namespace quadrillo
