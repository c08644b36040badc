/*
 * Converts between logical screen points and world positions and finds a scene's main camera. The
 * half height sets one scale for both axes, so the picture is not stretched.
 */
#include "engine/input/Camera.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Screen.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

Camera* FindCamera(GameObject& object, bool wantMainTag) {
    // An inactive object ends the search of its whole subtree.
    if (!object.ActiveInHierarchy())
        return nullptr;
    for (Camera* camera : object.GetComponents<Camera>())
        if (camera->Enabled() && (!wantMainTag || object.CompareTag("MainCamera")))
            return camera;
    for (GameObject* child : object.Children())
        if (Camera* found = FindCamera(*child, wantMainTag))
            return found;
    return nullptr;
}

} // namespace

void Camera::SetHalfHeight(float halfHeight) {
    // The negated comparison also refuses NaN. Zero would make WorldToScreen divide by zero.
    if (!(halfHeight > 0) || !std::isfinite(halfHeight))
        throw std::invalid_argument("a camera's half height must be a positive number");
    _halfHeight = halfHeight;
}

float Camera::HalfWidth() const {
    return _halfHeight * kScreenWidth / kScreenHeight;
}

float Camera::WorldPerScreenUnit() const {
    return 2 * _halfHeight / kScreenHeight;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec3 centre = Owner().GetTransform().Position();
    float k = WorldPerScreenUnit();
    // With half height 5, one unit is 10 / 1920 of the world, so a camera at the origin maps
    // (1080, 1920) to x 2.8125, y 5.
    return {centre.x + (screen.x - kScreenWidth / 2) * k, centre.y + (screen.y - kScreenHeight / 2) * k,
            centre.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec3 centre = Owner().GetTransform().Position();
    float k = WorldPerScreenUnit();
    return {kScreenWidth / 2 + (world.x - centre.x) / k, kScreenHeight / 2 + (world.y - centre.y) / k};
}

Camera* Camera::Main(const Scene& scene) {
    // Two full passes, so a tagged camera under the last root still beats an untagged one under
    // the first.
    for (bool wantMainTag : {true, false})
        for (GameObject* root : scene.Roots())
            if (Camera* camera = FindCamera(*root, wantMainTag))
                return camera;
    return nullptr;
}

} // namespace engine
