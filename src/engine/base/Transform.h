#pragma once

#include "engine/base/Vec.h"

#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values compose parents as a
// 2D affine map in x and y (scale, then rotation about z, then translation); world z = parent z + local z
// times the parent's z-scale. Only the z Euler angle rotates anything; x and y angles are kept as data.
// Inverse maps treat a 0 scale as giving 0 in that axis (never NaN or inf).
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 local) {
        _localPosition = local;
        NoteMove();
    }
    Vec3 LocalEuler() const { return _localEuler; }
    void SetLocalEuler(Vec3 degrees) {
        _localEuler = degrees;
        CacheRotation();
        NoteMove();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        NoteMove();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees (the sum of the chain's z angles).
    float RotationZ() const;
    void SetRotationZ(float worldDegrees);
    // The product of the chain's scales per axis, ignoring rotation.
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;        // this object's local space -> world
    Vec3 InverseTransformPoint(Vec3 world) const; // world -> this object's local space

    GameObject& Owner() const { return _owner; }

    // Counts, on this thread, the changes that can move or reshape a trigger shape: local transforms,
    // parents, layers, shape sizes and offsets, shapes joining or leaving. A cache of world shapes compares
    // it.
    static std::uint64_t MoveCount() { return s_moves; }
    static void NoteMove() { ++s_moves; }

private:
    friend class GameObject;
    friend class Scene;
    // Copies local values (used by cloning).
    void CopyLocalFrom(const Transform& other);
    // The cosine and sine of the z angle, kept with it: world maps are composed every frame.
    void CacheRotation();
    Vec3 ApplyLocal(Vec3 p) const;   // child space -> this object's parent space
    Vec3 InverseLocal(Vec3 p) const; // parent space -> child space

    GameObject& _owner;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    float _cosZ = 1, _sinZ = 0;
    static inline thread_local std::uint64_t s_moves = 0;
};

} // namespace engine
