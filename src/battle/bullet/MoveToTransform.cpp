#include "battle/bullet/MoveToTransform.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"

#include <cmath>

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
        _targetDirection = {vx / length, vy / length};
    else
        _targetDirection = {0, 0};
}

void MoveToTransform::SetMoveWildDirection(bool isLeft) {
    _targetDirection = isLeft ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
}

void MoveToTransform::Awake() {
    _time = &GetEngine().GetTime();
}

void MoveToTransform::Move() {
    Move(_time ? _time->DeltaTime() : GetEngine().GetTime().DeltaTime());
}

void MoveToTransform::Move(float deltaTime) {
    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 position = transform.Position();
    position.x += _targetDirection.x * MoveSpeed * deltaTime;
    position.y += _targetDirection.y * MoveSpeed * deltaTime;
    transform.SetPosition(position);
}
