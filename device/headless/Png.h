// RGB pictures as PNG bytes and PNG files read back, for the headless back end, the tools and the
// tests.
#pragma once

#include "device/Screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quadrillo {

// Encodes width x height pixels given as 0xRRGGBB (0xAARRGGBB with `withAlpha`), row by row, as
// the bytes of a PNG file in `png`. Returns false (and sets `error`) when libpng fails. Writing
// the bytes is the caller's: the tools put them in place in one piece (tools/options/PngFile.h).
bool encodePng(int width, int height, const std::vector<std::uint32_t>& rgb, std::string& png,
               std::string& error, bool withAlpha = false);
// Reads an RGB or RGBA PNG into 0xRRGGBB pixels. Returns false (and sets `error`) on failure.
bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& rgb,
             std::string& error);
// The shown page of a screen through the palette in force, 320x200.
std::vector<std::uint32_t> shownPicture(const Screen& screen);

} // namespace quadrillo
