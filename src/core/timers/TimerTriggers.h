#pragma once

#include "engine/base/Lifetime.h"

#include <functional>
#include <utility>

// Small countdown objects owned by a unit, skill or spawner, advanced by the owner calling RepeatUpdate once
// per frame on the frame's scaled time. A callback may dispose, replace or destroy its own trigger.

namespace timers_detail {
float ScaledFrameTime();

// A trigger's callback. Call runs it moved out onto the caller's frame (a move, never a copy: a copy of a
// closure with captures is a heap block), so it may dispose or destroy its own trigger while it runs; it goes
// back afterwards, also when it throws, unless it was cleared or its trigger destroyed meanwhile. A call
// made while it runs finds nothing to call.
class Callback {
public:
    explicit Callback(std::function<void()> fn) : _fn(std::move(fn)) {}

    // Whether it was never set or was cleared (not while it runs).
    bool Empty() const { return !_fn && !_running; }
    void Clear() {
        _fn = nullptr;
        _running = false;
    }
    // True when the trigger (of `life`) still lives after the call.
    bool Call(const engine::Lifetime& life);

private:
    std::function<void()> _fn;
    bool _running = false;
};
} // namespace timers_detail

// Fires after `delay`, then every `interval`; a long frame fires it once (the overshoot is dropped).
class TimerTrigger {
public:
    TimerTrigger(float delay, float interval, std::function<void()> callback);
    virtual ~TimerTrigger();
    TimerTrigger(const TimerTrigger&) = delete;
    TimerTrigger& operator=(const TimerTrigger&) = delete;

    // Clears the callback: it never fires again.
    virtual void Dispose();
    virtual void RepeatUpdate();
    // The same with an explicit scaled step (RepeatUpdate passes the engine's); true when it was due (the
    // callback, if any, was called: it may have ended the trigger).
    bool RepeatUpdate(float dt);
    // Counts afresh: fires after `delay`, then every `interval`, with the same callback (a disposed trigger
    // stays silent). Safe inside its own firing: the firing touches nothing after its callback.
    void Restart(float delay, float interval);

    float Interval() const { return _interval; }
    float TimeLeft() const { return _timeLeft; }
    bool Disposed() const { return _callback.Empty(); }

private:
    timers_detail::Callback _callback;
    float _interval;
    float _timeLeft;
    // Ends when the trigger is disposed or destroyed, so a firing that destroyed it touches nothing after.
    engine::LifetimeSource _life;
};

// A TimerTrigger for an attack speed: interval 30 / speed (30 fires once a second), first firing one interval
// after creation.
class BulletSpawnerTimerTrigger final : public TimerTrigger {
public:
    BulletSpawnerTimerTrigger(float speed, std::function<void()> callback);
    using TimerTrigger::Restart;
    // As if made anew for `speed` (same callback).
    void Restart(float speed);
};

// Fires `times` times (first after delay, then every interval), then calls the finaliser right after the
// last firing and never fires again. Times of 0 or less fire once.
class InvokeTimerTrigger {
public:
    InvokeTimerTrigger(float delay, float interval, int times, std::function<void()> callback,
                       std::function<void()> onFinalize);
    ~InvokeTimerTrigger();
    InvokeTimerTrigger(const InvokeTimerTrigger&) = delete;
    InvokeTimerTrigger& operator=(const InvokeTimerTrigger&) = delete;

    void RepeatUpdate();
    void RepeatUpdate(float dt);

    int Times;
    int Invokes = 0;

private:
    void Fire();

    timers_detail::Callback _callback;
    timers_detail::Callback OnFinalize;
    std::unique_ptr<TimerTrigger> _timerTrigger;
    // Ends when the trigger is disposed or destroyed, so a firing that destroyed it touches nothing after.
    engine::LifetimeSource _life;
};

// Fires on every update once its time is up, until its owner disposes or replaces it.
class CountdownTimer {
public:
    CountdownTimer(float time, std::function<void()> callback);
    virtual ~CountdownTimer();
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    virtual void Dispose();
    virtual void RepeatUpdate();
    void RepeatUpdate(float dt);

    float TimeLeft() const { return _timeLeft; }

private:
    timers_detail::Callback _callback;
    float _timeLeft;
    // Ends when the trigger is disposed or destroyed, so a firing that destroyed it touches nothing after.
    engine::LifetimeSource _life;
};

// Fires on its first update, then every interval, `quantity` times in all. A quantity below 0 never reaches 0
// and fires without end, so the spawn data holds quantities of 0 or more.
class MonsterSpawenTimerTrigger {
public:
    MonsterSpawenTimerTrigger(float interval, int quantity, std::function<void()> callback);
    virtual ~MonsterSpawenTimerTrigger();
    MonsterSpawenTimerTrigger(const MonsterSpawenTimerTrigger&) = delete;
    MonsterSpawenTimerTrigger& operator=(const MonsterSpawenTimerTrigger&) = delete;

    virtual void Dispose();
    virtual void RepeatUpdate();
    void RepeatUpdate(float dt);

    int Quantity() const { return _quantity; }

private:
    float _interval;
    int _quantity;
    timers_detail::Callback _callback;
    float _timeLeft = 0;
    // Ends when the trigger is disposed or destroyed, so a firing that destroyed it touches nothing after.
    engine::LifetimeSource _life;
};
