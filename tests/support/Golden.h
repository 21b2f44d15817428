// Comparing a rendered 320x200 picture with a reviewed golden PNG, shared by the test programs.
#pragma once

#include "device/Screen.h"
#include "device/headless/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quadrillo::test {

// Compares `picture` with the golden PNG at `path`; with QUADRILLO_UPDATE_GOLDEN set, writes it
// there instead (look at it before committing it).
inline void expectGoldenPicture(const std::vector<std::uint32_t>& picture, const std::string& path) {
    std::string error;
    if (std::getenv("QUADRILLO_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(writePng(path, ScreenWidth, ScreenHeight, picture, error)) << error;
        return;
    }
    int w = 0, h = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(readPng(path, w, h, golden, error)) << error;
    ASSERT_EQ(w, ScreenWidth);
    ASSERT_EQ(h, ScreenHeight);
    ASSERT_EQ(picture.size(), golden.size());
    std::size_t differ = 0, first = golden.size();
    for (std::size_t i = 0; i < golden.size(); ++i)
        if ((golden[i] & 0xFFFFFF) != (picture[i] & 0xFFFFFF)) {
            if (differ++ == 0) first = i;
        }
    EXPECT_EQ(differ, 0u) << differ << " pixels differ from " << path << ", the first at x "
                          << first % ScreenWidth << ", y " << first / ScreenWidth
                          << " (QUADRILLO_UPDATE_GOLDEN=1 rewrites it after a reviewed change)";
}

} // namespace quadrillo::test
