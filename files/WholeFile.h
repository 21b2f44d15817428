// Whole files: read without blocking on what is no file, and replaced in one step by a rename.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quadrillo {

// Reads a regular file whole. Opened without blocking, so a pipe or a device by that name fails
// at once ("NAME: not a file") instead of holding the game up. A file larger than `limit` is
// read only that far and `truncated` is set. False, with a message naming the file, on failure.
bool readRegularFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                     std::size_t limit, bool* truncated = nullptr);

// The steps of a replacement, for the fault seam below.
enum class ReplaceStep { Create, Write, Sync, Close, Rename };
// Returns the errno to fail a step with, or 0 to let it run. Tests and the headless runner use it
// to show a full disk without needing one; the game never sets it.
using ReplaceFault = int (*)(ReplaceStep step);
void setReplaceFault(ReplaceFault fault);

// True when `entry` is a name replaceFile gives its temporaries for `fileName`:
// "FILENAME.part-" and six letters or digits.
bool isTemporaryName(std::string_view entry, std::string_view fileName);

// Puts `bytes` in place of the file at `target`: they go to a temporary file created afresh
// beside it (never through a link), are synced, and the temporary is renamed over the target and
// the folder synced. At any moment the target is either the old file or the new one. An existing
// target keeps its mode; one that is write-protected or no regular file (a link, a folder, a
// device) is refused. Temporaries an earlier save of the same name left behind (a save cut off by
// a crash) are removed first. False with the reason in `error` when anything fails; the target is
// then as it was and no temporary is left.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

} // namespace quadrillo
