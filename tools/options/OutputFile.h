// The tools' outputs put in place in one piece: a picture, a sound or a data file is written to a
// temporary beside its name and renamed over it, never written through a link.
#pragma once

#include "device/headless/Png.h"
#include "files/WholeFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quadrillo {

// Replaces `path` with `bytes` through replaceFile: a full disk or a size limit leaves the old
// output whole, and a link, a folder, a pipe or a device at the name is refused, not written
// through. False with the file and the reason in `error`.
inline bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes,
                            std::string& error) {
    if (!isReplaceableTarget(path, error)) return false;
    return replaceFile(path, bytes, error);
}

// A picture as a PNG file, in one piece as above.
inline bool writePngFile(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint32_t>& rgb, std::string& error,
                         bool withAlpha = false) {
    std::string png;
    return encodePng(width, height, rgb, png, error, withAlpha) &&
           writeOutputFile(path, png, error);
}

} // namespace quadrillo
