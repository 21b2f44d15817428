// The game's data folder in the browser: a folder kept in the browser's own storage.
#pragma once

#include <string>

namespace quadrillo {

// Makes `path` a folder kept in the browser's storage (IndexedDB) and reads back what an
// earlier visit left there. Every change below it marks it to be written away. Returns false
// with `error` set when the browser keeps nothing (the folder then lives for this visit only).
bool mountDataFolder(const char* path, std::string& error);

// Writes the data folder away if anything changed since the last time, and waits until the
// browser has it; a failure is said on the page's console and tried again next time.
void writeDataFolder();

} // namespace quadrillo
