// Comparing a rendered picture with its reviewed golden PNG; the one switch that rewrites them.
#pragma once

#include "device/Screen.h"
#include "device/headless/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quadrillo::test {

// True when the tests should write their golden pictures rather than compare with them.
// A reviewed or rendered picture as a PNG file (the tests' own files, written plainly).
inline bool writePicture(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint32_t>& picture, std::string& error) {
    std::string png;
    if (!encodePng(width, height, picture, png, error)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << png;
    out.close();
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

inline bool updatingGolden() {
    const char* value = std::getenv("QUADRILLO_UPDATE_GOLDEN");
    return value && *value && std::string(value) != "0";
}

// Compares a `width` x `height` picture with tests/golden/`name` (e.g. "play/intro-16.png").
// On a difference the rendered picture is left as golden-actual/`name` in the build folder,
// to be looked at; with QUADRILLO_UPDATE_GOLDEN=1 it is written over the golden picture instead
// (look at it before committing it).
inline void expectGoldenPicture(const std::vector<std::uint32_t>& picture, int width, int height,
                                const std::string& name) {
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        << name;
    const std::filesystem::path golden =
        std::filesystem::path(QUADRILLO_SOURCE_DIR) / "tests" / "golden" / name;
    const std::filesystem::path actual =
        std::filesystem::path(QUADRILLO_BINARY_DIR) / "golden-actual" / name;
    std::string error;
    if (updatingGolden()) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(writePicture(golden, width, height, picture, error)) << error;
        return;
    }
    int w = 0, h = 0;
    std::vector<std::uint32_t> expected;
    ASSERT_TRUE(readPng(golden.string(), w, h, expected, error)) << error;
    std::string difference;
    if (w != width || h != height) {
        difference = "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                     ", the golden one " + std::to_string(w) + "x" + std::to_string(h);
    } else {
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if ((expected[i] & 0xFFFFFF) != (picture[i] & 0xFFFFFF) && differ++ == 0) first = i;
        if (differ)
            difference = std::to_string(differ) + " pixels differ, the first at x " +
                         std::to_string(first % static_cast<std::size_t>(width)) + ", y " +
                         std::to_string(first / static_cast<std::size_t>(width));
    }
    if (difference.empty()) {
        std::filesystem::remove(actual); // a picture left by an earlier failure
        return;
    }
    std::filesystem::create_directories(actual.parent_path());
    if (!writePicture(actual, width, height, picture, error)) ADD_FAILURE() << error;
    ADD_FAILURE() << golden.string() << ": " << difference << "; the rendered picture is "
                  << actual.string()
                  << " (QUADRILLO_UPDATE_GOLDEN=1 rewrites the golden one after a review)";
}

// The same for a whole 320x200 screen.
inline void expectGoldenPicture(const std::vector<std::uint32_t>& picture,
                                const std::string& name) {
    expectGoldenPicture(picture, ScreenWidth, ScreenHeight, name);
}

} // namespace quadrillo::test
