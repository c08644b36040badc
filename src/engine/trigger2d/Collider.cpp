/*
 * Ties a trigger shape to its object and to the Physics2D it registers with in Awake. WorldShape
 * works out the centre and scale, then leaves kind and size to the subclass's BuildShape.
 * Enabling, disabling and changed settings reach the pass through Reshaped, which does nothing
 * while _physics is null.
 */
#include "engine/trigger2d/Collider.h"

#include "engine/base/GameObject.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/trigger2d/Shape.h"

#include <cmath>

namespace engine {

Collider::~Collider() {
    // Null when it never registered, such as a copy destroyed before its Awake.
    if (_physics)
        _physics->Unregister(*this);
}

const std::string& Collider::Tag() const {
    return Owner().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return Owner().CompareTag(tag);
}

int Collider::Layer() const {
    return Owner().Layer();
}

bool Collider::Participates() const {
    return _physics && IsActiveAndEnabled() && !IsDestroyed();
}

bool Collider::WorldShape(Shape& out) const {
    const GameObject& owner = Owner();
    const Transform& t = owner.GetTransform();
    Vec2 centre;
    Vec3 scale;
    const Vec3 local = t.LocalPosition();
    scale = t.LocalScale();
    // Without parent or offset, local position and scale already are the world's; a non-finite
    // scale or angle still takes the full path.
    if (!owner.Parent() && _offset.x == 0 && _offset.y == 0 && std::isfinite(scale.x) &&
        std::isfinite(scale.y) && std::isfinite(t.LocalEuler().z)) {
        centre = {local.x, local.y}; // a root shape on its object's point: no map to apply
    } else {
        const Vec3 at = t.TransformPoint({_offset.x, _offset.y, 0});
        centre = {at.x, at.y};
        scale = t.LossyScale();
    }
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    if (!BuildShape(out, centre, scale))
        return false;
    out.layer = owner.Layer();
    return true;
}

bool Collider::OverlapPoint(Vec2 point) const {
    Shape shape;
    return WorldShape(shape) && Contains(shape, point);
}

void Collider::Awake() {
    Physics2D::Of(GetEngine()).Register(*this);
}

void Collider::Reshaped() {
    if (_physics)
        _physics->Reshaped(*this);
}

void Collider::OnEnable() {
    Reshaped();
}

void Collider::OnDisable() {
    // Bumped before Reshaped, so the pass is told with the new session already in place.
    ++_session;
    Reshaped();
}

} // namespace engine
