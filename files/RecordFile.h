// A file of 16-byte records numbered from 1, as the level, slot and saved-game files are kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quadrillo {

inline constexpr int RecordSize = 16;
using Record = std::array<std::uint8_t, RecordSize>;

enum class IoStatus {
    Ok,
    NotFound, // the file does not exist (and was not to be created)
    Error, // any other failure: permission, full disk, a failed read or write, a bad record number
};

class RecordFile {
  public:
    enum class OpenMode {
        ReadOnly,        // a missing file is NotFound
        ReadWriteCreate, // created empty when missing; read-only when writing is refused
        ReadCreate,      // read-only; a missing file is created empty, but never through a link
    };

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    IoStatus open(const std::string& path, OpenMode mode);
    bool isOpen() const { return fd_ >= 0; }
    bool writable() const { return writable_; }

    // Record n (from 1). Bytes that lie beyond the end of the file read as zero.
    IoStatus read(int n, Record& out);
    // Writes record n; writing beyond the end makes the file longer.
    IoStatus write(int n, const Record& record);
    // Writes records first, first + 1, ... in one piece, so that they land together or not at all
    // as far as the system allows.
    IoStatus writeRecords(int first, std::span<const Record> records);
    // Pushes what was written to the disk.
    IoStatus flush();
    // The number of whole or partial records the file holds.
    IoStatus recordCount(int& count);
    IoStatus close();

    // The system's words for the last failure, for messages.
    const std::string& lastError() const { return lastError_; }

  private:
    IoStatus fail(int err);

    int fd_ = -1;
    bool writable_ = false;
    std::string lastError_;
};

// Writes records first, first + 1, ... by replacing the whole file (see replaceFile): the old
// bytes with these records changed (and zeros for any gap beyond its end) go to a temporary file
// that is renamed over it, so the file is at every moment the old one or the new one. False, with
// the reason in `error`, when the old file cannot be read or the new one not put in place; the
// file is then as it was.
bool replaceRecords(const std::string& path, int first, std::span<const Record> records,
                    std::string& error);

} // namespace quadrillo
