#pragma once

#include "engine/base/Lifetime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Component;

namespace detail {
struct CoFrame;
// The hook running now on this thread and the ambient stack's height when it began.
struct HookMark {
    const Component* component = nullptr;
    std::size_t depth = 0;
};
} // namespace detail

// Runs every suspended routine and task of an engine: the routine phase resumes frame waits in start order;
// ended lifetimes and stops destroy frames (locals' destructors run, nothing resumes). Owned by the Engine.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(Engine& engine);
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // The routine step of the frame.
    void RunPhase();
    // Destroys the frames whose lifetime ended or that were stopped (not those running now).
    void Prune();
    // Destroys every frame (engine teardown).
    void CancelAll();
    // Frames alive (suspended or running).
    int Count() const;

    // Machinery for promises and awaitables.
    void Add(const std::shared_ptr<detail::CoFrame>& frame);
    // Resumes a frame now, with the ambient lifetime set; stops it afterwards if it was stopped meanwhile.
    void Resume(const std::shared_ptr<detail::CoFrame>& frame);
    // Resumes a frame suspended on an external completion (a task or a promise); from the dispatcher.
    void ResumeExternal(const std::weak_ptr<detail::CoFrame>& frame);
    // Destroys a suspended frame now; a running one is stopped at its next suspension.
    void Stop(detail::CoFrame& frame);
    void StopAllOf(const Component& owner);
    Engine& GetEngine() { return _engine; }

    // The lifetime new tasks run under: the resuming coroutine's, else the innermost LifetimeScope, else the
    // active scene's.
    static Lifetime AmbientLife();
    // Pushes an entry; returns its id for PopAmbient, which removes that entry only (none when it is gone).
    static std::uint64_t PushAmbient(Lifetime life);
    // The component's Life(), taken when asked for; the component must outlive the entry (a hook's call).
    static std::uint64_t PushAmbientOf(const Component& component);
    static void PopAmbient(std::uint64_t id) noexcept;
    // A hook's call (HookScope): the component's Life() is ambient until a scope or a coroutine entered
    // inside the call covers it. Nothing is stored: a hook call costs two plain writes.
    static detail::HookMark EnterHook(const Component& component) noexcept;
    static void LeaveHook(detail::HookMark outer) noexcept;

private:
    bool Due(detail::CoFrame& frame);
    void Destroy(detail::CoFrame& frame);
    void Compact();

    Engine& _engine;
    std::vector<std::shared_ptr<detail::CoFrame>> _frames; // start order
    std::uint64_t _nextOrder = 1;
    int _walkDepth = 0;
};

// Binds the tasks started inside the scope to a lifetime, e.g. a component's Life(). Inside a coroutine
// body the scope applies only while that coroutine runs: it is set aside while the coroutine waits.
class LifetimeScope {
public:
    explicit LifetimeScope(Lifetime life) : _id(CoroutineScheduler::PushAmbient(std::move(life))) {}
    ~LifetimeScope() { CoroutineScheduler::PopAmbient(_id); }
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

private:
    std::uint64_t _id;
};

// The ambient life of a hook's call: the component's Life() (see CoroutineScheduler::EnterHook).
class HookScope {
public:
    explicit HookScope(const Component& component) noexcept
        : _outer(CoroutineScheduler::EnterHook(component)) {}
    ~HookScope() { CoroutineScheduler::LeaveHook(_outer); }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    detail::HookMark _outer;
};

} // namespace engine
