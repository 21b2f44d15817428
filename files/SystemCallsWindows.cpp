// The POSIX file calls the game's files use, made with Windows' own over wide paths: files
// shared with other programs as on Linux, links seen and not followed where asked, a save lock
// that every program of the session sees, and a rename that replaces in one step.
#include "files/SystemCalls.h"

#include "files/Sha256.h"

#include <windows.h>

#include <chrono>
#include <io.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace quadrillo::sys {

namespace fs = std::filesystem;

namespace {

// The errno that means most nearly what Windows said.
int errnoOf(DWORD error) {
    // Any Windows error not listed becomes EIO. The ones that matter to callers are ENOENT, which
    // RecordFile reports as NotFound, and EACCES and EROFS, on which it reopens read-only.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    default:
        return EIO;
    }
}

// Keeps the POSIX convention every wrapper here follows: errno set, -1 returned.
int failWith(int err) {
    errno = err;
    return -1;
}

int failFromWindows() {
    return failWith(errnoOf(GetLastError()));
}

// Gives the system handle behind a C-library descriptor; the descriptor still owns it.
HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Both symbolic links and mount points count as links. A handle whose tag cannot be queried counts
// as no link.
bool isLink(HANDLE h) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
            tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
}

// The tick count is split into seconds since 1601, and the subtraction moves that count to the
// Unix epoch.
std::time_t unixTime(const FILETIME& t) {
    const unsigned long long ticks =
        (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    // 100-nanosecond steps since 1601.
    return static_cast<std::time_t>(ticks / 10000000ull - 11644473600ull);
}

// A pipe, console or other non-disk handle is reported as a character device of size 0, so
// RecordFile::open refuses it as not a file. For disk files the mode is built from the attributes:
// 0444 when read-only, 0644 otherwise, matching the owner write bit fchmod sets.
int statHandle(HANDLE h, Stat& status) {
    status = Stat{};
    if (GetFileType(h) != FILE_TYPE_DISK) {
        status.st_mode = S_IFCHR;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) return failFromWindows();
    // The link test comes before the folder test, so a mount point on a folder reports S_IFLNK.
    if (isLink(h))
        status.st_mode = S_IFLNK | 0777;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        status.st_mode = S_IFDIR | 0755;
    else
        status.st_mode =
            S_IFREG | ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0644);
    status.st_size = static_cast<long long>(
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    status.st_mtime = unixTime(info.ftLastWriteTime);
    return 0;
}

// The locks this program holds, by mutex name, and the descriptor that holds each.
struct Locks {
    // A Windows mutex can be taken again by the thread that owns it. So it is the names set that
    // makes a second descriptor of this program get EWOULDBLOCK.
    std::mutex guard;
    std::set<std::wstring> names;
    // The mutex handle and name for each locked descriptor, so close can find and release them.
    std::map<int, std::pair<HANDLE, std::wstring>> byFd;
};
Locks& locks() {
    static Locks l;
    return l;
}

// This is a no-op for a descriptor that holds no lock; close calls it on every descriptor.
void releaseLock(int fd) {
    Locks& l = locks();
    std::lock_guard<std::mutex> hold(l.guard);
    const auto it = l.byFd.find(fd);
    if (it == l.byFd.end()) return;
    ReleaseMutex(it->second.first);
    CloseHandle(it->second.first);
    l.names.erase(it->second.second);
    l.byFd.erase(it);
}

// Only the last component of the path is checked, and an empty one (a path ending in a separator)
// passes.
bool nameRefused(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return !name.empty() && isReservedWindowsName(std::string(name.begin(), name.end()));
}

} // namespace

int open(const fs::path& path, int flags, mode_t mode) {
    if (nameRefused(path)) return failWith(EINVAL);
    // The C library's O_RDONLY is 0, so a read-only open is one with neither write bit set.
    const int access = flags & (O_RDONLY | O_WRONLY | O_RDWR);
    const DWORD desired = access == O_RDWR     ? GENERIC_READ | GENERIC_WRITE
                          : access == O_WRONLY ? GENERIC_WRITE
                                               : GENERIC_READ;
    // With O_CREAT and O_EXCL, CREATE_NEW fails on an existing file with EEXIST, which
    // RecordFile's ReadCreate open accepts and then reopens the file.
    DWORD creation = OPEN_EXISTING;
    if ((flags & O_CREAT) && (flags & O_EXCL))
        creation = CREATE_NEW;
    else if (flags & O_CREAT)
        creation = (flags & O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
    else if (flags & O_TRUNC)
        creation = TRUNCATE_EXISTING;
    // A folder opens only for reading, as POSIX open gives it; fstat then tells it apart.
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    // CreateFileW opens a folder only with backup semantics, so only a read-only open can open a
    // folder. A write open on a folder is denied and turned into EISDIR below.
    if (access == O_RDONLY) attributes |= FILE_FLAG_BACKUP_SEMANTICS;
    // A creating open also gets the link itself rather than its target, which the O_NOFOLLOW test
    // below then sees.
    if (flags & (O_NOFOLLOW | O_CREAT)) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
    // A new file made without the owner write bit gets the read-only attribute, the bit statHandle
    // and access read back.
    if ((flags & O_CREAT) && !(mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    const HANDLE h =
        CreateFileW(path.c_str(), desired, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, creation, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED && access != O_RDONLY) {
            const DWORD found = GetFileAttributesW(path.c_str());
            if (found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY))
                return failWith(EISDIR);
        }
        return failWith(errnoOf(error));
    }
    // ELOOP is what RecordFile::open turns into its message about a link whose target is gone.
    if ((flags & O_NOFOLLOW) && isLink(h)) {
        CloseHandle(h);
        return failWith(ELOOP);
    }
    if (flags & O_DIRECTORY) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(h, &info) ||
            !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            CloseHandle(h);
            return failWith(ENOTDIR);
        }
    }
    // From here the descriptor owns the handle and _close closes it; only when no descriptor could
    // be made is the handle closed here.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), access | O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return failWith(EMFILE);
    }
    return fd;
}

// Any save lock on the descriptor is dropped first, as closing a file drops a flock on Linux.
int close(int fd) {
    releaseLock(fd);
    return _close(fd);
}

ssize_t read(int fd, void* buffer, std::size_t size) {
    DWORD got = 0;
    // A call moves at most 1 GiB so the size fits a DWORD; callers such as RecordFile::read loop
    // on short counts.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(handleOf(fd), buffer, want, &got, nullptr)) {
        // The end of a file, or a pipe whose writer has gone, reads as 0, the POSIX end of file.
        if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE) return 0;
        return failFromWindows();
    }
    return got;
}

ssize_t write(int fd, const void* buffer, std::size_t size) {
    DWORD done = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!WriteFile(handleOf(fd), buffer, want, &done, nullptr)) return failFromWindows();
    return done;
}

ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) {
    OVERLAPPED at{};
    // The 64-bit offset is split into two 32-bit halves: offset 0x100000010 gives Offset 0x10 and
    // OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(handleOf(fd), buffer, want, &got, &at)) {
        // Reading past the end gives 0, which RecordFile::read takes as the end and leaves the
        // rest of the record zero.
        if (GetLastError() == ERROR_HANDLE_EOF) return 0;
        return failFromWindows();
    }
    return got;
}

ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    DWORD done = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!WriteFile(handleOf(fd), buffer, want, &done, &at)) return failFromWindows();
    return done;
}

// Access denied becomes EINVAL, the errno RecordFile::flush lets pass.
int fsync(int fd) {
    if (FlushFileBuffers(handleOf(fd))) return 0;
    // A folder, or a file open only for reading, has nothing to write out.
    return failWith(GetLastError() == ERROR_ACCESS_DENIED ? EINVAL : errnoOf(GetLastError()));
}

int fchmod(int fd, mode_t mode) {
    // Windows keeps one bit of the mode: read-only.
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(handleOf(fd), FileBasicInfo, &info, sizeof info))
        return failFromWindows();
    const DWORD was = info.FileAttributes;
    if (mode & S_IWUSR)
        info.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    else
        info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    // When the bit is already as asked, the file is not touched at all.
    if (info.FileAttributes == was) return 0;
    // Attributes of 0 would mean "leave unchanged" to SetFileInformationByHandle. So clearing
    // read-only from a file with no other attribute is sent as FILE_ATTRIBUTE_NORMAL instead.
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(handleOf(fd), FileBasicInfo, &info, sizeof info))
        return failFromWindows();
    return 0;
}

int fstat(int fd, Stat& status) {
    return statHandle(handleOf(fd), status);
}

namespace {

// The handle asks only for attributes and uses backup semantics, so folders open too. Without
// follow the reparse point is opened itself, and statHandle then reports S_IFLNK.
int statPath(const fs::path& path, Stat& status, bool follow) {
    if (nameRefused(path)) return failWith(EINVAL);
    const HANDLE h = CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    if (h == INVALID_HANDLE_VALUE) return failFromWindows();
    const int result = statHandle(h, status);
    CloseHandle(h);
    return result;
}

} // namespace

int stat(const fs::path& path, Stat& status) {
    return statPath(path, status, true);
}

int lstat(const fs::path& path, Stat& status) {
    return statPath(path, status, false);
}

// Only W_OK is checked, and only against the read-only attribute of a non-folder. Any other mode
// just tests that the path exists.
int access(const fs::path& path, int mode) {
    const DWORD found = GetFileAttributesW(path.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) return failFromWindows();
    if ((mode & W_OK) && (found & FILE_ATTRIBUTE_READONLY) && !(found & FILE_ATTRIBUTE_DIRECTORY))
        return failWith(EACCES);
    return 0;
}

int flock(int fd, int operation) {
    // Only an exclusive lock is taken; there is no unlock operation, since the lock ends when the
    // descriptor is closed.
    if (!(operation & LOCK_EX)) return failWith(EINVAL);
    // The mutex is named after the file's full path, the same for every program that opens
    // it by whatever name; the name is hashed, since a mutex's name holds no backslash.
    std::wstring full(MAX_PATH, L'\0');
    // GetFinalPathNameByHandleW returns the size needed, counting its terminator, when the buffer
    // is too small. It returns the length without the terminator when the path fits, so the loop
    // grows to n + 1 and tries again.
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(handleOf(fd), full.data(),
                                                  static_cast<DWORD>(full.size()), 0);
        if (n == 0) return failFromWindows();
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n + 1);
    }
    // The path is upper-cased so that names differing only in case, which name the same file, give
    // the same mutex.
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    const std::u8string utf8 = fs::path(full).u8string();
    const std::wstring name = L"Local\\QUADRILLO-lock-" +
                              fs::path(sha256Hex(std::string(utf8.begin(), utf8.end()))).wstring();

    Locks& l = locks();
    std::lock_guard<std::mutex> hold(l.guard);
    // The name is checked before the mutex is made, so this program refuses itself without
    // waiting.
    if (l.names.count(name)) return failWith(EWOULDBLOCK);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return failFromWindows();
    // LOCK_NB waits 0 ms; otherwise the call blocks until the other program releases the mutex or
    // ends.
    const DWORD waited = WaitForSingleObject(mutex, (operation & LOCK_NB) ? 0 : INFINITE);
    // An abandoned mutex was held by a program that ended while saving: it is ours now.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return failWith(waited == WAIT_TIMEOUT ? EWOULDBLOCK : EIO);
    }
    // The lock is recorded only once the mutex is owned, so a failed wait leaves nothing for
    // releaseLock to find.
    l.names.insert(name);
    l.byFd[fd] = {mutex, name};
    return 0;
}

int rename(const fs::path& from, const fs::path& to) {
    if (nameRefused(from) || nameRefused(to)) return failWith(EINVAL);
    // A program that reads the old file without letting it be renamed (a virus scanner, an
    // editor) holds it for a moment; the rename is tried again for a second before it fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            std::chrono::steady_clock::now() >= giveUp)
            return failWith(errnoOf(error));
        // At 10 ms a try, there are about a hundred attempts before the one-second limit; any
        // other error fails at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int unlink(const fs::path& path) {
    if (DeleteFileW(path.c_str())) return 0;
    return failFromWindows();
}

long getpid() {
    return static_cast<long>(GetCurrentProcessId());
}

// GetModuleFileNameW returns the full buffer size when it had to cut the name short, so the buffer
// is doubled until the name fits.
fs::path runningProgram() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}

} // namespace quadrillo::sys
