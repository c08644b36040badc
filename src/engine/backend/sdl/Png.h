#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows top to bottom, 4 bytes per pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// PNG bytes of the picture (colour type 6, 8 bits, zlib-compressed, no interlace). Throws
// std::invalid_argument when the pixel count does not match the size.
std::string EncodePng(const RgbaImage& image);
// Reads a PNG of the kind EncodePng writes (8-bit RGBA, non-interlaced; every row filter). Throws
// std::runtime_error naming what is wrong for anything else or a damaged file.
RgbaImage DecodePng(const std::string& bytes);

// Writes through a temporary file renamed into place; throws std::runtime_error when the file cannot be
// written.
void WritePngFile(const std::filesystem::path& file, const RgbaImage& image);
RgbaImage ReadPngFile(const std::filesystem::path& file);

} // namespace engine
