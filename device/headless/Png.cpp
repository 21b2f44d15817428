// PNG files through libpng, and the shown page through the palette.
#include "device/headless/Png.h"

#include <png.h>

#include <string>

namespace quadrillo {

namespace {
// libpng hands the encoded bytes here instead of to a file.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is the std::string that encodePng registers through png_set_write_fn, so each
    // encoded chunk is appended to the caller's bytes.
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}
// Nothing needs flushing, since the output only goes into memory.
void flushNothing(png_structp) {}
} // namespace

bool encodePng(int width, int height, const std::vector<std::uint32_t>& rgb, std::string& bytes,
               std::string& error, bool withAlpha) {
    bytes.clear();
    // With no error callbacks given, a libpng error jumps back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory encoding a picture";
        return false;
    }
    const std::size_t channels = withAlpha ? 4 : 3;
    // One row buffer of width times channels bytes is reused for every row, so rgb must hold at
    // least width times height pixels.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
    // A later libpng failure lands here, frees both structs and clears any partly written bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        bytes.clear();
        error =
            "cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With alpha, the pixel 0x80FF2010 is written as bytes FF 20 10 80; without alpha the
            // top byte is ignored and only FF 20 10 is written.
            std::uint32_t c = rgb[y * width + x];
            png_byte* out = &row[static_cast<std::size_t>(x) * channels];
            out[0] = static_cast<png_byte>(c >> 16);
            out[1] = static_cast<png_byte>(c >> 8);
            out[2] = static_cast<png_byte>(c);
            if (withAlpha) out[3] = static_cast<png_byte>(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& rgb,
             std::string& error) {
    // The simplified read API needs a zeroed struct with its version set.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Asks libpng to deliver three bytes per pixel, whatever the file stores, which is what the
    // packing loop below reads.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows of width times 3 bytes, which is how the buffer
    // was sized.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Bytes 12 34 56 are packed into 0x123456, with the top byte left at 0.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (std::uint32_t{buffer[i * 3]} << 16) | (std::uint32_t{buffer[i * 3 + 1]} << 8) |
                 buffer[i * 3 + 2];
    return true;
}

// Each page entry is a palette index that rgbOf turns into 0xRRGGBB, so the result has exactly as
// many pixels as the page.
std::vector<std::uint32_t> shownPicture(const Screen& screen) {
    const Screen::Page& page = screen.page(screen.shownPage());
    std::vector<std::uint32_t> rgb(page.size());
    for (std::size_t i = 0; i < page.size(); ++i)
        rgb[i] = screen.rgbOf(page[i]);
    return rgb;
}

} // namespace quadrillo
