#include "battle/states/ActivityStateMachine.h"

#include <utility>

namespace {

// The state updates running on this thread, innermost first: each entry lives on its update's stack. A
// running state that is replaced, or whose machine goes, waits in its entry until its update returns (no
// shared ownership, no heap per change, nothing grown per update).
struct Running {
    const ActivityStateMachine* machine;
    const IActivityState* state;
    Running* outer;
    std::unique_ptr<IActivityState> kept;
};
thread_local Running* t_innermost = nullptr;

} // namespace

ActivityStateMachine::~ActivityStateMachine() {
    Drop(std::move(_owned));
}

void ActivityStateMachine::Drop(std::unique_ptr<IActivityState> state) const {
    if (!state)
        return;
    for (Running* running = t_innermost; running; running = running->outer) {
        if (running->machine == this && running->state == state.get()) {
            running->kept = std::move(state);
            return;
        }
    }
}

void ActivityStateMachine::SetState(std::unique_ptr<IActivityState> state) {
    // The new state is in place before the old one goes.
    _state = state.get();
    Drop(std::exchange(_owned, std::move(state)));
}

void ActivityStateMachine::SetState(IActivityState& unitState) {
    _state = &unitState;
    Drop(std::exchange(_owned, nullptr));
}

void ActivityStateMachine::StateUpdate() {
    IActivityState* state = _state;
    if (!state)
        return;
    if (!_owned) {
        // The unit's own state outlives this machine and is never dropped: nothing to keep for it.
        state->StateUpdate();
        return;
    }
    // Nothing of this machine is touched after the call, which may also have dropped the machine itself.
    struct Entry {
        Running running;
        explicit Entry(Running r) : running(std::move(r)) { t_innermost = &running; }
        ~Entry() {
            // A kept state goes once the list is whole again (its destructor may run other updates).
            t_innermost = running.outer;
            const std::unique_ptr<IActivityState> kept = std::move(running.kept);
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    } entry(Running{this, state, t_innermost, nullptr});
    state->StateUpdate();
}
