/*
 * Keeps records of started coroutines and resumes those whose wait is over, while a per-thread
 * stack of ambient entries decides which lifetime new tasks bind to. Resume brackets a step with
 * EnterFrame and LeaveFrame, so a coroutine's own life and open scopes sit on that stack just
 * while it runs. Ending takes two steps: Destroy empties a record, and Compact erases it once no
 * counted walk over the list is in progress.
 */
#include "engine/routine/CoroutineScheduler.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/routine/CoFrame.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
thread_local std::vector<detail::AmbientEntry> t_ambient;
// Ids begin at 1 because an ambientId of 0 marks a frame that has no entry on the stack.
thread_local std::uint64_t t_nextAmbientId = 1;
thread_local detail::HookMark t_hook;
// In seconds. Repeated additions can land just short of the target: ten additions of 0.1 in double
// give 0.9999999999999999, which still has to satisfy a wait of 1.0.
constexpr double kWaitTolerance = 1e-6;
} // namespace

namespace detail {

void BeginWait(CoFrame& frame, WaitKind kind) {
    // A task's eager first run is not wrapped by Resume, so this call is what takes its entries
    // off the stack when it first waits.
    LeaveFrame(frame);
    Engine& engine = Engine::Current();
    frame.wait = kind;
    frame.running = false;
    // Due compares against this number, so a timed wait begun in frame 10 ends in frame 11 at the
    // earliest, even with a zero duration.
    frame.waitFrame = engine.GetTime().FrameCount();
    frame.accumulated = kind == WaitKind::RealSeconds ? engine.RealNow() : 0.0;
    frame.target = 0;
    frame.until = nullptr;
    frame.resumeError = nullptr;
}

void EnterFrame(CoFrame& frame) {
    LeaveFrame(frame);
    frame.ambientId = t_nextAmbientId++;
    t_ambient.push_back(AmbientEntry{frame.ambientId, frame.life});
    // Scopes go above the coroutine's life so that the innermost is last again: [A] with S1 and S2
    // set aside becomes [A, life, S1, S2].
    t_ambient.insert(t_ambient.end(), std::make_move_iterator(frame.setAside.begin()),
                     std::make_move_iterator(frame.setAside.end()));
    frame.setAside.clear();
}

void LeaveFrame(CoFrame& frame) noexcept {
    if (frame.ambientId == 0)
        return;
    auto own = std::find_if(t_ambient.begin(), t_ambient.end(),
                            [&](const AmbientEntry& e) { return e.id == frame.ambientId; });
    // Cleared before the search so that a repeated call, such as Resume's after BeginWait, returns
    // at once.
    frame.ambientId = 0;
    if (own == t_ambient.end())
        return;
    try {
        frame.setAside.assign(std::make_move_iterator(own + 1), std::make_move_iterator(t_ambient.end()));
        for (AmbientEntry& e : frame.setAside)
            if (e.component) { // kept beyond the hook's call: take the life now
                e.life = e.component->Life();
                e.component = nullptr;
            }
    } catch (...) {
        frame.setAside.clear(); // out of memory: the body's scopes are dropped rather than leaked
    }
    t_ambient.erase(own, t_ambient.end());
}

void ThrowResumeError(CoFrame& frame) {
    if (frame.resumeError) {
        std::exception_ptr error = frame.resumeError;
        frame.resumeError = nullptr;
        std::rethrow_exception(error);
    }
}

} // namespace detail

CoroutineScheduler::CoroutineScheduler(Engine& engine) : _engine(engine) {}

CoroutineScheduler::~CoroutineScheduler() {
    CancelAll();
}

// A hook entered at stack height 2 wins while the height is at most 2; one push inside it makes 3
// and the top entry wins. With no hook, entry or engine the result is a default Lifetime.
Lifetime CoroutineScheduler::AmbientLife() {
    // The running hook, unless something entered inside its call sits above it on the stack.
    if (t_hook.component && t_ambient.size() <= t_hook.depth)
        return t_hook.component->Life();
    if (!t_ambient.empty()) {
        const detail::AmbientEntry& top = t_ambient.back();
        return top.component ? top.component->Life() : top.life;
    }
    if (Engine* engine = Engine::TryCurrent())
        return engine->ActiveScene().Life();
    return Lifetime();
}

std::uint64_t CoroutineScheduler::PushAmbient(Lifetime life) {
    const std::uint64_t id = t_nextAmbientId++;
    t_ambient.push_back(detail::AmbientEntry{id, std::move(life)});
    return id;
}

std::uint64_t CoroutineScheduler::PushAmbientOf(const Component& component) {
    // Made in place (every hook call comes here): no entry is moved.
    const std::uint64_t id = t_nextAmbientId++;
    detail::AmbientEntry& entry = t_ambient.emplace_back();
    entry.id = id;
    entry.component = &component;
    return id;
}

detail::HookMark CoroutineScheduler::EnterHook(const Component& component) noexcept {
    const detail::HookMark outer = t_hook;
    t_hook = detail::HookMark{&component, t_ambient.size()};
    return outer;
}

void CoroutineScheduler::LeaveHook(detail::HookMark outer) noexcept {
    t_hook = outer;
}

void CoroutineScheduler::PopAmbient(std::uint64_t id) noexcept {
    std::vector<detail::AmbientEntry>& stack = t_ambient;
    if (!stack.empty() && stack.back().id == id) { // the usual case: the innermost scope ends
        stack.pop_back();
        return;
    }
    // A scope of a waiting coroutine is not on the stack (it was set aside): nothing to remove here.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->id == id) {
            stack.erase(std::next(it).base());
            return;
        }
}

int CoroutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_frames.begin(), _frames.end(),
                                          [](const auto& f) { return f->handle && !f->finished; }));
}

void CoroutineScheduler::Add(const std::shared_ptr<detail::CoFrame>& frame) {
    frame->order = _nextOrder++;
    _frames.push_back(frame);
}

void CoroutineScheduler::Destroy(detail::CoFrame& frame) {
    if (!frame.handle || frame.running)
        return;
    std::coroutine_handle<> handle = frame.handle;
    // Cleared before destroy() so that a local's destructor that stops this same frame finds no
    // handle and cannot destroy it twice.
    frame.handle = {};
    frame.finished = true;
    handle.destroy(); // locals' destructors run; a task's promise reports the cancellation
}

void CoroutineScheduler::Resume(const std::shared_ptr<detail::CoFrame>& frame) {
    if (!frame->handle || frame->finished || frame->running)
        return;
    frame->running = true;
    frame->wait = detail::WaitKind::None;
    frame->until = nullptr;
    detail::EnterFrame(*frame);
    frame->handle.resume(); // promises catch everything
    detail::LeaveFrame(*frame);
    frame->running = false;
    // Destroy ignores running frames, so a stop or a life that ended during the step takes effect
    // here, after running is cleared.
    if (!frame->finished && (frame->stopped || !frame->life.Alive()))
        Destroy(*frame);
}

void CoroutineScheduler::ResumeExternal(const std::weak_ptr<detail::CoFrame>& weak) {
    auto frame = weak.lock();
    if (!frame || !frame->handle || frame->finished || frame->running ||
        frame->wait != detail::WaitKind::External)
        return;
    if (frame->stopped || !frame->life.Alive()) {
        Destroy(*frame);
        return;
    }
    Resume(frame);
}

bool CoroutineScheduler::Due(detail::CoFrame& f) {
    const std::uint64_t now = _engine.GetTime().FrameCount();
    switch (f.wait) {
    case detail::WaitKind::NextFrame:
        return now > f.waitFrame;
    case detail::WaitKind::Seconds:
        if (now <= f.waitFrame)
            return false;
        // Adds time on each call, so Due may be asked once per frame: with a target of 0.5 and
        // steps of 0.2 the sums 0.2, 0.4 and 0.6 make the third later frame due.
        f.accumulated += static_cast<double>(_engine.GetTime().DeltaTime());
        return f.accumulated >= f.target - kWaitTolerance;
    case detail::WaitKind::RealSeconds:
        return now > f.waitFrame && _engine.RealNow() - f.accumulated >= f.target - kWaitTolerance;
    case detail::WaitKind::Until:
        if (now <= f.waitFrame)
            return false;
        try {
            return !f.until || f.until();
        } catch (...) {
            // Kept for the coroutine to throw, so a failing predicate does not leave RunPhase and
            // skip the frames after it.
            f.resumeError = std::current_exception();
            return true;
        }
    case detail::WaitKind::External:
    case detail::WaitKind::None:
        return false;
    }
    return false;
}

void CoroutineScheduler::RunPhase() {
    ++_walkDepth;
    // Frames added by a resumed body lie past this count and are first looked at in the next
    // phase.
    const std::size_t count = _frames.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::CoFrame> f = _frames[i];
        if (!f->handle || f->finished || f->running)
            continue;
        if (f->stopped || !f->life.Alive()) {
            Destroy(*f);
            continue;
        }
        if (Due(*f))
            Resume(f);
    }
    --_walkDepth;
    Compact();
}

void CoroutineScheduler::Prune() {
    ++_walkDepth;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        std::shared_ptr<detail::CoFrame> f = _frames[i];
        if (f->handle && !f->running && (f->stopped || !f->life.Alive()))
            Destroy(*f);
    }
    --_walkDepth;
    Compact();
}

void CoroutineScheduler::CancelAll() {
    ++_walkDepth;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        std::shared_ptr<detail::CoFrame> f = _frames[i];
        // Set first, since Destroy skips a running frame and the flag is then what ends it later.
        f->stopped = true;
        Destroy(*f);
    }
    --_walkDepth;
    Compact();
}

void CoroutineScheduler::Stop(detail::CoFrame& frame) {
    frame.stopped = true;
    if (!frame.running)
        Destroy(frame);
}

void CoroutineScheduler::StopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        std::shared_ptr<detail::CoFrame> f = _frames[i];
        if (f->isRoutine && f->owner == &owner && !f->finished)
            Stop(*f);
    }
}

void CoroutineScheduler::Compact() {
    // Only the outermost walk erases; an inner one would shift the indices that an outer loop
    // still uses.
    if (_walkDepth == 0)
        std::erase_if(_frames, [](const auto& f) { return !f->handle || f->finished; });
}

} // namespace engine
