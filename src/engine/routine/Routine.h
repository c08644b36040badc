#pragma once

#include "engine/routine/CoFrame.h"
#include "engine/routine/Wait.h"

#include <coroutine>
#include <memory>

namespace engine {

class Component;
class Routine;
class RoutineHandle;
RoutineHandle StartRoutine(Component& owner, Routine body, Lifetime extraLife);

// The return type of a routine body: a coroutine that starts only through StartRoutine.
//   Routine Blink(Handle<Image> image) { while (true) { ...; co_await WaitSeconds{0.5}; } }
//   StartRoutine(*this, Blink(image));
// Bodies are member functions or free functions taking parameters by value. Coroutine lambdas with
// captures are forbidden: the captures die with the lambda object while the frame lives on.
class Routine {
public:
    struct promise_type : detail::PromiseBase {
        promise_type();
        ~promise_type();
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& other) noexcept : _frame(std::move(other._frame)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineHandle;
    friend RoutineHandle StartRoutine(Component& owner, Routine body, Lifetime extraLife);
    explicit Routine(std::shared_ptr<detail::CoFrame> frame) : _frame(std::move(frame)) {}
    std::shared_ptr<detail::CoFrame> _frame; // reset once started
};

// Refers to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Not finished, not stopped, and its owner still active in hierarchy.
    bool Running() const;

private:
    friend RoutineHandle StartRoutine(Component& owner, Routine body, Lifetime extraLife);
    friend void StopRoutine(const RoutineHandle& handle);
    explicit RoutineHandle(std::weak_ptr<detail::CoFrame> frame) : _frame(std::move(frame)) {}
    std::weak_ptr<detail::CoFrame> _frame;
};

// Runs the body now up to its first wait, then from the routine phase of later frames. Refused (a warning,
// an empty handle) when the owner is destroyed or inactive in hierarchy. The routine stops when the owner is
// destroyed or stops being active in hierarchy; re-activation resumes nothing. A step's exception is logged
// with the owner's name and ends that routine only. The routine (and what it starts) runs under the owner's
// active life; with extraLife it also ends when that does (a wrapper's routine run on its view).
RoutineHandle StartRoutine(Component& owner, Routine body);
RoutineHandle StartRoutine(Component& owner, Routine body, Lifetime extraLife);
// A stop from inside the routine lets the current step run to its next wait; nothing later runs.
// Stopping a finished or empty routine does nothing.
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(const Component& owner);

} // namespace engine
