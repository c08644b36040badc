#pragma once

#include "battle/states/IActivityState.h"

class CombatHero;

// Idle: drops the hero's attack clock, so the next attack comes a full interval after the next target.
class StateHeroIdle final : public IActivityState {
public:
    explicit StateHeroIdle(CombatHero& combatHero);
    StateHeroIdle(CombatHero& combatHero, UnitState) : _combatHero(combatHero) {}
    void Enter();
    CombatUnitState Type() const override { return CombatUnitState::Idle; }
    void StateUpdate() override {}

private:
    CombatHero& _combatHero;
};

// Attack: makes the attack clock (action RadarAttack) only when the hero has none, so a hero attacking again
// keeps its countdown; advances it.
class StateHeroAttack final : public IActivityState {
public:
    explicit StateHeroAttack(CombatHero& combatHero);
    StateHeroAttack(CombatHero& combatHero, UnitState) : _combatHero(combatHero) {}
    void Enter();
    CombatUnitState Type() const override { return CombatUnitState::Attack; }
    void StateUpdate() override;

private:
    CombatHero& _combatHero;
};
