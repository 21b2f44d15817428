// Reading and writing numbered 16-byte records with the system's file calls, every failure
// reported.
#include "files/RecordFile.h"

#include "files/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quadrillo {

namespace {

constexpr int MaxRecord = 0x7fffffff / RecordSize;

bool validRange(int first, std::size_t count) {
    return first >= 1 && count <= static_cast<std::size_t>(MaxRecord) &&
           static_cast<long long>(first) + static_cast<long long>(count) - 1 <= MaxRecord;
}

off_t offsetOf(int n) {
    return static_cast<off_t>(n - 1) * RecordSize;
}

} // namespace

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), writable_(std::exchange(other.writable_, false)),
      lastError_(std::move(other.lastError_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        writable_ = std::exchange(other.writable_, false);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

IoStatus RecordFile::fail(int err) {
    lastError_ = std::strerror(err);
    return err == ENOENT ? IoStatus::NotFound : IoStatus::Error;
}

IoStatus RecordFile::open(const std::string& path, OpenMode mode) {
    if (fd_ >= 0) close();
    lastError_.clear();
    // Non-blocking, so that a pipe left where a game file belongs fails its first read instead
    // of waiting for ever for a writer; plain files are not affected.
    if (mode == OpenMode::ReadWriteCreate) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd_ >= 0) {
            writable_ = true;
            return IoStatus::Ok;
        }
        // A read-only file or disk still lets the game read what is there.
        if (errno != EACCES && errno != EROFS && errno != EPERM) return fail(errno);
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    writable_ = false;
    if (fd_ < 0 && errno == ENOENT && mode == OpenMode::ReadCreate) {
        // O_EXCL makes a dangling link fail rather than create its target elsewhere.
        const int made =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        const int madeError = made < 0 ? errno : 0;
        if (made >= 0) ::close(made);
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd_ < 0) {
            // Say why the file is missing, not only that it is: the disk would not take it, or
            // a link whose target is gone stands at the name.
            const int err = errno;
            fail(err);
            if (err == ELOOP)
                lastError_ = "a link to a file that does not exist, left alone";
            else if (madeError != 0 && madeError != EEXIST)
                lastError_ =
                    std::string("missing, and cannot be made: ") + std::strerror(madeError);
            return err == ENOENT ? IoStatus::NotFound : IoStatus::Error;
        }
    }
    if (fd_ < 0) return fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
        // Only a regular file holds records: a pipe would read as empty, a folder not at all.
        ::close(fd_);
        fd_ = -1;
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        fail(EINVAL);
        lastError_ = "not a file";
        return IoStatus::Error;
    }
    return IoStatus::Ok;
}

IoStatus RecordFile::read(int n, Record& out) {
    out.fill(0);
    if (fd_ < 0) return fail(EBADF);
    if (!validRange(n, 1)) return fail(EINVAL);
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r =
            ::pread(fd_, out.data() + got, out.size() - got, offsetOf(n) + static_cast<off_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (r == 0) break; // the end of the file: the rest stays zero
        got += static_cast<std::size_t>(r);
    }
    return IoStatus::Ok;
}

IoStatus RecordFile::write(int n, const Record& record) {
    return writeRecords(n, std::span<const Record>(&record, 1));
}

IoStatus RecordFile::writeRecords(int first, std::span<const Record> records) {
    if (fd_ < 0) return fail(EBADF);
    if (!writable_) return fail(EBADF);
    if (!validRange(first, records.size())) return fail(EINVAL);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * RecordSize);
    for (const Record& r : records)
        bytes.insert(bytes.end(), r.begin(), r.end());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   offsetOf(first) + static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (w == 0) return fail(ENOSPC);
        done += static_cast<std::size_t>(w);
    }
    return IoStatus::Ok;
}

IoStatus RecordFile::flush() {
    if (fd_ < 0) return fail(EBADF);
    if (!writable_) return IoStatus::Ok;
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
    return IoStatus::Ok;
}

IoStatus RecordFile::recordCount(int& count) {
    count = 0;
    if (fd_ < 0) return fail(EBADF);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(errno);
    const long long records = (static_cast<long long>(st.st_size) + RecordSize - 1) / RecordSize;
    count = records > MaxRecord ? MaxRecord : static_cast<int>(records);
    return IoStatus::Ok;
}

IoStatus RecordFile::close() {
    if (fd_ < 0) return IoStatus::Ok;
    const int fd = std::exchange(fd_, -1);
    writable_ = false;
    // A close can report a write that failed late (a full network disk, for one).
    if (::close(fd) != 0 && errno != EINTR) return fail(errno);
    return IoStatus::Ok;
}

bool replaceRecords(const std::string& path, int first, std::span<const Record> records,
                    std::string& error) {
    if (!validRange(first, records.size())) {
        error = path + ": no such record";
        return false;
    }
    // The slot files are a few tens of kilobytes; anything far larger is no file of ours.
    constexpr std::size_t Limit = 64u << 20;
    const std::size_t at = static_cast<std::size_t>(offsetOf(first));
    const std::size_t end = at + records.size() * RecordSize;
    if (end > Limit) {
        error = path + ": too large";
        return false;
    }
    // Read, changed and replaced under the folder's save lock, so that another game saving
    // another slot of the same file at the same moment cannot put its copy over this one.
    return updateFile(
        path, Limit,
        [&](std::string& bytes, std::string&) {
            if (bytes.size() < end) bytes.resize(end, '\0');
            for (std::size_t i = 0; i < records.size(); ++i)
                for (std::size_t b = 0; b < RecordSize; ++b)
                    bytes[at + i * RecordSize + b] = static_cast<char>(records[i][b]);
            return true;
        },
        error);
}

} // namespace quadrillo
