/*
 * Checks the PNG writer and reader against each other, in memory and on disk, and that damaged
 * input and impossible pictures throw. A picture that cannot be encoded gives invalid_argument;
 * bad bytes and file trouble give runtime_error.
 */
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Gives neighbouring pixels and channels different values, so swapped channels or shifted rows
// show up. Pixel (1, 0) is 37, 108, 179, 250.
RgbaImage Pattern(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                image.pixels.push_back(static_cast<std::uint8_t>((x * 37 + y * 11 + c * 71 + x * y) % 256));
    return image;
}

TEST(PngTest, WhatIsWrittenReadsBackExactly) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{37, 19}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        RgbaImage image = Pattern(w, h);
        RgbaImage back = DecodePng(EncodePng(image));
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, image.pixels);
    }
}

TEST(PngTest, DamagedOrForeignFilesAreRefused) {
    const std::string good = EncodePng(Pattern(8, 8));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x40; // inside the picture data: its checksum no longer matches
    std::string grey = good;
    // Skips the 8-byte signature, the 8 bytes of chunk length and type, then width, height and bit
    // depth (4 + 4 + 1) to reach the colour type.
    grey[8 + 8 + 9] = 0; // colour type 0 (its header checksum is wrong too, so either error will do)
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"not a PNG", "GIF89a........."}, Case{"cut short", good.substr(0, 40)},
          Case{"a flipped bit", flipped}, Case{"another colour type", grey}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DecodePng(c.bytes), std::runtime_error);
    }
}

TEST(PngTest, ABadPictureIsNotWritten) {
    // A 4 by 4 picture needs 64 bytes, and this one has 10.
    RgbaImage shortData{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_THROW(EncodePng(shortData), std::invalid_argument);
    EXPECT_THROW(EncodePng(RgbaImage{}), std::invalid_argument);
    auto missing = std::filesystem::path(::testing::TempDir()) / "no-such-folder" / "shot.png";
    EXPECT_THROW(WritePngFile(missing, Pattern(2, 2)), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(PngTest, AFileRoundTripsThroughTheDisk) {
    auto file = std::filesystem::path(::testing::TempDir()) / "png-test-shot.png";
    RgbaImage image = Pattern(16, 9);
    WritePngFile(file, image);
    EXPECT_EQ(ReadPngFile(file).pixels, image.pixels);
    // No file may be left behind under the temporary name.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    // The file is gone by now: a missing file raises the same error type as a damaged one.
    EXPECT_THROW(ReadPngFile(file), std::runtime_error);
}

} // namespace
} // namespace engine

#endif
