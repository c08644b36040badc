/*
 * Ties a hero's attack clock to its activity: Idle drops the clock, Attack makes and advances it.
 */
#include "battle/states/HeroStates.h"

#include "battle/hero/CombatHero.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"

StateHeroIdle::StateHeroIdle(CombatHero& combatHero) : _combatHero(combatHero) {
    Enter();
}

void StateHeroIdle::Enter() {
    _combatHero.DropBulletSpawnerTimerTrigger();
}

StateHeroAttack::StateHeroAttack(CombatHero& combatHero) : _combatHero(combatHero) {
    Enter();
}

void StateHeroAttack::Enter() {
    CombatHero& combatHero = _combatHero;
    // FinalAS is read only when a clock is made, so entering Attack again with one keeps its old
    // interval.
    if (combatHero.BulletSpawnerTimerTrigger() || !combatHero.CombatUnit)
        return;
    combatHero.NewBulletSpawnerTimerTrigger(combatHero.CombatUnit->AttackSpeed.FinalAS());
}

void StateHeroAttack::StateUpdate() {
    if (::BulletSpawnerTimerTrigger* clock = _combatHero.BulletSpawnerTimerTrigger())
        clock->RepeatUpdate();
}
