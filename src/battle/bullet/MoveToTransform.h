#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Vec.h"

#include <cstdint>

namespace engine {
class GameObject;
class Time;
class Transform;
} // namespace engine
class MoverBatch;

// Moves its object in a straight line at a constant speed: hero and monster bullets and marching monsters.
// The owner calls Move once per Playing frame. The direction is not normalised again, so a direction shorter
// than 1 (an aim across a depth difference) gives a slower movement.
class MoveToTransform final : public engine::Component {
public:
    void Init(float moveSpeed) { SetMoveSpeed(moveSpeed); }

    // World units per second.
    float MoveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float moveSpeed);

    // Aims at the target's current world position (the flight does not turn after it); isFollowTarget is
    // accepted and ignored, no caller follows a moving target.
    void SetMoveToTarget(const engine::GameObject& target, bool isFollowTarget);
    void SetMoveToPosition(engine::Vec3 position);
    // (-1, 0) when isLeft, else (1, 0).
    void SetMoveWildDirection(bool isLeft);
    void SetMoveDirectionUp() { SetDirection({0, 1}); }
    void SetMoveDirectionDown() { SetDirection({0, -1}); }
    void SetMoveDirectionLeft() { SetDirection({-1, 0}); }
    void SetMoveDirectionRight() { SetDirection({1, 0}); }

    // One step: (dx, dy) x MoveSpeed x the frame's scaled time, in world space.
    void Move();
    void Move(float deltaTime);
    // The same step for any object whose parent is `parent` (the MoverBatch's steps).
    static void Step(engine::Transform& transform, const engine::GameObject* parent, engine::Vec2 direction,
                     float moveSpeed, float deltaTime);

    engine::Vec2 TargetDirection() const { return _targetDirection; }

    MoveToTransform() = default;
    // A copy has the same motion and is in no batch.
    MoveToTransform(const MoveToTransform& other)
        : engine::Component(other), _moveSpeed(other._moveSpeed), _targetDirection(other._targetDirection),
          _time(other._time) {}

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "MoveToTransform"; }

protected:
    void Awake() override;

private:
    friend class MoverBatch;

    void SetDirection(engine::Vec2 direction);
    // Hands the new direction and speed to the batch stepping this mover, if any.
    void MotionChanged();
    // The object's parent, none for a root.
    const engine::GameObject* Parent();

    float _moveSpeed = 0;
    engine::Vec2 _targetDirection{};
    // The engine's clock, from Awake on (an engine outlives its scenes' components); read by every step.
    const engine::Time* _time = nullptr;
    // The parent the last step found, good while no object has changed parent since (the thread's count of
    // parent changes): a step reads it instead of its object (the object lies elsewhere in memory). Not
    // copied: a copy finds its own.
    engine::Handle<engine::GameObject> _parent;
    std::uint64_t _parentChanges = 0;
    bool _parentKnown = false;
    bool _isRoot = false;
    // The batch stepping this mover and its entry there (the batch's life guards the pointer).
    MoverBatch* _batch = nullptr;
    engine::Lifetime _batchLife = engine::Lifetime::Ended();
    std::uint32_t _batchEntry = 0;
};
