#pragma once

#include "engine/base/Dispatcher.h"
#include "engine/base/FrameSystem.h"
#include "engine/base/Time.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneManager;
class CoroutineScheduler;

// The frame loop and the services every object reaches through GameObject -> Scene -> Engine.
// One frame, in this order: dispatcher drain -> Input systems -> Triggers systems -> Start hooks (not yet
// started, creation order) then Update hooks (UpdateOrder, creation order) -> routines -> Animations systems
// -> FrameEnd systems -> destroy flush -> pending scene load -> Present systems.
//
// While an Engine exists it is the current engine of its thread (Engine::Current()); coroutines use it as
// their ambient context. At most one Engine per thread at a time.
class Engine {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when no engine exists on this thread.
    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of exactly 1/60 s (or of dt unscaled seconds; throws std::invalid_argument when dt < 0 or not
    // finite).
    void Tick() { Tick(kFixedStep); }
    void Tick(float dt);
    void RunFrames(int frames);
    // Ticks until pred() holds (checked before each frame); returns the frames run. Throws std::runtime_error
    // when it still fails after maxFrames frames.
    int RunUntil(const std::function<bool()>& pred, int maxFrames);

    // True inside Tick until this frame's FrameEnd systems have run: work left for them still happens in
    // this frame, before the flush and drawing.
    bool FrameEndAhead() const { return _frameEndAhead; }

    Time& GetTime() { return _time; }
    Dispatcher& GetDispatcher() { return _dispatcher; }
    SceneManager& GetScenes() { return *_scenes; }
    Scene& ActiveScene();
    CoroutineScheduler& GetRoutines() { return *_routines; }

    // Adds an engine-owned system to a phase; returns it.
    template <class T, class... A> T& AddSystem(FramePhase phase, A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        _systems.push_back(SystemSlot{phase, std::move(owned)});
        return ref;
    }
    template <class T> T* FindSystem() const {
        // A final class can only be itself: its type_info's address finds it without a failing cast per
        // other system (each a comparison of type names).
        if constexpr (std::is_final_v<T>) {
            for (const auto& slot : _systems) {
                const IFrameSystem& system = *slot.system;
                if (&typeid(system) == &typeid(T))
                    return static_cast<T*>(slot.system.get());
            }
        }
        for (const auto& slot : _systems)
            if (auto* t = dynamic_cast<T*>(slot.system.get()))
                return t;
        return nullptr;
    }

    // Seconds on the clock that real-time waits use. Default: unscaled frame time (deterministic headless);
    // the window backend sets a monotonic clock.
    double RealNow() const { return _realClock ? _realClock() : _time.UnscaledNow(); }
    void SetRealClock(std::function<double()> clock) { _realClock = std::move(clock); }

    // The end-of-frame flush (also used by scene loads and teardown): rounds of (before-free hooks, OnDestroy
    // children first, free) while destructions keep appearing; after 8 rounds it logs an error and stops.
    void FlushDestroyed();
    // Ends every coroutine frame, then destroys and frees the active scene's objects (the engine's own
    // teardown; owners of services the objects use call it before those services go).
    void TearDown();

private:
    struct SystemSlot {
        FramePhase phase;
        std::unique_ptr<IFrameSystem> system;
    };
    void RunPhase(FramePhase phase);

    Time _time;
    Dispatcher _dispatcher;
    std::unique_ptr<CoroutineScheduler> _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<SystemSlot> _systems;
    std::function<double()> _realClock;
    bool _frameEndAhead = false;
    std::vector<GameObject*> _dying; // the flush's list; reused
};

} // namespace engine
