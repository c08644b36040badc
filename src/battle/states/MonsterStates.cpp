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

// A new attack clock for the monster's life, replacing the old one. A monster without stats keeps none: the
// error is logged and the state stands all the same.
void NewClock(CombatMonster& monster, void (CombatMonster::*action)()) {
    try {
        if (!monster.CombatUnit)
            throw std::logic_error("the monster has no stats");
        engine::LifeHandle<CombatMonster> self(monster);
        monster.BulletSpawnerTimerTrigger = std::make_unique<BulletSpawnerTimerTrigger>(
            monster.CombatUnit->AttackSpeed.FinalAS(), [self, action] {
                if (CombatMonster* m = self.Get())
                    (m->*action)();
            });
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
    NewClock(combatMonster, &CombatMonster::RadarAttackHero);
}

void StateMonsterAttack::StateUpdate() {
    AdvanceClock(_combatMonster);
}

StateMonsterAttackGreatWall::StateMonsterAttackGreatWall(CombatMonster& combatMonster)
    : _combatMonster(combatMonster) {
    NewClock(combatMonster, &CombatMonster::RadarAttackGreatWall);
}

void StateMonsterAttackGreatWall::StateUpdate() {
    AdvanceClock(_combatMonster);
}

StateMonsterDiz::StateMonsterDiz(CombatMonster& combatMonster, float dizTime)
    : StateMonsterDiz(combatMonster, dizTime, Game::Config().DiznessLimitValue) {}

StateMonsterDiz::StateMonsterDiz(CombatMonster& combatMonster, float dizTime, int diznessLimitValue)
    : _combatMonster(combatMonster),
      _idleTime(std::min(dizTime, static_cast<float>(diznessLimitValue)) * 100) {}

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
