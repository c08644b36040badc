/*
 * Plays named states without per-frame work: a play is stored as a base time and the system clock
 * at which it held, and the current time is computed from these on demand. When a play starts or
 * its speed changes, its end is scheduled with the AnimatorSystem, which later calls EndPlay. Each
 * timing change moves a token on, so an end scheduled earlier no longer matches and is ignored.
 * EndPlay raises OnStateEnd first and then sends the state's end event to the receivers on the
 * object.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorStates.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace engine {
namespace {
// Frame steps are float32 sums: a state ends on the frame whose time comes within this of its duration,
// so 0.8 s ends on frame 48 at 60 Hz whatever the rounding.
constexpr double kEndTolerance = 1e-6;
} // namespace

static_assert(AnimatorSystem::kNoPlace == std::numeric_limits<std::uint64_t>::max());

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorStates> states) : _states(std::move(states)) {}

Animator::Animator(const Animator& other) : Component(other), _states(other._states), _speed(other._speed) {}

Animator::~Animator() = default;

void Animator::Awake() {
    // The order number is taken once, at waking, and goes with every end this animator schedules.
    _system = &AnimatorSystem::Of(GetEngine());
    _order = _system->NextOrder();
}

void Animator::OnEnable() {
    _running = _system != nullptr;
    if (_states)
        Restart(_states->DefaultIndex());
}

void Animator::OnDisable() {
    // Must come before _running is cleared: TimeNow follows the clock only while running, so the
    // time since the last base would be lost.
    Rebase(); // held where it is
    _running = false;
    if (_system)
        _system->CancelEnd(*this, _endPlace);
}

void Animator::SetStates(std::shared_ptr<const AnimatorStates> states) {
    // Only the first set replaced during an end is kept, since that is the one the end's names
    // point into; later replacements in the same end are released as usual.
    if (_ending && !_replacedInEnd)
        _replacedInEnd = std::move(_states);
    _states = std::move(states);
    _current = -1;
    _baseTime = 0;
    _ended = false;
    ++_token;
    if (_states && _running)
        Restart(_states->DefaultIndex());
    else if (_system)
        _system->CancelEnd(*this, _endPlace);
}

void Animator::Restart(int index) {
    // Also reached by Play on an inactive animator: the state is then selected at time 0, but no
    // end is scheduled.
    _current = index;
    _baseTime = 0;
    _baseClock = _system ? _system->Clock() : 0;
    _ended = false;
    ++_playCount;
    ++_token;
    ScheduleEnd();
}

double Animator::TimeNow() const {
    const AnimationState* state = CurrentState();
    if (!state)
        return _baseTime;
    if (_ended)
        return state->duration;
    if (!_running || !_system)
        return _baseTime;
    // With base time 0.3, speed 2 and 0.5 s on the clock since the base, the time is 1.3. For a
    // duration of 1 a looping state wraps to 0.3 and the other kind holds at 1.
    const double time = _baseTime + (_system->Clock() - _baseClock) * _speed;
    if (!state->loop)
        return std::min(time, static_cast<double>(state->duration));
    // fmod by zero would give NaN, so a loop without length stays at 0.
    return state->duration > 0 ? std::fmod(time, static_cast<double>(state->duration)) : 0.0;
}

void Animator::Rebase() {
    _baseTime = TimeNow();
    _baseClock = _system ? _system->Clock() : 0;
    ++_token;
}

void Animator::ScheduleEnd() {
    const AnimationState* state = CurrentState();
    // A speed of 0 never reaches the end, and refusing it here also keeps the division below
    // valid.
    if (!_running || !_system || _ended || !state || state->loop || !(_speed > 0)) {
        if (_system)
            _system->CancelEnd(*this, _endPlace); // an end scheduled before is stale now
        return;
    }
    // The clock at which the time comes within the tolerance of the duration.
    const double due =
        _baseClock + (static_cast<double>(state->duration) - kEndTolerance - _baseTime) / _speed;
    // For duration 0.8 from time 0 at clock 10 with speed 2, due is 10.3999995. The current token
    // goes along, so EndPlay can tell whether the play is still the same.
    _system->ScheduleEnd(*this, due, _order, _token, _endPlace);
}

void Animator::Play(std::string_view state) {
    if (!_states) {
        if (!_warnedNoStates)
            Log::Warning("Animator on '" + Owner().Name() + "' has no states; Play('" + std::string(state) +
                         "') ignored");
        _warnedNoStates = true;
        return;
    }
    int index = _states->Find(state);
    if (index < 0) {
        if (_states->FirstReport("state", state))
            Log::Warning(_states->TemplateName() + ": animator has no state '" + std::string(state) + "'");
        return;
    }
    // The state's play that has just begun (time 0 at this clock, not ended: a shown figure's activation
    // restarted the state its show now plays) would restart into the very same play: only the count moves.
    if (index == _current && !_ended && _baseTime == 0 && _baseClock == (_system ? _system->Clock() : 0)) {
        ++_playCount;
        return;
    }
    Restart(index);
}

void Animator::SetSpeed(float speed) {
    const float now = (std::isfinite(speed) && speed > 0) ? speed : 0.0f;
    if (now == _speed)
        return;
    // The time so far must be fixed at the old speed first; otherwise the new speed would apply
    // back to the last base and the time would jump.
    Rebase();
    _speed = now;
    ScheduleEnd();
}

const AnimationState* Animator::CurrentState() const {
    if (!_states || _current < 0)
        return nullptr;
    return &_states->States()[static_cast<std::size_t>(_current)];
}

std::string_view Animator::CurrentStateName() const {
    const AnimationState* s = CurrentState();
    return s ? std::string_view(s->name) : std::string_view();
}

void Animator::PrefetchEnd() const {
    Owner().PrefetchActivation();
    // Zero until an end event has scanned the components, so the first end has no receiver to
    // prefetch.
    const auto receiver = reinterpret_cast<std::uintptr_t>(_nearReceivers[0]);
    if (receiver != 0) {
        __builtin_prefetch(reinterpret_cast<const void*>(receiver));
        __builtin_prefetch(reinterpret_cast<const void*>(receiver + 64));
    }
}

void Animator::PrefetchEndReceivers() const {
    const std::size_t near = std::min<std::size_t>(_receiverCount, kNearReceivers);
    for (std::size_t i = 0; i < near; ++i)
        _nearReceivers[i]->PrefetchEndEvent();
}

void Animator::EndPlay(std::uint64_t token) {
    const AnimationState* state = CurrentState();
    // Drops an end whose play was restarted, rebased, stopped or already ended since it was
    // scheduled.
    if (token != _token || !_running || _ended || !state || state->loop)
        return;
    // Set before the handlers run, so they see the time held at the duration, and a Play of the
    // same state from a handler restarts it instead of only counting.
    _ended = true;
    // A handler may replace the states or play another one: states replaced meanwhile are kept until the end
    // is over (the names below point into them).
    struct EndScope {
        Animator& animator;
        explicit EndScope(Animator& a) : animator(a) { animator._ending = true; }
        ~EndScope() {
            animator._ending = false;
            animator._replacedInEnd.reset();
        }
        EndScope(const EndScope&) = delete;
        EndScope& operator=(const EndScope&) = delete;
    } scope(*this);
    const std::string_view name = state->name;
    const std::string_view method = state->endEvent;
    try {
        OnStateEnd.Raise(name);
    } catch (...) {
        Log::Exception("OnStateEnd('" + std::string(name) + "') of engine::Animator on '" + Owner().Name() +
                           "'",
                       std::current_exception());
    }
    // Sent even when an OnStateEnd handler threw or started another play: the event belongs to the
    // state that ended.
    if (!method.empty())
        SendEndEvent(name, method);
}

void Animator::SendEndEvent(std::string_view stateName, std::string_view method) {
    // The receivers among the components the object has now; those a handler adds are not called this time.
    const auto& components = Owner().Components();
    // Continues where the last scan stopped, so only components added since are examined.
    for (; _scannedComponents < components.size(); ++_scannedComponents) {
        auto* receiver = ComponentCast<IAnimationEventReceiver>(components[_scannedComponents].get());
        if (!receiver)
            continue;
        if (_receiverCount < kNearReceivers)
            _nearReceivers[_receiverCount] = receiver;
        else
            _moreReceivers.push_back(receiver);
        ++_receiverCount;
    }
    // Fixed before the calls, so a nested scan that finds more receivers does not lengthen this
    // loop.
    const std::size_t count = _receiverCount;
    bool handled = false;
    for (std::size_t i = 0; i < count; ++i) {
        IAnimationEventReceiver* receiver = Receiver(i);
        try {
            // The call stands left of the ||, so a receiver is still called after an earlier one
            // has handled the event.
            handled = receiver->OnAnimationEvent(method) || handled;
        } catch (...) {
            // A receiver that threw did take the event, so the warning about a missing receiver
            // stays out.
            handled = true;
            const auto* component = dynamic_cast<const Component*>(receiver);
            Log::Exception("Animation event " + std::string(method) + " of " +
                               (component ? component->TypeName() : std::string("a receiver")) + " on '" +
                               Owner().Name() + "'",
                           std::current_exception());
        }
    }
    // FirstReport limits the warning to one per event name. The states are tested again because a
    // handler may have set them to null.
    if (!handled && _states && _states->FirstReport("event", method))
        Log::Warning(_states->TemplateName() + ": no component on '" + Owner().Name() +
                     "' takes the end event " + std::string(method) + " of state '" + std::string(stateName) +
                     "'");
}

} // namespace engine
