// Whole files: read without blocking on what is no file, and replaced in one step by a rename.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quadrillo {

// How a bounded read treats a symbolic link in the last part of the name.
enum class Links { Follow, Refuse };

// Reads a regular file whole. Opened without blocking, so a pipe or a device by that name fails
// at once ("NAME: not a file") instead of holding the game up. A file larger than `limit` is
// read only that far and `truncated` is set. With Links::Refuse a link by that name fails too
// ("NAME: a link"). False, with a message naming the file, on failure.
bool readRegularFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                     std::size_t limit, bool* truncated = nullptr, Links links = Links::Follow);

// Hands a regular file to `chunk` piece by piece (at most `limit` bytes in all), for a reader
// that must not hold a large file at once; the same checks as readRegularFile.
bool streamRegularFile(const std::filesystem::path& path,
                       const std::function<void(std::string_view)>& chunk, std::string& error,
                       std::size_t limit, bool* truncated = nullptr, Links links = Links::Follow);

// A text file for a tool: a regular file of at most `maxBytes` bytes and `maxLines` lines.
// Refused (a pipe, a device, a folder, or a file beyond either bound: the input is wrong, as a bad
// argument is) is told apart from Failed (it could not be read: missing, no permission), both
// with a message in `error` that names the file and says why.
enum class TextRead { Ok, Failed, Refused };
TextRead readBoundedText(const std::filesystem::path& path, std::string& text, std::string& error,
                         std::size_t maxBytes, std::size_t maxLines);

// For a tool about to write `target`: true when it is missing or a regular file; otherwise (a
// link, a folder, a pipe, a device) false with "TARGET: not a regular file ..., refused". Check
// before the work that makes the bytes; replaceFile refuses such a target again when it writes.
bool isReplaceableTarget(const std::filesystem::path& target, std::string& error);

// The steps of a replacement, for the fault seam below. LockFolder is opening the folder for its
// save lock, LockFile opening the lock file used where the folder cannot be opened, Mode giving
// the temporary the old file's mode (a file system that keeps no modes refuses it).
enum class ReplaceStep { Create, Write, Sync, Close, Rename, LockFolder, LockFile, Mode };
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
// device) is refused. False with the reason in `error` (and the errno in `errorNumber`, when
// given) when anything fails; the target is then as it was and no temporary is left.
//
// Several programs may save into one folder at once: each replacement holds the folder's save
// lock (flock on the folder, or on the lock file ".quadrillo-save-lock" inside it where the
// folder cannot be opened for reading) from before it looks at the target to after the rename.
// Temporaries an earlier save of the same name left behind (a save cut off by a crash) are
// removed while the lock is held, when no other save can be under way; where no lock can be had
// at all (a file system without locks) the save goes on unlocked, says so once on standard
// error, and only temporaries older than ten minutes are removed.
//
// A write past the program's file-size limit fails with EFBIG (SIGXFSZ is ignored) and a file
// system that keeps no modes (FAT) is no error where the mode is already right.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                 int* errorNumber = nullptr);

// Read-modify-rename under the folder's save lock: reads the file (missing: empty; at most
// `limit` bytes, else refused as too large), lets `change` alter the bytes (false with a reason
// stops the update), and replaces the file with them as replaceFile does. Two programs updating
// different parts of one file this way never lose each other's change.
bool updateFile(const std::filesystem::path& target, std::size_t limit,
                const std::function<bool(std::string& bytes, std::string& error)>& change,
                std::string& error);

} // namespace quadrillo
