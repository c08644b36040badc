/*
 * Counts frame time down and fires callbacks. RepeatUpdate without an argument passes the engine's
 * scaled frame time to the overload taking a step, which lowers the time left and, when due,
 * reaches Callback::Call through Invoke. Since a callback may destroy its own trigger, the
 * destructors end the life that Call tests, and trigger state changes either before the call or
 * after that test.
 */
#include "core/timers/TimerTriggers.h"

#include "engine/base/Engine.h"

#include <utility>

namespace timers_detail {

float ScaledFrameTime() {
    return engine::Engine::Current().GetTime().DeltaTime();
}

bool Callback::Call(const engine::Lifetime& life) {
    if (!_fn)
        return true;
    // Puts the callback back on the way out, a throw included, while its trigger lives and nobody cleared it.
    struct Return {
        Callback& slot;
        std::function<void()> running;
        const engine::Lifetime& life;
        // The life is tested first, as slot is gone once its trigger is destroyed. Clear during
        // the run resets _running, so the old function is dropped here.
        ~Return() {
            if (life.Alive() && slot._running) {
                slot._fn = std::move(running);
                slot._running = false;
            }
        }
    } call{*this, std::move(_fn), life};
    _running = true;
    call.running();
    return life.Alive();
}

// Calls the callback in its slot's way (see Callback); true when the trigger still lives.
bool Invoke(Callback& callback, const engine::Lifetime& life) {
    return callback.Call(life);
}

} // namespace timers_detail

using timers_detail::Invoke;

// ---- TimerTrigger ----

TimerTrigger::TimerTrigger(float delay, float interval, std::function<void()> callback)
    : _callback(std::move(callback)), _interval(interval), _timeLeft(delay) {}

TimerTrigger::~TimerTrigger() {
    _life.End();
}

void TimerTrigger::Dispose() {
    _callback.Clear();
}

void TimerTrigger::RepeatUpdate() {
    RepeatUpdate(timers_detail::ScaledFrameTime());
}

bool TimerTrigger::RepeatUpdate(float dt) {
    _timeLeft -= dt;
    if (_timeLeft > 0)
        return false;
    // Reloaded before the call, so a Restart made by the callback keeps its own times. With
    // interval 1 and 0.2 left, a step of 0.5 leaves 1, not 0.7.
    _timeLeft = _interval;
    Invoke(_callback, _life.Token());
    return true;
}

void TimerTrigger::Restart(float delay, float interval) {
    _interval = interval;
    _timeLeft = delay;
}

// A speed of 60 gives 30 / 60 = 0.5 seconds for both delay and interval.
BulletSpawnerTimerTrigger::BulletSpawnerTimerTrigger(float speed, std::function<void()> callback)
    : TimerTrigger(30 / speed, 30 / speed, std::move(callback)) {}

void BulletSpawnerTimerTrigger::Restart(float speed) {
    Restart(30 / speed, 30 / speed);
}

// ---- InvokeTimerTrigger ----

InvokeTimerTrigger::InvokeTimerTrigger(float delay, float interval, int times, std::function<void()> callback,
                                       std::function<void()> onFinalize)
    : Times(times), _callback(std::move(callback)), OnFinalize(std::move(onFinalize)),
      _timerTrigger(std::make_unique<TimerTrigger>(delay, interval, [this] { Fire(); })) {}

InvokeTimerTrigger::~InvokeTimerTrigger() {
    _life.End();
}

void InvokeTimerTrigger::RepeatUpdate() {
    RepeatUpdate(timers_detail::ScaledFrameTime());
}

void InvokeTimerTrigger::RepeatUpdate(float dt) {
    _timerTrigger->RepeatUpdate(dt);
}

// Runs as the inner trigger's callback. The count rises after the callback, so one that throws is
// not counted; with Times 3 the third counted firing finalises.
void InvokeTimerTrigger::Fire() {
    if (!Invoke(_callback, _life.Token()))
        return;
    ++Invokes;
    if (Invokes < Times)
        return;
    _callback.Clear();
    // Clears the slot this call came from, so Fire is not put back; done before OnFinalize, which
    // may destroy this trigger.
    _timerTrigger->Dispose();
    Invoke(OnFinalize, _life.Token());
}

// ---- CountdownTimer ----

CountdownTimer::CountdownTimer(float time, std::function<void()> callback)
    : _callback(std::move(callback)), _timeLeft(time) {}

CountdownTimer::~CountdownTimer() {
    _life.End();
}

void CountdownTimer::Dispose() {
    _callback.Clear();
}

void CountdownTimer::RepeatUpdate() {
    RepeatUpdate(timers_detail::ScaledFrameTime());
}

void CountdownTimer::RepeatUpdate(float dt) {
    // Never reloaded, so once at or below zero each further update fires again.
    _timeLeft -= dt;
    if (_timeLeft <= 0)
        Invoke(_callback, _life.Token());
}

// ---- MonsterSpawenTimerTrigger ----

MonsterSpawenTimerTrigger::MonsterSpawenTimerTrigger(float interval, int quantity,
                                                     std::function<void()> callback)
    : _interval(interval), _quantity(quantity), _callback(std::move(callback)) {}

MonsterSpawenTimerTrigger::~MonsterSpawenTimerTrigger() {
    _life.End();
}

void MonsterSpawenTimerTrigger::Dispose() {
    _callback.Clear();
}

void MonsterSpawenTimerTrigger::RepeatUpdate() {
    RepeatUpdate(timers_detail::ScaledFrameTime());
}

void MonsterSpawenTimerTrigger::RepeatUpdate(float dt) {
    if (_quantity == 0)
        return;
    _timeLeft -= dt;
    if (_timeLeft > 0)
        return;
    // Time and count are settled before the call, so the callback already sees Quantity without
    // this firing.
    _timeLeft = _interval;
    --_quantity;
    Invoke(_callback, _life.Token());
}
