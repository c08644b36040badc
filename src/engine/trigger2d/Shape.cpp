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

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Vec2 Minus(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}

// The squared distance from p to the segment [a, b].
float PointSegment2(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = Minus(b, a), ap = Minus(p, a);
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d{ap.x - t * ab.x, ap.y - t * ab.y};
    return Dot(d, d);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(Minus(b, a), Minus(c, a)), d2 = Cross(Minus(b, a), Minus(d, a));
    const float d3 = Cross(Minus(d, c), Minus(a, c)), d4 = Cross(Minus(d, c), Minus(b, c));
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The squared distance between the segments [a, b] and [c, d].
float SegmentSegment2(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (SegmentsCross(a, b, c, d))
        return 0;
    return std::min(
        {PointSegment2(a, c, d), PointSegment2(b, c, d), PointSegment2(c, a, b), PointSegment2(d, a, b)});
}

// The segment [a, b] passes through the box (Liang-Barsky clipping).
bool SegmentHitsBox(Vec2 a, Vec2 b, const Shape& box) {
    float t0 = 0, t1 = 1;
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float start[2] = {a.x, a.y};
    const float low[2] = {box.minX, box.minY}, high[2] = {box.maxX, box.maxY};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return false;
            continue;
        }
        float enter = (low[axis] - start[axis]) / delta[axis],
              leave = (high[axis] - start[axis]) / delta[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1)
            return false;
    }
    return true;
}

float PointBox2(Vec2 p, const Shape& box) {
    const float dx = p.x - std::clamp(p.x, box.minX, box.maxX);
    const float dy = p.y - std::clamp(p.y, box.minY, box.maxY);
    return dx * dx + dy * dy;
}

// The squared distance from the segment [a, b] to the box: 0 through it, else the nearest of the ends to
// the box and of the box's corners to the segment.
float SegmentBox2(Vec2 a, Vec2 b, const Shape& box) {
    if (SegmentHitsBox(a, b, box))
        return 0;
    float best = std::min(PointBox2(a, box), PointBox2(b, box));
    for (Vec2 corner : {Vec2{box.minX, box.minY}, Vec2{box.minX, box.maxY}, Vec2{box.maxX, box.minY},
                        Vec2{box.maxX, box.maxY}})
        best = std::min(best, PointSegment2(corner, a, b));
    return best;
}

// At least one side is a swept circle; a circle that did not move is the capsule of one point.
bool SweptOverlaps(const Shape& a, const Shape& b) {
    if (a.kind == Shape::Kind::Box)
        return SweptOverlaps(b, a);
    const Vec2 from = a.swept ? a.from : a.centre;
    if (b.kind == Shape::Kind::Box)
        return SegmentBox2(from, a.centre, b) < a.radius * a.radius;
    const Vec2 otherFrom = b.swept ? b.from : b.centre;
    const float reach = a.radius + b.radius;
    return SegmentSegment2(from, a.centre, otherFrom, b.centre) < reach * reach;
}

} // namespace

Shape Shape::SweptCircle(Vec2 from, Vec2 to, float radius, int layer) {
    Shape s = Circle(to, radius, layer);
    s.swept = true;
    s.from = from;
    s.minX = std::min(from.x, to.x) - radius;
    s.maxX = std::max(from.x, to.x) + radius;
    s.minY = std::min(from.y, to.y) - radius;
    s.maxY = std::max(from.y, to.y) + radius;
    return s;
}

bool Overlaps(const Shape& a, const Shape& b) {
    if (a.swept || b.swept)
        return SweptOverlaps(a, b);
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
