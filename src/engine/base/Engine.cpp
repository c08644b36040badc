/*
 * Drives one engine per thread, with t_current both enforcing that and serving Current(). Tick
 * advances the time, passes control through the dispatcher, systems, scene and routines, and then
 * has FlushDestroyed free what was destroyed. A system's exception is logged and the frame goes
 * on; one that escapes the scene or routine step ends the frame and reaches Tick's caller.
 * TearDown uses the same flush, and the destructor runs it while all members still exist.
 */
#include "engine/base/Engine.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/util/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {
thread_local Engine* t_current = nullptr;
constexpr int kMaxFlushRounds = 8;
} // namespace

Engine::Engine() {
    if (t_current)
        throw std::logic_error("an Engine already exists on this thread");
    t_current = this;
    _routines = std::make_unique<CoroutineScheduler>(*this);
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    TearDown();
    _scenes.reset();
    _systems.clear();
    _routines.reset();
    // Cleared last, so Current() still works in the destructors of the scenes, systems and
    // routines.
    t_current = nullptr;
}

void Engine::TearDown() {
    // Suspended coroutine frames go first (their locals must not outlive the objects), then the objects
    // (OnDestroy runs); frames started meanwhile go last.
    _routines->CancelAll();
    try {
        _scenes->Active().DestroyAll();
        FlushDestroyed();
    } catch (...) {
        Log::Exception("Engine shutdown", std::current_exception());
    }
    _routines->CancelAll();
}

Engine& Engine::Current() {
    if (!t_current)
        throw std::logic_error("no Engine exists on this thread");
    return *t_current;
}

Engine* Engine::TryCurrent() {
    return t_current;
}

Scene& Engine::ActiveScene() {
    return _scenes->Active();
}

void Engine::RunPhase(FramePhase phase) {
    // By index with the size read again each time: a system may add another, which can reallocate
    // the vector. One added for this phase still runs in this pass.
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        if (_systems[i].phase != phase)
            continue;
        IFrameSystem& system = *_systems[i].system;
        try {
            system.Run(*this);
        } catch (...) {
            Log::Exception("Frame system " + TypeNameOf(typeid(system)), std::current_exception());
        }
    }
}

void Engine::Tick(float dt) {
    // Tested before BeginFrame, so a refused step leaves the time untouched.
    if (!std::isfinite(dt) || dt < 0)
        throw std::invalid_argument("Tick needs a finite step >= 0, got " + FormatFloat(dt));
    _time.BeginFrame(dt);
    _frameEndAhead = true;
    try {
        _dispatcher.Drain();
        RunPhase(FramePhase::Input);
        RunPhase(FramePhase::Triggers);
        _scenes->Active().RunStartAndUpdate();
        _routines->RunPhase();
        RunPhase(FramePhase::Animations);
    } catch (...) {
        _frameEndAhead = false;
        throw;
    }
    // Already false while the FrameEnd systems run, so one of them asking FrameEndAhead() is told
    // that no such pass is to come.
    _frameEndAhead = false;
    RunPhase(FramePhase::FrameEnd);
    FlushDestroyed();
    _scenes->ApplyPendingLoad();
    RunPhase(FramePhase::Present);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Tick();
}

int Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    // One more check than ticks: with maxFrames 2, pred is tested up to three times around two
    // ticks. A negative maxFrames throws without testing it.
    for (int i = 0; i <= maxFrames; ++i) {
        if (pred())
            return i;
        if (i == maxFrames)
            break;
        Tick();
    }
    throw std::runtime_error("RunUntil: the condition still fails after " + FormatInt(maxFrames) + " frames");
}

void Engine::FlushDestroyed() {
    Scene& scene = _scenes->Active();
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        if (!scene.HasDying())
            return;
        // The buffer is taken out while used: a flush run from a hook gets its own.
        std::vector<GameObject*> dying = std::move(_dying);
        // The objects are still allocated while the BeforeFree hooks below see this list;
        // FreeDying comes after all of them. A hook that throws stops neither the other hooks nor
        // the freeing.
        scene.CollectDying(dying);
        _routines->Prune(); // frames owned by dying objects go before the objects
        // By index: a hook's callbacks may add the first system of a kind (the first sound played).
        for (std::size_t i = 0; i < _systems.size(); ++i) {
            IFrameSystem& system = *_systems[i].system;
            try {
                system.BeforeFree(dying);
            } catch (...) {
                Log::Exception("Before-free hook of " + TypeNameOf(typeid(system)), std::current_exception());
            }
        }
        scene.FreeDying(dying);
        dying.clear();
        // Hands the emptied buffer back with its capacity, so later rounds and frames need not
        // allocate it again.
        _dying = std::move(dying);
    }
    if (scene.HasDying())
        Log::Error("Destroy flush: objects were still being destroyed after " + FormatInt(kMaxFlushRounds) +
                   " rounds; the rest waits for the next frame");
}

} // namespace engine
