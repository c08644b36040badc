#pragma once

#include "engine/base/Lifetime.h"
#include "engine/routine/CoFrame.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Wait.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown from co_await on a task that was cancelled (its lifetime ended, or its promise was dropped).
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("operation cancelled") {}
};

template <class T = void> class Task;

namespace detail {

struct TaskCoreBase {
    bool done = false;
    bool cancelled = false;
    bool detached = false;
    bool observed = false;
    bool failureLogged = false;
    std::exception_ptr error;
    std::weak_ptr<CoFrame> awaiter;
    std::weak_ptr<CoFrame> frame; // the task's own coroutine, when it is one
    std::string what;

    TaskCoreBase() = default;
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;
    ~TaskCoreBase();
    // Marks the task done and resumes its awaiter (see Task); a detached failure is logged.
    void Complete() noexcept;
    void LogDetachedFailure() noexcept;
    void MarkAwaited(const std::shared_ptr<CoFrame>& by);
    void Detach(Lifetime life, std::string whatText);
};

template <class T> struct TaskCore : TaskCoreBase { std::optional<T> value; };
template <> struct TaskCore<void> : TaskCoreBase {};

// Registers a task coroutine's frame with the current engine under the ambient lifetime.
void RegisterTaskFrame(const std::shared_ptr<CoFrame>& frame, std::coroutine_handle<> handle);

template <class T> struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskCore<T>> core = std::make_shared<TaskCore<T>>();
    bool returned = false;

    TaskPromiseBase() { frame = std::make_shared<CoFrame>(); }
    ~TaskPromiseBase() {
        LeaveFrame(*frame);
        frame->handle = {};
        frame->finished = true;
        // Destroyed before returning: cancelled.
        if (!returned)
            core->cancelled = true;
        core->Complete();
    }
    // Eager: the body runs inside the call, with the task's own life ambient.
    struct EagerStart {
        CoFrame& frame;
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const { EnterFrame(frame); }
    };
    EagerStart initial_suspend() noexcept { return EagerStart{*frame}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        core->error = std::current_exception();
        returned = true;
    }
};

template <class T> struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U> void return_value(U&& v) {
        this->core->value.emplace(std::forward<U>(v));
        this->returned = true;
    }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { this->returned = true; }
};

template <class T, bool Move> struct TaskAwaiter {
    std::shared_ptr<TaskCore<T>> core;
    CoFrame* frame = nullptr;

    // An empty task (never assigned) does not suspend: the await fails at once.
    bool await_ready() const noexcept { return !core || core->done; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto& f = h.promise().frame;
        core->MarkAwaited(f);
        BeginWait(*f, WaitKind::External);
        frame = f.get();
    }
    T await_resume() {
        if (!core)
            throw std::logic_error("co_await on an empty task");
        if (frame)
            ThrowResumeError(*frame);
        core->observed = true;
        if (core->cancelled)
            throw OperationCancelled();
        if (core->error)
            std::rethrow_exception(core->error);
        if constexpr (!std::is_void_v<T>) {
            if constexpr (Move)
                return std::move(*core->value);
            else
                return *core->value;
        }
    }
};

} // namespace detail

// An eagerly started asynchronous operation with a value (or an exception). The body runs inside the call
// until it awaits something not yet complete. Awaiting a completed task continues at once; a later value or
// failure resumes an awaiting task inside the completer's call (SetValue, the inner task's co_return), up to
// a nesting depth of 16; a cancellation, a deeper chain and an awaiting routine resume from the next
// dispatcher drain. Exceptions travel through co_await. The task runs under the ambient lifetime (the
// resuming coroutine's, an enclosing LifetimeScope, else the active scene's); when it ends the suspended
// frame is destroyed without resuming and an awaiter gets OperationCancelled. A failure nobody observes is
// logged; see Detach. Coroutine lambdas with captures are forbidden (the captures die before the frame does).
template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : _core(std::move(core)) {}

    bool Valid() const { return _core != nullptr; }
    bool IsDone() const { return _core && _core->done; }
    bool Succeeded() const { return IsDone() && !_core->error && !_core->cancelled; }
    bool Cancelled() const { return _core && _core->cancelled; }
    // The failure, once done (null on success).
    std::exception_ptr Error() const {
        if (!_core)
            return nullptr;
        _core->observed = true;
        return _core->cancelled ? std::make_exception_ptr(OperationCancelled()) : _core->error;
    }
    // The value of a finished task; rethrows its failure. Throws std::logic_error while it is pending.
    // On a temporary task it returns a copy: the shared state may go with the temporary.
    decltype(auto) Result() const& {
        CheckResult();
        if constexpr (!std::is_void_v<T>)
            return static_cast<const T&>(*_core->value);
    }
    auto Result() && {
        CheckResult();
        if constexpr (!std::is_void_v<T>)
            return T(*_core->value);
    }

    auto operator co_await() & { return detail::TaskAwaiter<T, false>{_core}; }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>{_core}; }

    const std::shared_ptr<detail::TaskCore<T>>& Core() const { return _core; }

private:
    void CheckResult() const {
        if (!IsDone())
            throw std::logic_error("Result of a task that has not finished");
        _core->observed = true;
        if (_core->cancelled)
            throw OperationCancelled();
        if (_core->error)
            std::rethrow_exception(_core->error);
    }

    std::shared_ptr<detail::TaskCore<T>> _core;
};

template <class T> Task<T> detail::TaskPromise<T>::get_return_object() {
    RegisterTaskFrame(this->frame, std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
    this->core->frame = this->frame;
    return Task<T>(this->core);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    RegisterTaskFrame(this->frame, std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
    this->core->frame = this->frame;
    return Task<void>(this->core);
}

namespace detail {
// Cancels the task when the last copy of its Promise goes without completing it.
template <class T> struct PromiseGuard {
    std::shared_ptr<TaskCore<T>> core = std::make_shared<TaskCore<T>>();
    ~PromiseGuard() {
        if (!core->done) {
            core->cancelled = true;
            core->Complete();
        }
    }
};
} // namespace detail

// The completing side of a callback-style task. Copies share one task. Frame thread only; from another
// thread, post to the dispatcher first. Completing twice throws std::logic_error. If every copy is dropped
// without completing, the task is cancelled.
template <class T = void> class Promise {
public:
    Promise() : _guard(std::make_shared<detail::PromiseGuard<T>>()) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> void SetValue(U value) {
        CheckPending();
        _guard->core->value.emplace(std::move(value));
        _guard->core->Complete();
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>> void SetValue() {
        CheckPending();
        _guard->core->Complete();
    }
    void SetError(std::exception_ptr error) {
        CheckPending();
        _guard->core->error = std::move(error);
        _guard->core->Complete();
    }
    bool IsDone() const { return _guard->core->done; }
    Task<T> GetTask() const { return Task<T>(_guard->core); }

private:
    void CheckPending() const {
        if (_guard->core->done)
            throw std::logic_error("a promise was completed twice");
    }
    std::shared_ptr<detail::PromiseGuard<T>> _guard;
};

// Marks a task nobody awaits. A failure is logged once: "unhandled error of the asynchronous step: what:
// message". A bound lifetime replaces the task's own: when it ends, the task is cancelled.
template <class T> void Detach(const Task<T>& task, Lifetime life, std::string what) {
    if (task.Core())
        task.Core()->Detach(std::move(life), std::move(what));
}

} // namespace engine

namespace engine {

// Starts a task nobody awaits under `life`: factory() runs inside a LifetimeScope(life), so the task and
// every task it starts, in its first steps or later, end with that life (Detach alone rebinds only the outer
// frame). A failure is logged once, as Detach does: "unhandled error of the asynchronous step: what:
// message".
//   engine::Spawn(Life(), "PullSave", [this] { return PullRoutine(); });
template <class F> void Spawn(Lifetime life, std::string what, F&& factory) {
    auto task = [&] {
        LifetimeScope scope(life);
        return std::forward<F>(factory)();
    }();
    Detach(task, std::move(life), std::move(what));
}

} // namespace engine
