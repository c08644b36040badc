#include "battle/states/ActivityStateMachine.h"

#include <utility>
#include <vector>

namespace {

// The state updates running on this thread, innermost last. A running state that is replaced, or whose
// machine goes, waits in its entry until its update returns (no shared ownership, no heap per change).
struct Running {
    const ActivityStateMachine* machine;
    const IActivityState* state;
    std::unique_ptr<IActivityState> kept;
};
thread_local std::vector<Running> t_running;

} // namespace

ActivityStateMachine::~ActivityStateMachine() {
    Drop(std::move(_state));
}

void ActivityStateMachine::Drop(std::unique_ptr<IActivityState> state) const {
    if (!state)
        return;
    for (auto it = t_running.rbegin(); it != t_running.rend(); ++it) {
        if (it->machine == this && it->state == state.get()) {
            it->kept = std::move(state);
            return;
        }
    }
}

void ActivityStateMachine::SetState(std::unique_ptr<IActivityState> state) {
    // The new state is in place before the old one goes.
    Drop(std::exchange(_state, std::move(state)));
}

void ActivityStateMachine::StateUpdate() {
    IActivityState* state = _state.get();
    if (!state)
        return;
    // Nothing of this machine is touched after the call, which may also have dropped the machine itself.
    t_running.push_back(Running{this, state, nullptr});
    struct Finish {
        ~Finish() {
            // A kept state goes once the list is whole again (its destructor may run other updates).
            const std::unique_ptr<IActivityState> kept = std::move(t_running.back().kept);
            t_running.pop_back();
        }
    } finish;
    state->StateUpdate();
}
