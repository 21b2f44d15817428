// Reading whole files safely and replacing them through a synced temporary and a rename.
#include "files/WholeFile.h"

#include "files/TerminalText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace quadrillo {

namespace fs = std::filesystem;

namespace {

std::atomic<ReplaceFault> replaceFault{nullptr};

// The errno a step must fail with under the fault seam, or 0.
int faultAt(ReplaceStep step) {
    const ReplaceFault fault = replaceFault.load();
    return fault ? fault(step) : 0;
}

std::string systemError(const fs::path& path, int err) {
    return path.string() + ": " + std::strerror(err);
}

constexpr std::string_view TemporaryMark = ".part-";
constexpr std::size_t TemporaryTail = 6;
constexpr char NameChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string temporaryName(const std::string& fileName) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<std::uint64_t>(::getpid()) << 32;
    seed += 0x9E3779B97F4A7C15ull * ++counter;
    std::string name = fileName + std::string(TemporaryMark);
    for (std::size_t i = 0; i < TemporaryTail; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        name += NameChars[(seed >> 33) % (sizeof NameChars - 1)];
    }
    return name;
}

// How long a save waits for another program's save in the same folder before it gives up, and
// how old a temporary must be to count as left by a crash where the folder cannot be locked.
constexpr auto LockPatience = std::chrono::seconds(10);
constexpr auto LockRetry = std::chrono::milliseconds(2);
constexpr time_t StaleAge = 10 * 60;

// Where the folder itself cannot be opened (a folder the player may enter and write but not
// list, no descriptors left), the save lock is taken on this file inside it instead.
constexpr const char* LockFileName = ".quadrillo-save-lock";

// What a save that holds the lock only through the lock file names its temporary: the folder
// may not be listable, so a temporary a crash left there is found by its name alone. Under the
// lock no other save can be using it.
constexpr std::string_view LockedTemporaryTail = "000000";

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The folder as a message names it: "." is no name a player recognises.
std::string folderName(const fs::path& folder) {
    if (folder != ".") return folder.string();
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string("the current folder") : here.string();
}

// The folder's save lock: an exclusive flock on the folder itself, so no lock file is left
// lying about and a program killed while saving lets go of it with its last breath. Where the
// folder cannot be opened, the lock is a flock on the lock file inside it; a program that locks
// the folder also locks that file once it exists, so programs of either kind wait for each
// other. Only where neither can be had is the save made unlocked, and that is told once.
class FolderLock {
  public:
    enum class State { Held, HeldByFile, Unsupported, Busy };

    explicit FolderLock(const fs::path& folder) {
        const auto giveUp = std::chrono::steady_clock::now() + LockPatience;
        int err = faultAt(ReplaceStep::LockFolder);
        if (err == 0) {
            folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd_ < 0) err = errno;
        }
        if (folderFd_ >= 0) {
            err = take(folderFd_, giveUp);
            if (err == 0) {
                state_ = State::Held;
                fileFd_ = openLockFile(folder, false);
                if (fileFd_ >= 0 && take(fileFd_, giveUp) == EWOULDBLOCK) state_ = State::Busy;
                return;
            }
        } else {
            const int lockErr = faultAt(ReplaceStep::LockFile);
            fileFd_ = lockErr ? -1 : openLockFile(folder, true);
            if (fileFd_ < 0) {
                err = lockErr ? lockErr : errno;
            } else if ((err = take(fileFd_, giveUp)) == 0) {
                state_ = State::HeldByFile;
                return;
            }
        }
        if (err == EWOULDBLOCK) {
            state_ = State::Busy;
            return;
        }
        tellOnceOnStderr(folderName(folder) + ": the folder cannot be locked (" +
                         std::strerror(err) +
                         "); saving without the lock, so a game saving into it at the same "
                         "moment could undo a save");
    }
    ~FolderLock() {
        // Closing lets go of the lock.
        if (fileFd_ >= 0) ::close(fileFd_);
        if (folderFd_ >= 0) ::close(folderFd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held || state_ == State::HeldByFile; }

  private:
    // The lock file, opened for writing and never through a link; made where `create` says.
    static int openLockFile(const fs::path& folder, bool create) {
        const int fd =
            ::open((folder / LockFileName).c_str(),
                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
        if (fd < 0) return -1;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            errno = EINVAL;
            return -1;
        }
        return fd;
    }

    // 0 once the lock is held, EWOULDBLOCK when another program kept it past `giveUp`, another
    // errno when the file system has no locks.
    static int take(int fd, std::chrono::steady_clock::time_point giveUp) {
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return errno;
            if (std::chrono::steady_clock::now() >= giveUp) return EWOULDBLOCK;
            std::this_thread::sleep_for(LockRetry);
        }
    }

    int folderFd_ = -1;
    int fileFd_ = -1;
    State state_ = State::Unsupported;
};

// A save cut off by a crash leaves its temporary behind; the next save of the file clears it.
// With the folder locked no other save is under way, so every temporary there is a crash's;
// without the lock only old ones are taken, so a save of another program is never cut short.
void removeStaleTemporaries(const fs::path& folder, const std::string& fileName, bool lockHeld) {
    const time_t now = ::time(nullptr);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!isTemporaryName(entry.filename().string(), fileName)) continue;
        struct stat st {};
        if (::lstat(entry.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            continue;
        if (lockHeld || now - st.st_mtime > StaleAge) ::unlink(entry.c_str());
    }
}

bool writeAll(int fd, std::string_view bytes, int& err) {
    if ((err = faultAt(ReplaceStep::Write)) != 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself last: a folder that cannot be synced (some file systems) is no error,
// and the file already holds the new bytes by then.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool streamRegularFile(const fs::path& path, const std::function<void(std::string_view)>& chunk,
                       std::string& error, std::size_t limit, bool* truncated, Links links) {
    if (truncated) *truncated = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK |
                                            (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        error = errno == ELOOP && links == Links::Refuse ? path.string() + ": a link"
                                                         : systemError(path, errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = path.string() + ": not a file";
        ::close(fd);
        return false;
    }
    std::size_t total = 0;
    char buffer[4096];
    while (total < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = systemError(path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
        chunk(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    if (total >= limit && truncated) {
        char probe = 0;
        *truncated = ::read(fd, &probe, 1) > 0;
    }
    ::close(fd);
    return true;
}

bool readRegularFile(const fs::path& path, std::string& bytes, std::string& error,
                     std::size_t limit, bool* truncated, Links links) {
    bytes.clear();
    return streamRegularFile(
        path, [&bytes](std::string_view piece) { bytes.append(piece); }, error, limit, truncated,
        links);
}

TextRead readBoundedText(const fs::path& path, std::string& text, std::string& error,
                         std::size_t maxBytes, std::size_t maxLines) {
    text.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path.string() + ": not a file";
        return TextRead::Refused;
    }
    bool truncated = false;
    if (!readRegularFile(path, text, error, maxBytes, &truncated)) {
        // Whatever took the place of a file after the look above is refused all the same.
        return error == path.string() + ": not a file" ? TextRead::Refused : TextRead::Failed;
    }
    if (truncated) {
        text.clear();
        error = path.string() + ": larger than " + std::to_string(maxBytes) + " bytes, refused";
        return TextRead::Refused;
    }
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > maxLines) {
        text.clear();
        error = path.string() + ": more than " + std::to_string(maxLines) + " lines, refused";
        return TextRead::Refused;
    }
    return TextRead::Ok;
}

bool isReplaceableTarget(const fs::path& target, std::string& error) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = systemError(target, errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    error =
        target.string() + ": not a regular file (a link, a folder, a pipe or a device), refused";
    return false;
}

void setReplaceFault(ReplaceFault fault) {
    replaceFault.store(fault);
}

bool isTemporaryName(std::string_view entry, std::string_view fileName) {
    if (entry.size() != fileName.size() + TemporaryMark.size() + TemporaryTail) return false;
    if (entry.substr(0, fileName.size()) != fileName) return false;
    entry.remove_prefix(fileName.size());
    if (entry.substr(0, TemporaryMark.size()) != TemporaryMark) return false;
    entry.remove_prefix(TemporaryMark.size());
    for (char c : entry)
        if (!isNameChar(c)) return false;
    return true;
}

namespace {

// A write past the size limit the program was started with (ulimit -f) would end it with
// SIGXFSZ; ignored, the write fails with EFBIG instead and the save is a disk error like any
// other. A handler the program set itself is left as it is.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
    });
}

// Some file systems (FAT, some network and FUSE ones) hold no modes: fchmod fails there even
// though the file already has the only mode it can have. That is no error when the mode is
// already the one wanted.
bool setMode(int fd, mode_t mode, int& err) {
    err = faultAt(ReplaceStep::Mode);
    if (err == 0 && ::fchmod(fd, mode) == 0) return true;
    if (err == 0) err = errno;
    struct stat st {};
    if ((err == EPERM || err == ENOSYS || err == EOPNOTSUPP) && ::fstat(fd, &st) == 0 &&
        (st.st_mode & 07777) == mode) {
        err = 0;
        return true;
    }
    return false;
}

// replaceFile's work, with the folder's lock already taken (or known to be unavailable).
bool replaceHoldingLock(const fs::path& target, std::string_view bytes, FolderLock::State lock,
                        std::string& error, int& err) {
    ignoreFileSizeSignal();
    const fs::path folder = folderOf(target);
    const std::string fileName = target.filename().string();

    // A new file gets 0644 less the umask, as open gives it; a replaced one keeps its mode.
    mode_t mode = 0644;
    bool replacing = false;
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            err = EINVAL;
            error = target.string() + ": not a file";
            return false;
        }
        // A write-protected file is one the player wants kept, whoever runs the game.
        if ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) {
            err = EACCES;
            error = target.string() + ": write-protected";
            return false;
        }
        mode = old.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        err = errno;
        error = systemError(target, err);
        return false;
    }

    const bool lockHeld = lock == FolderLock::State::Held || lock == FolderLock::State::HeldByFile;
    removeStaleTemporaries(folder, fileName, lockHeld);
    fs::path temporary;
    int fd = -1;
    err = faultAt(ReplaceStep::Create);
    const bool fixedName = lock == FolderLock::State::HeldByFile;
    if (fixedName) {
        temporary =
            folder / (fileName + std::string(TemporaryMark) + std::string(LockedTemporaryTail));
        ::unlink(temporary.c_str()); // left by a save that a crash cut off
    }
    for (int attempt = 0; err == 0 && fd < 0 && attempt < 100; ++attempt) {
        if (!fixedName) temporary = folder / temporaryName(fileName);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && (errno != EEXIST || fixedName)) err = errno;
    }
    if (fd < 0) {
        if (err == 0) err = EEXIST;
        error = systemError(target, err);
        return false;
    }

    bool ok = writeAll(fd, bytes, err);
    // The umask may have taken bits from the mode the old file had.
    if (ok && replacing && !setMode(fd, mode, err)) ok = false;
    if (ok && (err = faultAt(ReplaceStep::Sync)) != 0) ok = false;
    // A file system that cannot sync (EINVAL, or none of the call at all) has the bytes anyway.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        ok = false;
        err = errno;
    }
    const int closeFault = faultAt(ReplaceStep::Close);
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && closeFault) {
        ok = false;
        err = closeFault;
    }
    if (ok && ((err = faultAt(ReplaceStep::Rename)) != 0 ||
               ::rename(temporary.c_str(), target.c_str()) != 0)) {
        ok = false;
        err = err ? err : errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = systemError(target, err);
        return false;
    }
    syncFolder(folder);
    return true;
}

// Takes the folder's lock; false (with the reason) when another program holds it too long.
bool lockFolder(const FolderLock& lock, const fs::path& target, std::string& error) {
    if (lock.state() != FolderLock::State::Busy) return true;
    error = target.string() + ": another program has been saving into " +
            folderName(folderOf(target)) + " for over ten seconds";
    return false;
}

} // namespace

bool replaceFile(const fs::path& target, std::string_view bytes, std::string& error,
                 int* errorNumber) {
    const FolderLock lock(folderOf(target));
    int err = EBUSY;
    const bool ok = lockFolder(lock, target, error) &&
                    replaceHoldingLock(target, bytes, lock.state(), error, err);
    if (errorNumber) *errorNumber = ok ? 0 : err;
    return ok;
}

bool updateFile(const fs::path& target, std::size_t limit,
                const std::function<bool(std::string& bytes, std::string& error)>& change,
                std::string& error) {
    const FolderLock lock(folderOf(target));
    if (!lockFolder(lock, target, error)) return false;
    std::string bytes;
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        bool truncated = false;
        if (!readRegularFile(target, bytes, error, limit, &truncated, Links::Refuse)) return false;
        if (truncated) {
            error = target.string() + ": too large";
            return false;
        }
    } else if (errno != ENOENT) {
        error = systemError(target, errno);
        return false;
    }
    if (!change(bytes, error)) return false;
    int err = 0;
    return replaceHoldingLock(target, bytes, lock.state(), error, err);
}

} // namespace quadrillo
