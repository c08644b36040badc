#include "engine/base/SceneManager.h"

#include "engine/base/Engine.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

#include <stdexcept>

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine), _active(std::make_unique<Scene>("", &engine)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder build) {
    _builders[std::move(name)] = std::move(build);
}

void SceneManager::LoadScene(std::string name) {
    if (!_builders.count(name))
        throw std::invalid_argument("LoadScene of unregistered scene '" + name + "'");
    if (_pending)
        Log::Warning("LoadScene('" + name + "') replaces the pending load of '" + *_pending + "'");
    _pending = std::move(name);
}

void SceneManager::ApplyPendingLoad() {
    if (!_pending)
        return;
    std::string name = std::move(*_pending);
    _pending.reset();
    // The scene's life ends first and its coroutine frames go while every object still exists (their
    // locals' destructors may touch them); then the objects are destroyed and freed.
    _active->EndLife();
    _engine.GetRoutines().Prune();
    _active->DestroyAll();
    _engine.FlushDestroyed();
    _active.reset();
    _engine.GetTime().SetScale(1);
    _active = std::make_unique<Scene>(name, &_engine);
    try {
        _builders.at(name)(*_active);
    } catch (...) {
        Log::Exception("Building scene '" + name + "'", std::current_exception());
    }
}

} // namespace engine
