// Reading a font file whole through zlib, gzip-compressed or plain.
#include "device/FontFile.h"

#include "device/Font.h"
#include "device/Utf8Path.h"

#include <zlib.h>

#include <filesystem>
#include <memory>
#ifdef _WIN32
#include <windows.h>
#endif

namespace quadrillo {

namespace {

// Closing through the deleter lets every early return below release the gz handle.
struct GzCloser {
    void operator()(gzFile f) const { gzclose(f); }
};
using GzFile = std::unique_ptr<std::remove_pointer_t<gzFile>, GzCloser>;

} // namespace

bool readFontFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
#ifdef _WIN32
    // Windows opens the file through the wide form of the UTF-8 path.
    GzFile file(gzopen_w(utf8Path(path).c_str(), "rb"));
#else
    GzFile file(gzopen(path.c_str(), "rb"));
#endif
    if (!file) {
        error = "cannot open the font file " + path;
        return false;
    }
    std::uint8_t buffer[8192];
    for (;;) {
        // gzread hands back the bytes as they are when the file is not gzip-compressed, so both
        // forms go through this one loop; a negative count is a read error and 0 is the end.
        int n = gzread(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            error = "cannot read the font file " + path;
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // The check follows each chunk, so reading stops at most one buffer past the limit.
        if (bytes.size() > FontFileLimit) {
            error = "the font file " + path + " is far too large for a console font";
            return false;
        }
    }
    return true;
}

} // namespace quadrillo
