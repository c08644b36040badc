#include "engine/routine/Task.h"

#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

namespace engine::detail {

TaskCoreBase::~TaskCoreBase() {
    if (error && !observed && !detached)
        Log::Exception("unobserved error of an asynchronous step", error);
}

namespace {
// Completions resuming their awaiters at once, nested: past this depth they go through the dispatcher.
constexpr int kMaxResumeDepth = 16;
thread_local int t_resumeDepth = 0;
} // namespace

void TaskCoreBase::Complete() noexcept {
    if (done)
        return;
    done = true;
    if (detached && error)
        LogDetachedFailure();
    auto waiting = awaiter.lock();
    if (!waiting)
        return;
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return;
    // A value or a failure made on the frame thread resumes a waiting task at once. Routines keep their frame
    // timing, cancellations (lives ending, teardown) and deep chains go through the next dispatcher drain.
    if (!waiting->isRoutine && !cancelled && t_resumeDepth < kMaxResumeDepth) {
        ++t_resumeDepth;
        engine->GetRoutines().ResumeExternal(waiting);
        --t_resumeDepth;
        return;
    }
    try {
        std::weak_ptr<CoFrame> weak = waiting;
        engine->GetDispatcher().Post(
            [weak] {
                if (Engine* e = Engine::TryCurrent())
                    e->GetRoutines().ResumeExternal(weak);
            },
            waiting->life);
    } catch (...) {
        Log::Exception("Scheduling the continuation of an asynchronous step", std::current_exception());
    }
}

void TaskCoreBase::LogDetachedFailure() noexcept {
    if (failureLogged || !error)
        return;
    failureLogged = true;
    Log::Exception("unhandled error of the asynchronous step: " + what, error);
}

void TaskCoreBase::MarkAwaited(const std::shared_ptr<CoFrame>& by) {
    if (!awaiter.expired())
        throw std::logic_error("a task is awaited by two coroutines");
    awaiter = by;
}

void TaskCoreBase::Detach(Lifetime life, std::string whatText) {
    detached = true;
    what = std::move(whatText);
    if (life.Bound())
        if (auto f = frame.lock())
            f->life = std::move(life);
    if (done && error)
        LogDetachedFailure();
}

void RegisterTaskFrame(const std::shared_ptr<CoFrame>& frame, std::coroutine_handle<> handle) {
    frame->handle = handle;
    frame->life = CoroutineScheduler::AmbientLife();
    frame->running = true; // its eager prefix runs now
    Engine::Current().GetRoutines().Add(frame);
}

} // namespace engine::detail
