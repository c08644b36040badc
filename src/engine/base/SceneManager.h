#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class Scene;

// Named scene builders and the active scene. LoadScene takes effect at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder build);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }
    // Applied at the end of this frame: the old scene's objects are destroyed (OnDestroy runs), its routines,
    // tasks and scene-bound dispatcher items are cancelled, the time scale goes back to 1, then the new scene
    // is built. A second request in the same frame replaces the first (with a warning). Throws
    // std::invalid_argument for a name never registered.
    void LoadScene(std::string name);
    Scene& Active() { return *_active; }
    const std::optional<std::string>& PendingLoad() const { return _pending; }

    // Called by the engine at the scene-load step of the frame.
    void ApplyPendingLoad();

private:
    Engine& _engine;
    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::optional<std::string> _pending;
};

} // namespace engine
