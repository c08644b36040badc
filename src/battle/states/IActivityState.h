#pragma once

#include "battle/states/CombatUnitState.h"

#include <memory>

// One activity of a unit. Its constructor does all of its entry work; a replaced state is dropped with no
// exit work. StateUpdate runs once per Playing frame.
class IActivityState {
public:
    virtual ~IActivityState() = default;
    virtual CombatUnitState Type() const = 0;
    virtual void StateUpdate() = 0;
};

class IActivityStateMachine {
public:
    virtual ~IActivityStateMachine() = default;
    virtual void SetState(std::unique_ptr<IActivityState> state) = 0;
};
