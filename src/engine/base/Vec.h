/*
 * Plain zero-initialised float vectors, compared component by component, exactly, with no
 * tolerance.
 */
#pragma once

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

} // namespace engine
