#pragma once

#include "battle/states/IActivityState.h"

#include <memory>

// Holds a unit's current state (none at first). A state the machine owns that is replaced inside its own
// StateUpdate (a stun ending in a new choice, an attack that empties the target list), or whose machine is
// dropped meanwhile, stays alive until that call returns; any other replaced state it owns goes at once. A
// state of the unit's own (entered again and again, no heap per change) is only pointed at: the unit outlives
// its machine.
class ActivityStateMachine final : public IActivityStateMachine {
public:
    ActivityStateMachine() = default;
    ~ActivityStateMachine() override;
    ActivityStateMachine(const ActivityStateMachine&) = delete;
    ActivityStateMachine& operator=(const ActivityStateMachine&) = delete;

    void SetState(std::unique_ptr<IActivityState> state) override;
    // A state of the unit's own, alive for as long as this machine.
    void SetState(IActivityState& unitState);
    // Runs the current state's StateUpdate when there is one.
    void StateUpdate();
    IActivityState* State() const { return _state; }

private:
    // Frees the state, or keeps it for the end of its own running StateUpdate.
    void Drop(std::unique_ptr<IActivityState> state) const;

    IActivityState* _state = nullptr;
    std::unique_ptr<IActivityState> _owned; // the current state when the machine owns it
};
