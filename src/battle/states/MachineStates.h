#pragma once

#include "battle/states/IActivityState.h"

class CombatMachine;

// Idle: nothing; an existing attack clock stays and stands still (it resumes where it stood).
class StateMachineIdle final : public IActivityState {
public:
    explicit StateMachineIdle(CombatMachine& combatMachine) : _combatMachine(combatMachine) {}
    StateMachineIdle(CombatMachine& combatMachine, UnitState) : _combatMachine(combatMachine) {}
    void Enter() {}
    CombatUnitState Type() const override { return CombatUnitState::Idle; }
    void StateUpdate() override {}

private:
    [[maybe_unused]] CombatMachine& _combatMachine;
};

// Attack: makes the attack clock (action RadarAttack) only when the machine has none; advances it.
class StateMachineAttack final : public IActivityState {
public:
    explicit StateMachineAttack(CombatMachine& combatMachine);
    StateMachineAttack(CombatMachine& combatMachine, UnitState) : _combatMachine(combatMachine) {}
    void Enter();
    CombatUnitState Type() const override { return CombatUnitState::Attack; }
    void StateUpdate() override;

private:
    CombatMachine& _combatMachine;
};
