// The POSIX calls the tests use, on Windows too: environment variables and fresh temporary
// folders have Windows forms; what Windows lacks (FIFOs, fork, links a program can make without
// rights) fails there with ENOSYS, and the test that needs it says so and is skipped.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// Marks a test that shows a POSIX behaviour the Windows build has no counterpart of.
#define QUADRILLO_POSIX_ONLY(reason) GTEST_SKIP() << "POSIX only: " << reason

inline int setenv(const char* name, const char* value, int) {
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}
// Replaces the XXXXXX at the end of `pattern` with letters and makes that folder.
inline char* mkdtemp(char* pattern) {
    std::string text(pattern);
    if (text.size() < 6 || text.substr(text.size() - 6) != "XXXXXX") {
        errno = EINVAL;
        return nullptr;
    }
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = text.size() - 6; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + random() % 26);
        std::error_code ec;
        if (std::filesystem::create_directory(text, ec)) {
            text.copy(pattern, text.size());
            return pattern;
        }
    }
    errno = EEXIST;
    return nullptr;
}
template <typename Char> int mkfifo(const Char*, int) {
    errno = ENOSYS;
    return -1;
}
inline pid_t fork() {
    errno = ENOSYS;
    return -1;
}
inline pid_t waitpid(pid_t, int*, int) {
    errno = ENOSYS;
    return -1;
}
#define WIFEXITED(status) false
#define WEXITSTATUS(status) (status)
#else
#include <sys/wait.h>

#define QUADRILLO_POSIX_ONLY(reason) (void)0
#endif
