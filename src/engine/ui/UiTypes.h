#pragma once

#include "engine/base/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteId.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges included.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
