#pragma once

#include "engine/base/Lifetime.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, External };

// One entry of the thread's ambient-lifetime stack: a LifetimeScope's, a running coroutine's, or a hook's
// (the component's Life(), read only when asked for: hooks run often and rarely start anything).
struct AmbientEntry {
    std::uint64_t id = 0;
    Lifetime life;
    const Component* component = nullptr;
};

// The scheduler's record of one coroutine (routine or task): its frame, its lifetime and what it waits for.
struct CoFrame {
    std::coroutine_handle<> handle; // null once finished or destroyed
    Lifetime life;
    Component* owner = nullptr; // routines only; compared, and read only while life is alive
    bool isRoutine = false;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    std::uint64_t order = 0;

    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    double accumulated = 0;
    double target = 0;
    std::function<bool()> until;
    std::exception_ptr resumeError; // thrown from the awaiting expression on resume

    // While the coroutine runs, its life is on the ambient stack (entry `ambientId`); scopes its body opened
    // are set aside while it waits, so they bind nothing that runs meanwhile.
    std::uint64_t ambientId = 0;
    std::vector<AmbientEntry> setAside;
};

// The part every promise type shares, so the same awaitables serve routines and tasks.
struct PromiseBase {
    std::shared_ptr<CoFrame> frame;
};

// Marks the frame as suspended on a wait that begins now (its scopes are set aside).
void BeginWait(CoFrame& frame, WaitKind kind);
// The coroutine starts or resumes running: its life, then its set-aside scopes, go on the ambient stack.
void EnterFrame(CoFrame& frame);
// The coroutine stops running (it waits or ends): its entries leave the ambient stack. Idempotent.
void LeaveFrame(CoFrame& frame) noexcept;
// Throws the error stored for this resume, if any.
void ThrowResumeError(CoFrame& frame);

} // namespace detail
} // namespace engine
