#pragma once

namespace engine {

// A colour with alpha, each channel 0..1 (float32). Default: opaque white (draws a picture as it is).
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
