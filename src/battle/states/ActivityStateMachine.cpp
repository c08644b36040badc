#include "battle/states/ActivityStateMachine.h"

void ActivityStateMachine::SetState(std::unique_ptr<IActivityState> state) {
    _state = std::move(state);
}

void ActivityStateMachine::StateUpdate() {
    // The local copy keeps the running state alive through its own replacement; nothing of this machine is
    // touched after the call, which may also have dropped the machine itself.
    const std::shared_ptr<IActivityState> running = _state;
    if (running)
        running->StateUpdate();
}
