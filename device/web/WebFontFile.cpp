// Reading a font file whole in the browser build, which ships the console font unpacked.
#include "device/FontFile.h"

#include <cstdio>
#include <memory>

namespace quadrillo {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool readFontFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    // The page has no zlib: the build unpacks "NAME.gz" and ships it as "NAME".
    std::string plain = path;
    if (plain.size() > 3 && plain.compare(plain.size() - 3, 3, ".gz") == 0)
        plain.resize(plain.size() - 3);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(plain.c_str(), "rb"));
    if (!file) {
        error = "cannot open the font file " + plain;
        return false;
    }
    std::uint8_t buffer[8192];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > FontFileLimit) {
            error = "the font file " + plain + " is far too large for a console font";
            return false;
        }
    }
    if (std::ferror(file.get())) {
        error = "cannot read the font file " + plain;
        return false;
    }
    return true;
}

} // namespace quadrillo
