#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Handle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Animator;

// The animators' clock and their pending ends. Once per frame (the Animations phase) the clock moves on by
// the scaled frame time and the plays that reach their end this frame end, in the order their animators
// woke. A play's time is read from the clock, so a frame costs the ends it has, not one step per animator.
// Most ends come due in the order they are scheduled (plays of one length started one after another): those
// wait in a queue, the others in a heap, so a frame's ends cost a step each rather than a heap's log.
class AnimatorSystem final : public IFrameSystem {
public:
    // The engine's animator system, added to the Animations phase on first use.
    static AnimatorSystem& Of(Engine& engine);

    // Scaled seconds the animators have run so far: a play started now is at time 0 until the next
    // Animations phase adds the frame.
    double Clock() const { return _clock; }
    // The place of a newly woken animator in the order of ends.
    std::uint64_t NextOrder() { return ++_lastOrder; }
    // Where an animator's last scheduled end waits (kept by the animator, read only by this system).
    static constexpr std::uint64_t kNoPlace = UINT64_MAX;
    // The end of the animator's current play at the clock `due`; it stands while the animator's play token
    // stays `token`. `place` is the animator's record of its last end: when that end still waits and the new
    // due time keeps the queue in order (a replay in the same frame), it is rewritten where it is instead of
    // a second entry being left to go stale.
    void ScheduleEnd(Animator& animator, double due, std::uint64_t order, std::uint64_t token,
                     std::uint64_t& place);
    // The animator's waiting end at `place` is dropped where it is (it will not reach the animator).
    void CancelEnd(const Animator& animator, std::uint64_t& place);
    void Run(Engine& engine) override;

    // Ends waiting (some may be stale or dropped), for tests.
    std::size_t PendingEnds() const { return _pending.size() + _inOrder.size() - _inOrderHead; }

private:
    struct PendingEnd {
        double due = 0;
        std::uint64_t order = 0;
        std::uint64_t token = 0;
        Handle<Animator> animator;
    };

    static bool LaterDue(const PendingEnd& a, const PendingEnd& b) { return a.due > b.due; }
    // Moves the earliest pending end due by the clock into _dueNow; false when none is due.
    bool TakeDue();
    // The queue entry at the place, when it still waits there for this animator; else null.
    PendingEnd* Waiting(const Animator& animator, std::uint64_t place);
    // Sorts _byOrder by order; equal orders keep their places' order.
    void SortByOrder();

    double _clock = 0;
    std::uint64_t _lastOrder = 0;
    std::vector<PendingEnd> _inOrder; // due times never decrease from _inOrderHead on
    std::size_t _inOrderHead = 0;     // the entries before it are taken
    std::uint64_t _inOrderBase = 0;   // entries ever dropped from the queue's front: a place is base + index
    std::vector<PendingEnd> _pending; // the rest: a heap, the earliest due on top
    std::vector<PendingEnd> _dueNow;  // this frame's, reused
    std::vector<std::pair<std::uint64_t, std::size_t>> _byOrder;      // (order, place in _dueNow), reused
    std::vector<std::pair<std::uint64_t, std::size_t>> _byOrderSpare; // SortByOrder's other half
};

} // namespace engine
