#include "battle/hero/HeroSkillHandler.h"

#include "battle/hero/CombatHero.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "core/data/DesignRecords.h"
#include "core/timers/TimerTriggers.h"

HeroSkillHandler::HeroSkillHandler() = default;
HeroSkillHandler::HeroSkillHandler(const HeroSkillHandler& other)
    : engine::Component(other), HeroBulletSpawner(other.HeroBulletSpawner) {}
HeroSkillHandler::~HeroSkillHandler() = default;

void HeroSkillHandler::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
}
void HeroSkillHandler::SkillAttack() {}
void HeroSkillHandler::PlayingUpdate() {
    if (InvokeTimerTrigger)
        InvokeTimerTrigger->RepeatUpdate();
}
