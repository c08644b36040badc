#pragma once

#include "battle/states/IActivityState.h"

class CombatMonster;

// The monster's four states. Each keeps its monster, which owns the state machine that owns the state.

// Marching or walking: one mover step per Playing frame.
class StateMonsterMove final : public IActivityState {
public:
    explicit StateMonsterMove(CombatMonster& combatMonster) : _combatMonster(combatMonster) {}
    StateMonsterMove(CombatMonster& combatMonster, UnitState) : _combatMonster(combatMonster) {}
    void Enter() {}
    CombatUnitState Type() const override { return CombatUnitState::Move; }
    void StateUpdate() override;

private:
    CombatMonster& _combatMonster;
};

// Attacking the earliest listed hero or machine: always a new clock (a full interval), action
// RadarAttackHero.
class StateMonsterAttack final : public IActivityState {
public:
    explicit StateMonsterAttack(CombatMonster& combatMonster);
    StateMonsterAttack(CombatMonster& combatMonster, UnitState) : _combatMonster(combatMonster) {}
    void Enter();
    CombatUnitState Type() const override { return CombatUnitState::Attack; }
    void StateUpdate() override;

private:
    CombatMonster& _combatMonster;
};

// Attacking the wall until death or the battle's clean-up: a new clock, action RadarAttackGreatWall.
class StateMonsterAttackGreatWall final : public IActivityState {
public:
    explicit StateMonsterAttackGreatWall(CombatMonster& combatMonster);
    StateMonsterAttackGreatWall(CombatMonster& combatMonster, UnitState) : _combatMonster(combatMonster) {}
    void Enter();
    CombatUnitState Type() const override { return CombatUnitState::AttackGreatWall; }
    void StateUpdate() override;

private:
    CombatMonster& _combatMonster;
};

// Stunned for min(dizTime, Config.DiznessLimitValue) x 100 Playing frames; frames at time scale 0 (the pause)
// do not count. The first counted frame that finds no frames left asks the radar for the next state.
class StateMonsterDiz final : public IActivityState {
public:
    // Reads the cap from Config.
    StateMonsterDiz(CombatMonster& combatMonster, float dizTime);
    StateMonsterDiz(CombatMonster& combatMonster, float dizTime, int diznessLimitValue);
    StateMonsterDiz(CombatMonster& combatMonster, UnitState) : _combatMonster(combatMonster) {}
    void Enter(float dizTime); // reads the cap from Config
    void Enter(float dizTime, int diznessLimitValue);
    CombatUnitState Type() const override { return CombatUnitState::Dizziness; }
    void StateUpdate() override;
    float IdleTime() const { return _idleTime; }

private:
    CombatMonster& _combatMonster;
    float _idleTime = 0; // stun frames left
};
