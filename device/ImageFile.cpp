// Reading a stored image file: a 7-byte header (marker, two ignored words, data length) and data.
#include "device/ImageFile.h"

#include "device/Fatal.h"
#include "device/Utf8Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace quadrillo {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

std::optional<std::vector<std::uint8_t>> tryLoadImageFile(const std::string& name,
                                                          std::string& error) {
    // Not blocking on open, so that a pipe by that name cannot hold the start-up up for ever.
#ifdef _WIN32
    // No pipes in a Windows folder, and a folder does not open as a file there; the name is
    // UTF-8.
    std::error_code ec;
    if (std::filesystem::is_directory(utf8Path(name), ec)) {
        error = name + ": not a file";
        return std::nullopt;
    }
    const int fd = ::_wopen(utf8Path(name).c_str(), O_RDONLY | O_BINARY);
#else
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
#endif
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            error = "File not found: " + name;
        else
            error = "Cannot open " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = name + ": not a file";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "rb"));
    if (!file) {
        error = "Cannot open " + name + ": " + std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    // The marker byte (253) is not checked: the length alone says what to read.
    std::uint8_t header[7];
    std::size_t got = std::fread(header, 1, sizeof header, file.get());
    if (got != sizeof header) {
        error = std::ferror(file.get())
                    ? "Cannot read " + name
                    : "The image file " + name + " is too short: " + std::to_string(got) +
                          " bytes, not even its 7-byte header";
        return std::nullopt;
    }
    std::size_t length = header[5] | (header[6] << 8);
    std::vector<std::uint8_t> data(length);
    got = length ? std::fread(data.data(), 1, length, file.get()) : 0;
    if (got != length) {
        error = std::ferror(file.get())
                    ? "Cannot read " + name
                    : "The image file " + name + " is too short: its header promises " +
                          std::to_string(length) + " bytes of data, it holds " +
                          std::to_string(got);
        return std::nullopt;
    }
    return data;
}

std::vector<std::uint8_t> loadImageFile(const std::string& name) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> data = tryLoadImageFile(name, error);
    if (!data) fatalError(error);
    return std::move(*data);
}

} // namespace quadrillo
