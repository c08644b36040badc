#pragma once

#include "engine/trigger2d/Collider.h"

namespace engine {

// An axis-aligned box trigger. World size = size x |world scale| per axis; a zero width or height overlaps
// nothing.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : _size(size) {}

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) {
        _size = size;
        Transform::NoteMove();
        Reshaped();
    }
    Vec2 WorldSize() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    bool BuildShape(Shape& out, Vec2 centre, Vec3 lossyScale) const override;

private:
    Vec2 _size{1, 1};
};

} // namespace engine
