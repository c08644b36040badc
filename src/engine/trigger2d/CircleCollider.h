#pragma once

#include "engine/trigger2d/Collider.h"

namespace engine {

// A circle trigger. World radius = radius x max(|world scale x|, |world scale y|); radius 0 overlaps nothing.
class CircleCollider final : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : _radius(radius) {}

    float Radius() const { return _radius; }
    // Takes effect at the next trigger pass (a shrink that ends an overlap gives exit to both sides).
    void SetRadius(float radius) {
        _radius = radius;
        Transform::NoteMove();
        Reshaped();
    }
    float WorldRadius() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

protected:
    bool BuildShape(Shape& out, Vec2 centre, Vec3 lossyScale) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
