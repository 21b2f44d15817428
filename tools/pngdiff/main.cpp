// quadrillo-pngdiff: compares two PNG pictures pixel for pixel and names the first difference.
#include "device/headless/Png.h"

#include <cstdio>
#include <iostream>

// Exit 0 means the same size and every pixel equal; 1 means the size or any pixel differs; 2 means
// a wrong argument count or an unreadable file.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quadrillo-pngdiff EXPECTED.png ACTUAL.png\n";
        return 2;
    }
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint32_t> a, b;
    std::string error;
    // Both reads share `error`, and a failed first read skips the second, so the message is about
    // the first file.
    if (!quadrillo::readPng(argv[1], w1, h1, a, error) ||
        !quadrillo::readPng(argv[2], w2, h2, b, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (w1 != w2 || h1 != h2) {
        std::cerr << argv[2] << " is " << w2 << "x" << h2 << ", expected " << w1 << "x" << h1
                  << '\n';
        return 1;
    }
    int differing = 0;
    for (int i = 0; i < w1 * h1; ++i) {
        if (a[i] == b[i]) continue;
        // Only the first difference is printed, but every pixel is counted. Index i is x = i % w1,
        // y = i / w1, so at width 320, index 650 is x 10, y 2.
        if (differing++ == 0) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "first difference at x %d, y %d: expected %06X, got %06X", i % w1, i / w1,
                          a[i], b[i]);
            std::cerr << argv[2] << ": " << line << '\n';
        }
    }
    if (differing) {
        std::cerr << differing << " pixels differ from " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
