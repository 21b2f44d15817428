// What every fuzz target shares: the program's clean stop as an exception, and a scratch folder.
#pragma once

#include "device/Fatal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quadrillo::fuzz {

// fatalError, reached: the program would have stopped with a clear message, which is an
// expected outcome for bad input, not a fault.
struct CleanStop {
    std::string message;
};

// Once per process: fatalError throws CleanStop instead of exiting.
inline void catchCleanStops() {
    static const bool done = [] {
        setFatalErrorHook([](const std::string& message) { throw CleanStop{message}; });
        return true;
    }();
    (void)done;
}

// A folder of this process's own, on a memory file system when there is one (the savers sync
// every file), removed when the process ends.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("quadrillo-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratchFolder(), ec);
        });
        return dir;
    }();
    return folder;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the input as a file of the scratch folder and returns its path.
inline std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data,
                                        std::size_t size) {
    const std::filesystem::path path = scratchFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quadrillo::fuzz
