#pragma once

#include "battle/states/CombatUnitState.h"

#include <memory>

// One activity of a unit. Its constructor does all of its entry work; a replaced state is dropped with no
// exit work. StateUpdate runs once per Playing frame.
//
// A unit may own one object of a state and enter it again at every change (no heap per change): it makes it
// with the UnitState tag (no entry work) and calls the state's Enter, which does what the constructor does.
class IActivityState {
public:
    virtual ~IActivityState() = default;
    virtual CombatUnitState Type() const = 0;
    virtual void StateUpdate() = 0;
};

struct UnitState {};

class IActivityStateMachine {
public:
    virtual ~IActivityStateMachine() = default;
    virtual void SetState(std::unique_ptr<IActivityState> state) = 0;
};
