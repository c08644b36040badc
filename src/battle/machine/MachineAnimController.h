#pragma once

#include "battle/states/CombatUnitState.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Animator;
}

// Plays "Machine_Attack" for Attack and "Machine_Idle" for Idle.
class MachineAnimController final : public engine::Component {
public:
    // Fetches the animator of this object.
    void Init();
    void UpdateAnim(CombatUnitState state);

    std::string TypeName() const override { return "MachineAnimController"; }
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MachineAnimController>();
    }

private:
    engine::Handle<engine::Animator> _animator;
};
