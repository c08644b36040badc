#pragma once

#include "engine/base/Vec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A shape in world space (x and y only), as the trigger pass and the point query see it.
struct Shape {
    enum class Kind : std::uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    int layer = 0;
    Vec2 centre;
    float radius = 0; // circles
    Vec2 half;        // boxes: half the width and height
    // Bounds (boxes: the box itself; swept circles: the whole way).
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // A swept circle went from `from` to `centre`: it is the capsule of that way.
    bool swept = false;
    Vec2 from;

    // Callers check the size: a circle needs radius > 0, a box both halves > 0, all values finite.
    static Shape Circle(Vec2 centre, float radius, int layer = 0) {
        Shape s;
        s.kind = Kind::Circle;
        s.layer = layer;
        s.centre = centre;
        s.radius = radius;
        s.minX = centre.x - radius;
        s.maxX = centre.x + radius;
        s.minY = centre.y - radius;
        s.maxY = centre.y + radius;
        return s;
    }
    static Shape Box(Vec2 centre, Vec2 half, int layer = 0) {
        Shape s;
        s.kind = Kind::Box;
        s.layer = layer;
        s.centre = centre;
        s.half = half;
        s.minX = centre.x - half.x;
        s.maxX = centre.x + half.x;
        s.minY = centre.y - half.y;
        s.maxY = centre.y + half.y;
        return s;
    }
    static Shape SweptCircle(Vec2 from, Vec2 to, float radius, int layer = 0);
};

// A circle collider's world shape for its radius, world centre and lossy scale (radius x max(|scale x|,
// |scale y|)); a box collider's for its size (size x |scale| per axis). False for a shape that overlaps
// nothing (zero or negative size, non-finite values).
inline bool ScaledCircle(Shape& out, float radius, Vec2 centre, Vec3 lossyScale) {
    const float r = radius * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    if (!(r > 0) || !std::isfinite(r))
        return false;
    out = Shape::Circle(centre, r);
    return true;
}
inline bool ScaledBox(Shape& out, Vec2 size, Vec2 centre, Vec3 lossyScale) {
    const Vec2 scaled{size.x * std::fabs(lossyScale.x), size.y * std::fabs(lossyScale.y)};
    if (!(scaled.x > 0) || !(scaled.y > 0) || !std::isfinite(scaled.x) || !std::isfinite(scaled.y))
        return false;
    out = Shape::Box(centre, {scaled.x * 0.5f, scaled.y * 0.5f});
    return true;
}

// Strict: circles overlap when their distance < r1 + r2; touching edges do not overlap. A swept circle
// overlaps what comes nearer than its radius to its way (two swept circles: nearer than both radii).
bool Overlaps(const Shape& a, const Shape& b);
// Edges included; a swept circle contains only what its circle contains now.
bool Contains(const Shape& s, Vec2 point);

} // namespace engine
