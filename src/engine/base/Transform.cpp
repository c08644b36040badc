#include "engine/base/Transform.h"

#include "engine/base/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}

} // namespace

void Transform::CacheRotation() {
    float rad = _localEuler.z * std::numbers::pi_v<float> / 180.0f;
    _cosZ = std::cos(rad);
    _sinZ = std::sin(rad);
}

// One level's local transform (scale, rotate about z, translate) applied to a point in its child space.
Vec3 Transform::ApplyLocal(Vec3 p) const {
    float x = p.x * _localScale.x, y = p.y * _localScale.y;
    return {_localPosition.x + (x * _cosZ - y * _sinZ), _localPosition.y + (x * _sinZ + y * _cosZ),
            _localPosition.z + p.z * _localScale.z};
}

Vec3 Transform::InverseLocal(Vec3 p) const {
    float dx = p.x - _localPosition.x, dy = p.y - _localPosition.y, dz = p.z - _localPosition.z;
    float x = dx * _cosZ + dy * _sinZ;
    float y = -dx * _sinZ + dy * _cosZ;
    return {x * SafeInverse(_localScale.x), y * SafeInverse(_localScale.y), dz * SafeInverse(_localScale.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(local);
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent())
        p = parent->GetTransform().ApplyLocal(p);
    return p;
}

void Transform::WorldPointAndScale(Vec3 local, Vec3& point, Vec3& lossyScale) const {
    Vec3 p = ApplyLocal(local);
    Vec3 s = _localScale;
    for (const GameObject* parent = _owner.Parent(); parent; parent = parent->Parent()) {
        const Transform& t = parent->GetTransform();
        p = t.ApplyLocal(p);
        s = {s.x * t._localScale.x, s.y * t._localScale.y, s.z * t._localScale.z};
    }
    point = p;
    lossyScale = s;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const GameObject* parent = _owner.Parent();
    Vec3 inParent = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    return InverseLocal(inParent);
}

Vec3 Transform::Position() const {
    const GameObject* parent = _owner.Parent();
    return parent ? parent->GetTransform().TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = _owner.Parent();
    _localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    NoteMove();
    NoteLocalChange();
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
    CacheRotation();
    NoteMove();
    NoteLocalChange();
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
    _cosZ = other._cosZ;
    _sinZ = other._sinZ;
    NoteMove();
}

} // namespace engine
