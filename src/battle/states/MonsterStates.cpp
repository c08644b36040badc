#include "battle/states/MonsterStates.h"

#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/timers/TimerTriggers.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace {

// A new attack clock for the monster's life: a full interval, then `action`. A monster without stats keeps
// none: the error is logged and the state stands all the same.
void NewClock(CombatMonster& monster, void (CombatMonster::*action)()) {
    try {
        if (!monster.CombatUnit)
            throw std::logic_error("the monster has no stats");
        monster.NewAttackClock(monster.CombatUnit->AttackSpeed.FinalAS(), action);
    } catch (const std::exception& error) {
        engine::Log::Info(error.what());
    }
}

void AdvanceClock(CombatMonster& monster) {
    if (monster.BulletSpawnerTimerTrigger)
        monster.BulletSpawnerTimerTrigger->RepeatUpdate();
}

} // namespace

void StateMonsterMove::StateUpdate() {
    _combatMonster.MarchStep();
}

StateMonsterAttack::StateMonsterAttack(CombatMonster& combatMonster) : _combatMonster(combatMonster) {
    Enter();
}

void StateMonsterAttack::Enter() {
    NewClock(_combatMonster, &CombatMonster::RadarAttackHero);
}

void StateMonsterAttack::StateUpdate() {
    AdvanceClock(_combatMonster);
}

StateMonsterAttackGreatWall::StateMonsterAttackGreatWall(CombatMonster& combatMonster)
    : _combatMonster(combatMonster) {
    Enter();
}

void StateMonsterAttackGreatWall::Enter() {
    NewClock(_combatMonster, &CombatMonster::RadarAttackGreatWall);
}

void StateMonsterAttackGreatWall::StateUpdate() {
    AdvanceClock(_combatMonster);
}

StateMonsterDiz::StateMonsterDiz(CombatMonster& combatMonster, float dizTime)
    : StateMonsterDiz(combatMonster, dizTime, Game::Config().DiznessLimitValue) {}

StateMonsterDiz::StateMonsterDiz(CombatMonster& combatMonster, float dizTime, int diznessLimitValue)
    : _combatMonster(combatMonster) {
    Enter(dizTime, diznessLimitValue);
}

void StateMonsterDiz::Enter(float dizTime) {
    Enter(dizTime, Game::Config().DiznessLimitValue);
}

void StateMonsterDiz::Enter(float dizTime, int diznessLimitValue) {
    _idleTime = std::min(dizTime, static_cast<float>(diznessLimitValue)) * 100;
}

void StateMonsterDiz::StateUpdate() {
    // The pause keeps the mode Playing at time scale 0: such frames leave the count as it is.
    if (!(timers_detail::ScaledFrameTime() > 0))
        return;
    if (_idleTime > 0) {
        _idleTime -= 1;
        return;
    }
    if (MonsterRadar* radar = _combatMonster.MonsterRadar.Get())
        radar->SetRadar();
}
