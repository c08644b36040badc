#include "battle/bullet/MoveToTransform.h"

#include "battle/bullet/MoverBatch.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"

#include <cmath>

namespace {

// Every ancestor from `parent` up at the origin, unrotated and unscaled (the field's parents): world and
// local positions are the same numbers, so a step needs no walk up and back down the chain.
bool IdentityChain(const engine::GameObject* parent) {
    for (; parent; parent = parent->Parent()) {
        const engine::Transform& t = parent->GetTransform();
        const engine::Vec3 p = t.LocalPosition(), e = t.LocalEuler(), s = t.LocalScale();
        if (p.x != 0 || p.y != 0 || p.z != 0 || e.z != 0 || s.x != 1 || s.y != 1 || s.z != 1)
            return false;
    }
    return true;
}

} // namespace

void MoveToTransform::SetMoveSpeed(float moveSpeed) {
    _moveSpeed = moveSpeed;
    MotionChanged();
}

void MoveToTransform::SetDirection(engine::Vec2 direction) {
    _targetDirection = direction;
    MotionChanged();
}

void MoveToTransform::MotionChanged() {
    if (_batch && _batchLife.Alive())
        _batch->Motion(*this);
}

void MoveToTransform::SetMoveToTarget(const engine::GameObject& target, bool isFollowTarget) {
    (void)isFollowTarget;
    SetMoveToPosition(target.GetTransform().Position());
}

void MoveToTransform::SetMoveToPosition(engine::Vec3 position) {
    const engine::Vec3 own = Owner().GetTransform().Position();
    const float vx = position.x - own.x;
    const float vy = position.y - own.y;
    const float vz = position.z - own.z;
    // The length takes the depth difference too: a target at another depth gives a slower flight.
    const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (length > 1e-5f)
        SetDirection({vx / length, vy / length});
    else
        SetDirection({0, 0});
}

void MoveToTransform::SetMoveWildDirection(bool isLeft) {
    SetDirection(isLeft ? engine::Vec2{-1, 0} : engine::Vec2{1, 0});
}

void MoveToTransform::Awake() {
    _time = &GetEngine().GetTime();
}

void MoveToTransform::Move() {
    Move(_time ? _time->DeltaTime() : GetEngine().GetTime().DeltaTime());
}

const engine::GameObject* MoveToTransform::Parent() {
    const std::uint64_t changes = engine::Transform::ParentChangeCount();
    if (_parentKnown && changes == _parentChanges) {
        // No object changed parent since: the parent is the one found then, alive unless it is going (a
        // handle reads null from its destroy on), when the object tells.
        if (_isRoot)
            return nullptr;
        if (const engine::GameObject* parent = _parent.Get())
            return parent;
    }
    engine::GameObject* parent = Owner().Parent();
    _parent = parent;
    _isRoot = parent == nullptr;
    _parentChanges = changes;
    _parentKnown = true;
    return parent;
}

void MoveToTransform::Move(float deltaTime) {
    Step(Owner().GetTransform(), Parent(), _targetDirection, _moveSpeed, deltaTime);
}

void MoveToTransform::Step(engine::Transform& transform, const engine::GameObject* parent,
                           engine::Vec2 direction, float moveSpeed, float deltaTime) {
    const bool plain = IdentityChain(parent);
    engine::Vec3 position = plain ? transform.LocalPosition() : transform.Position();
    position.x += direction.x * moveSpeed * deltaTime;
    position.y += direction.y * moveSpeed * deltaTime;
    if (plain)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}
