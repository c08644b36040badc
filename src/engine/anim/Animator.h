#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorStates;
class AnimatorSystem;
class IAnimationEventReceiver;
struct AnimationState;

// Plays named states of its template on scaled time: the time moves on in each frame's Animations phase by
// DeltaTime x Speed in every game mode (time scale 0 freezes it). Inactive or disabled animators hold their
// time; on (re-)activation they restart in their default state. A state that does not loop ends once per
// play, in the Animations phase of the frame its time reaches the duration: OnStateEnd(name) is raised, then
// the state's end event is sent to the object's IAnimationEventReceiver components. Handlers may destroy or
// deactivate the object. A Play made during a frame's updates already advances in that frame's Animations
// phase; one made by an end handler starts in the next frame. The time is read from the AnimatorSystem's
// clock, so an animator costs nothing in a frame where no play of it ends.
class Animator final : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorStates> states);
    // A copy has the same states and speed, no subscribers and no play in progress.
    Animator(const Animator& other);
    ~Animator() override;

    // Replaces the states; an active animator restarts in the new default state.
    void SetStates(std::shared_ptr<const AnimatorStates> states);
    const std::shared_ptr<const AnimatorStates>& States() const { return _states; }

    // Switches to the state at time 0, also when it is the current one. An unknown name changes nothing
    // and logs one warning per template and name.
    void Play(std::string_view state);

    float Speed() const { return _speed; }
    // Negative or non-finite speeds count as 0.
    void SetSpeed(float speed);

    // The current state (null before the first activation or without states).
    const AnimationState* CurrentState() const;
    std::string_view CurrentStateName() const;
    // Scaled seconds into the current state (held at the duration once a non-looping state has ended).
    double StateTime() const { return TimeNow(); }
    // The number of Play calls and restarts so far (a new play starts each time).
    std::uint64_t PlayCount() const { return _playCount; }

    Event<std::string_view> OnStateEnd;

    // The end of the play that `token` names, if it is still the play: called by the AnimatorSystem.
    void EndPlay(std::uint64_t token);
    // Asks the memory for the lines an end reads of the animator at `animator` (an address only: it is not
    // read, and may be gone by then).
    static void PrefetchLines(const void* animator) {
        const auto at = reinterpret_cast<std::uintptr_t>(animator);
        __builtin_prefetch(reinterpret_cast<const void*>(at));
        __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
        __builtin_prefetch(reinterpret_cast<const void*>(at + 128));
    }
    // Asks for what an end reads besides the animator (its object's activation, its first receiver's lines),
    // ahead of the end.
    void PrefetchEnd() const;
    // Lets the receivers found so far ask for what their end events read (after PrefetchEnd, ahead of the
    // end).
    void PrefetchEndReceivers() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "engine::Animator"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Restart(int index);
    // The state time now, from the clock while running.
    double TimeNow() const;
    // The time so far becomes the base, measured from the clock now; pending ends go stale.
    void Rebase();
    // The pending end of a running play of a state that does not loop.
    void ScheduleEnd();
    void SendEndEvent(std::string_view stateName, std::string_view method);

    IAnimationEventReceiver* Receiver(std::size_t i) const {
        return i < kNearReceivers ? _nearReceivers[i] : _moreReceivers[i - kNearReceivers];
    }

    // What a show, a hide, a replay and an end read comes first (after OnStateEnd, right after the Component
    // part), so those read the animator's first three lines and nothing further.
    // The engine's animator system, from Awake on (an engine's systems outlive its scenes' components).
    AnimatorSystem* _system = nullptr;
    std::shared_ptr<const AnimatorStates> _states;
    std::uint64_t _order = 0; // the place among the animators' ends of one frame (the wake order)
    std::uint64_t _token = 0; // moves on with every change of the play's timing
    // Where the system keeps this animator's last scheduled end (the system's record; none at first).
    std::uint64_t _endPlace = std::numeric_limits<std::uint64_t>::max();
    double _baseTime = 0; // the state time at _baseClock
    double _baseClock = 0;
    int _current = -1;
    float _speed = 1;
    std::uint64_t _playCount = 0;
    // The end-event receivers among the object's first _scannedComponents components, in component order:
    // the first ones inside the animator (an end reads no other list), the rest after them. An object's
    // components are only ever appended and live as long as the object, so a scan is never stale and each
    // component is looked at once; a copy scans its own object.
    static constexpr std::size_t kNearReceivers = 2;
    std::array<IAnimationEventReceiver*, kNearReceivers> _nearReceivers{};
    std::uint32_t _receiverCount = 0;
    std::uint32_t _scannedComponents = 0;
    bool _ended = false;
    bool _running = false; // woken, active and enabled: the time follows the clock
    // While an end's handlers run: states replaced meanwhile are kept in _replacedInEnd until the end is over
    // (the end's names point into them), so the end holds no copy of the states.
    bool _ending = false;
    bool _warnedNoStates = false;
    std::shared_ptr<const AnimatorStates> _replacedInEnd;
    std::vector<IAnimationEventReceiver*> _moreReceivers;
};

} // namespace engine
