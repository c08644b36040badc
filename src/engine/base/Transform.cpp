#include "engine/base/Transform.h"

#include "engine/base/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}

// Applies one level's local transform (scale, rotate about z, translate) to a point in its child space.
Vec3 ApplyLocal(const Transform& t, Vec3 p) {
    Vec3 s = t.LocalScale();
    float rad = t.LocalEuler().z * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), n = std::sin(rad);
    float x = p.x * s.x, y = p.y * s.y;
    Vec3 o = t.LocalPosition();
    return {o.x + (x * c - y * n), o.y + (x * n + y * c), o.z + p.z * s.z};
}

Vec3 InverseLocal(const Transform& t, Vec3 p) {
    Vec3 o = t.LocalPosition();
    float dx = p.x - o.x, dy = p.y - o.y, dz = p.z - o.z;
    float rad = t.LocalEuler().z * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), n = std::sin(rad);
    float x = dx * c + dy * n;
    float y = -dx * n + dy * c;
    Vec3 s = t.LocalScale();
    return {x * SafeInverse(s.x), y * SafeInverse(s.y), dz * SafeInverse(s.z)};
}

} // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(*this, local);
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent())
        p = ApplyLocal(parent->GetTransform(), p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const GameObject* parent = _owner.Parent();
    Vec3 inParent = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    return InverseLocal(*this, inParent);
}

Vec3 Transform::Position() const {
    const GameObject* parent = _owner.Parent();
    return parent ? parent->GetTransform().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = _owner.Parent();
    _localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

float Transform::RotationZ() const {
    float z = _localEuler.z;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent())
        z += parent->GetTransform()._localEuler.z;
    return z;
}

void Transform::SetRotationZ(float worldDegrees) {
    const GameObject* parent = _owner.Parent();
    _localEuler.z = worldDegrees - (parent ? parent->GetTransform().RotationZ() : 0.0f);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent()) {
        Vec3 ps = parent->GetTransform()._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localEuler = other._localEuler;
    _localScale = other._localScale;
}

} // namespace engine
