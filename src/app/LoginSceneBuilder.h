#pragma once

#include <filesystem>

namespace engine {
class Scene;
}
class PlatformSession;

// The "Login" scene: a screen-space canvas "Login" holding LoginScene and PlatformSDK, the login screen of
// data/templates/login/Login.json under it with Agreement on its panel, and every button bound. The
// session (its settings, kits and compliance manager) outlives every start of the scene.
void BuildLoginScene(engine::Scene& scene, const std::filesystem::path& dataRoot, PlatformSession& session);
