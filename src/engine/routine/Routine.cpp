/*
 * Ties a coroutine body to an owner component. Calling the body merely builds a suspended frame
 * held by a Routine; StartRoutine takes that record over, gives it its owner and life, registers
 * it with the scheduler and runs the first step. From then on handles watch the record weakly, and
 * stops go through the scheduler of the current engine.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

namespace engine {

Routine::promise_type::promise_type() {
    frame = std::make_shared<detail::CoFrame>();
}

// The promise goes both when the body ends and when the frame is destroyed early, so this one
// place marks the record finished.
Routine::promise_type::~promise_type() {
    detail::LeaveFrame(*frame);
    frame->handle = {};
    frame->finished = true;
}

Routine Routine::promise_type::get_return_object() {
    frame->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    frame->isRoutine = true;
    return Routine(frame);
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string context = "Routine";
    if (frame->owner) // still in memory: it runs, and objects are freed only after their frames
        context += " of " + frame->owner->TypeName() + " on '" + frame->owner->Owner().Name() + "'";
    Log::Exception(context, std::current_exception());
}

Routine::~Routine() {
    // A body that was never started is dropped here.
    if (_frame && _frame->handle) {
        std::coroutine_handle<> handle = _frame->handle;
        _frame->handle = {};
        handle.destroy();
    }
}

bool RoutineHandle::Running() const {
    auto f = _frame.lock();
    return f && f->handle && !f->finished && !f->stopped && f->life.Alive();
}

RoutineHandle StartRoutine(Component& owner, Routine body) {
    return StartRoutine(owner, std::move(body), Lifetime());
}

RoutineHandle StartRoutine(Component& owner, Routine body, Lifetime extraLife) {
    if (owner.IsDestroyed() || !owner.Owner().ActiveInHierarchy()) {
        std::string who =
            owner.IsDestroyed() ? std::string("a destroyed object") : "'" + owner.Owner().Name() + "'";
        Log::Warning("StartRoutine refused: " + owner.TypeName() + " on " + who + " is not active");
        return RoutineHandle();
    }
    // Emptying the body here keeps its destructor from destroying the frame that now belongs to
    // the scheduler.
    std::shared_ptr<detail::CoFrame> frame = std::move(body._frame);
    if (!frame || !frame->handle)
        return RoutineHandle();
    frame->owner = &owner;
    frame->life = owner.Owner().ActiveLife().And(std::move(extraLife));
    CoroutineScheduler& scheduler = owner.GetEngine().GetRoutines();
    // Registered before its first step, so the routine phase can find it once it waits. The step
    // may also finish it, and the returned handle then reports not running.
    scheduler.Add(frame);
    scheduler.Resume(frame);
    return RoutineHandle(frame);
}

void StopRoutine(const RoutineHandle& handle) {
    auto f = handle._frame.lock();
    if (!f || f->finished || !f->handle)
        return;
    if (Engine* engine = Engine::TryCurrent())
        engine->GetRoutines().Stop(*f);
}

void StopAllRoutines(const Component& owner) {
    if (Engine* engine = Engine::TryCurrent())
        engine->GetRoutines().StopAllOf(owner);
}

} // namespace engine
