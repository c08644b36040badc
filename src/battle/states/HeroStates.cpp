#include "battle/states/HeroStates.h"

#include "battle/hero/CombatHero.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"

StateHeroIdle::StateHeroIdle(CombatHero& combatHero) : _combatHero(combatHero) {
    Enter();
}

void StateHeroIdle::Enter() {
    _combatHero.SetBulletSpawnerTimerTrigger(nullptr);
}

StateHeroAttack::StateHeroAttack(CombatHero& combatHero) : _combatHero(combatHero) {
    Enter();
}

void StateHeroAttack::Enter() {
    CombatHero& combatHero = _combatHero;
    if (combatHero.BulletSpawnerTimerTrigger() || !combatHero.CombatUnit)
        return;
    engine::Handle<CombatHero> self(combatHero);
    combatHero.SetBulletSpawnerTimerTrigger(
        std::make_unique<BulletSpawnerTimerTrigger>(combatHero.CombatUnit->AttackSpeed.FinalAS(), [self] {
            if (CombatHero* hero = self.Get())
                hero->RadarAttack();
        }));
}

void StateHeroAttack::StateUpdate() {
    if (::BulletSpawnerTimerTrigger* clock = _combatHero.BulletSpawnerTimerTrigger())
        clock->RepeatUpdate();
}
