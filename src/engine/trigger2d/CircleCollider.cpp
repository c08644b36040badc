/*
 * Supplies the circle's scaled radius, both to callers and, through ScaledCircle, to
 * Collider::WorldShape.
 */
#include "engine/trigger2d/CircleCollider.h"

#include "engine/base/GameObject.h"
#include "engine/trigger2d/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The larger axis wins, so the shape stays round: radius 0.5 at scale (2, -3) gives 1.5.
float ScaledRadius(float radius, Vec3 lossy) {
    return radius * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
}
} // namespace

float CircleCollider::WorldRadius() const {
    return ScaledRadius(_radius, Owner().GetTransform().LossyScale());
}

bool CircleCollider::BuildShape(Shape& out, Vec2 centre, Vec3 lossyScale) const {
    return ScaledCircle(out, _radius, centre, lossyScale);
}

} // namespace engine
