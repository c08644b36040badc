#include "engine/trigger2d/Shape.h"

#include <algorithm>

namespace engine {
namespace {

bool CircleCircle(const Shape& a, const Shape& b) {
    float dx = a.centre.x - b.centre.x;
    float dy = a.centre.y - b.centre.y;
    float reach = a.radius + b.radius;
    return dx * dx + dy * dy < reach * reach;
}

bool BoxBox(const Shape& a, const Shape& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The distance from the circle's centre to the nearest point of the box is below the radius.
bool CircleBox(const Shape& circle, const Shape& box) {
    float nx = std::clamp(circle.centre.x, box.minX, box.maxX);
    float ny = std::clamp(circle.centre.y, box.minY, box.maxY);
    float dx = circle.centre.x - nx;
    float dy = circle.centre.y - ny;
    return dx * dx + dy * dy < circle.radius * circle.radius;
}

} // namespace

Shape Shape::Circle(Vec2 centre, float radius, int layer) {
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

Shape Shape::Box(Vec2 centre, Vec2 half, int layer) {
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

bool Overlaps(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Circle)
        return b.kind == Shape::Kind::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    return b.kind == Shape::Kind::Circle ? CircleBox(b, a) : BoxBox(a, b);
}

bool Contains(const Shape& s, Vec2 p) {
    if (s.kind == Shape::Kind::Box)
        return p.x >= s.minX && p.x <= s.maxX && p.y >= s.minY && p.y <= s.maxY;
    float dx = p.x - s.centre.x;
    float dy = p.y - s.centre.y;
    return dx * dx + dy * dy <= s.radius * s.radius;
}

} // namespace engine
