// The system calls the game's files are made with, by path: on Linux the POSIX calls
// themselves, on Windows their counterparts over wide paths (SystemCallsWindows.cpp). Each keeps
// the POSIX meaning: -1 with errno on failure.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <ctime>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace quadrillo {

// True for a file name Windows keeps for a device or cannot hold: CON, PRN, AUX, NUL, COM1-9 and
// LPT1-9 (with any extension, in any case) and names with < > : " / \ | ? * or control
// characters. Such names are refused on every disk there. (A dot or a blank at the end Windows
// drops: EGATITLE. is the file EGATITLE there, by every call alike; a named board's name always
// ends in .QDR.)
bool isReservedWindowsName(std::string_view name);

} // namespace quadrillo

#ifdef _WIN32

// The flags Windows' C library lacks; open() below gives them their POSIX meaning.
#define O_CLOEXEC 0
#define O_NONBLOCK 0
#define O_NOFOLLOW 0x10000000
#define O_DIRECTORY 0x20000000
#ifndef S_IFLNK
#define S_IFLNK 0xA000
#endif
#ifndef S_ISLNK
#define S_ISLNK(m) (((m)&S_IFMT) == S_IFLNK)
#endif
#define LOCK_EX 2
#define LOCK_NB 4
#ifndef W_OK
#define W_OK 2
#endif

namespace quadrillo::sys {

// What fstat, stat and lstat tell: the kind (S_IFREG, S_IFDIR, S_IFLNK, S_IFCHR) and the owner's
// write bit (clear for a read-only file), the size and the time of the last change.
struct Stat {
    unsigned st_mode = 0;
    long long st_size = 0;
    std::time_t st_mtime = 0;
};
using ssize_t = long long;
using off_t = long long;
using mode_t = unsigned;

// Opens with sharing for other programs (they may read, write, rename and delete the file
// meanwhile, as on Linux); O_NOFOLLOW fails a link with ELOOP, O_DIRECTORY opens a folder.
// Names isReservedWindowsName refuses fail with EINVAL.
int open(const std::filesystem::path& path, int flags, mode_t mode = 0644);
int close(int fd);
ssize_t read(int fd, void* buffer, std::size_t size);
ssize_t write(int fd, const void* buffer, std::size_t size);
ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset);
ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset);
// Writes the file's buffers through to the disk; EINVAL for what cannot be synced (a folder).
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int fstat(int fd, Stat& status);
int stat(const std::filesystem::path& path, Stat& status);
int lstat(const std::filesystem::path& path, Stat& status);
int access(const std::filesystem::path& path, int mode);
// An exclusive lock on what `fd` is open on, held until it is closed: a named mutex for its
// full path, which every program of the session sees. EWOULDBLOCK while another program, or
// another descriptor of this one, holds it.
int flock(int fd, int operation);
// Puts `from` in place of `to` in one step (MoveFileEx, written through); a file another
// program holds open for a moment is waited for briefly.
int rename(const std::filesystem::path& from, const std::filesystem::path& to);
int unlink(const std::filesystem::path& path);
long getpid();
// The running program's file; empty when it cannot be told.
std::filesystem::path runningProgram();

} // namespace quadrillo::sys

#else

namespace quadrillo::sys {

using Stat = struct ::stat;
using ::mode_t;
using ::off_t;
using ::ssize_t;

inline int open(const std::filesystem::path& path, int flags, mode_t mode = 0644) {
    return ::open(path.c_str(), flags, mode);
}
inline int close(int fd) {
    return ::close(fd);
}
inline ssize_t read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
inline ssize_t write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
inline ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}
inline ssize_t pwrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    return ::pwrite(fd, buffer, size, offset);
}
inline int fsync(int fd) {
    return ::fsync(fd);
}
inline int fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
inline int fstat(int fd, Stat& status) {
    return ::fstat(fd, &status);
}
inline int stat(const std::filesystem::path& path, Stat& status) {
    return ::stat(path.c_str(), &status);
}
inline int lstat(const std::filesystem::path& path, Stat& status) {
    return ::lstat(path.c_str(), &status);
}
inline int access(const std::filesystem::path& path, int mode) {
    return ::access(path.c_str(), mode);
}
inline int flock(int fd, int operation) {
    return ::flock(fd, operation);
}
inline int rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}
inline int unlink(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}
inline long getpid() {
    return static_cast<long>(::getpid());
}
inline std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

} // namespace quadrillo::sys

#endif
