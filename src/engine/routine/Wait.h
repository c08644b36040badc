#pragma once

#include "engine/routine/CoFrame.h"

#include <coroutine>
#include <functional>
#include <type_traits>

namespace engine {

// Awaitables for routines and tasks. All of them resume in the routine phase of a later frame.

// Resumes at the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<detail::PromiseBase, P>,
                      "NextFrame is awaited in routines and tasks");
        detail::BeginWait(*h.promise().frame, detail::WaitKind::NextFrame);
    }
    void await_resume() const {}
};

// Scaled seconds: resumes at the first routine phase at which the scaled time accumulated since the wait
// began reaches the duration (within 1e-6 s). Stands still at time scale 0. A duration <= 0 resumes next
// frame.
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto& f = *h.promise().frame;
        detail::BeginWait(f, detail::WaitKind::Seconds);
        f.target = seconds;
    }
    void await_resume() const {}
};

// Seconds on the engine's real clock (Engine::RealNow), ignoring the time scale; at least one frame.
struct WaitRealSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto& f = *h.promise().frame;
        detail::BeginWait(f, detail::WaitKind::RealSeconds);
        f.target = seconds;
    }
    void await_resume() const {}
};

// Resumes at the first routine phase, from the next frame on, at which done() holds. An exception from
// done() is thrown from the co_await.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> pred) : done(std::move(pred)) {}
    std::function<bool()> done;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto& f = *h.promise().frame;
        detail::BeginWait(f, detail::WaitKind::Until);
        f.until = std::move(done);
        _frame = &f;
    }
    void await_resume() const {
        if (_frame)
            detail::ThrowResumeError(*_frame);
    }

private:
    detail::CoFrame* _frame = nullptr;
};

} // namespace engine
