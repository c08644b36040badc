/*
 * Supplies the box's scaled size, both to callers and, through ScaledBox, to Collider::WorldShape.
 */
#include "engine/trigger2d/BoxCollider.h"

#include "engine/base/GameObject.h"
#include "engine/trigger2d/Shape.h"

#include <cmath>

namespace engine {
namespace {
// Absolute scale stops mirroring from flipping signs: size (2, 1) at scale (-3, 2) gives (6, 2).
Vec2 ScaledSize(Vec2 size, Vec3 lossy) {
    return {size.x * std::fabs(lossy.x), size.y * std::fabs(lossy.y)};
}
} // namespace

Vec2 BoxCollider::WorldSize() const {
    return ScaledSize(_size, Owner().GetTransform().LossyScale());
}

bool BoxCollider::BuildShape(Shape& out, Vec2 centre, Vec3 lossyScale) const {
    return ScaledBox(out, _size, centre, lossyScale);
}

} // namespace engine
