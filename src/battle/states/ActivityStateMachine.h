#pragma once

#include "battle/states/IActivityState.h"

#include <memory>

// Holds a unit's current state (none at first). A state replaced inside its own StateUpdate (a stun ending in
// a new choice, an attack that empties the target list), or whose machine is dropped meanwhile, stays alive
// until that call returns; any other replaced state goes at once.
class ActivityStateMachine final : public IActivityStateMachine {
public:
    ActivityStateMachine() = default;
    ~ActivityStateMachine() override;
    ActivityStateMachine(const ActivityStateMachine&) = delete;
    ActivityStateMachine& operator=(const ActivityStateMachine&) = delete;

    void SetState(std::unique_ptr<IActivityState> state) override;
    // Runs the current state's StateUpdate when there is one.
    void StateUpdate();
    IActivityState* State() const { return _state.get(); }

private:
    // Frees the state, or keeps it for the end of its own running StateUpdate.
    void Drop(std::unique_ptr<IActivityState> state) const;

    std::unique_ptr<IActivityState> _state;
};
