#pragma once

#include "engine/base/Component.h"
#include "engine/base/Vec.h"

namespace engine {

class Scene;

// An orthographic portrait camera centred on its object's world position. It shows halfHeight world units
// above and below the centre and halfHeight * 1080 / 1920 to either side.
class Camera : public Component {
public:
    float HalfHeight() const { return _halfHeight; }
    // Values <= 0 or non-finite are refused (std::invalid_argument).
    void SetHalfHeight(float halfHeight);
    float HalfWidth() const;

    // Logical screen point -> world (x, y, the camera's z).
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // World units per screen unit.
    float WorldPerScreenUnit() const;

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera
    // (depth-first over the scene's roots); nullptr when there is none.
    static Camera* Main(const Scene& scene);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    float _halfHeight = 5;
};

} // namespace engine
