#include "engine/trigger2d/Collider.h"

#include "engine/base/GameObject.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/trigger2d/Shape.h"

#include <cmath>

namespace engine {

Collider::~Collider() {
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
    const Transform& t = Owner().GetTransform();
    Vec3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    if (!BuildShape(out, {centre.x, centre.y}, t.LossyScale()))
        return false;
    out.layer = Owner().Layer();
    return true;
}

bool Collider::OverlapPoint(Vec2 point) const {
    Shape shape;
    return WorldShape(shape) && Contains(shape, point);
}

void Collider::Awake() {
    Physics2D::Of(GetEngine()).Register(*this);
}

void Collider::OnDisable() {
    ++_session;
}

} // namespace engine
