#include "battle/hero/CombatHero.h"

#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"

CombatHero::CombatHero() = default;
CombatHero::CombatHero(const CombatHero& other)
    : IGameModeComponent(other), HeroSprite(other.HeroSprite), HeroAnimController(other.HeroAnimController),
      HeroRadar(other.HeroRadar), SelfCollider(other.SelfCollider),
      HeroCooldownHandler(other.HeroCooldownHandler), HeroSkillHandler(other.HeroSkillHandler),
      HeroBulletSpawner(other.HeroBulletSpawner), ToBeMonsterTargetUnit(other.ToBeMonsterTargetUnit),
      DragableUnit(other.DragableUnit), HealthBarController(other.HealthBarController),
      FigureController(other.FigureController), WordsController(other.WordsController),
      SkillController(other.SkillController) {}
CombatHero::~CombatHero() = default;

std::unique_ptr<engine::Component> CombatHero::Clone() const {
    return CloneAs(*this);
}

void CombatHero::Init(StageHero& stageHero) {
    (void)stageHero;
}

void CombatHero::PlayingUpdate() {}

void CombatHero::SetState(std::unique_ptr<IActivityState> state) {
    (void)state;
}

void CombatHero::RadarAttack() {}

void CombatHero::SkillAttack() {}

void CombatHero::OnCooldownFinished() {
    _isSkillOnCooldown = false;
}

void CombatHero::SetSkillButton() {}

void CombatHero::EqAttack() {}

void CombatHero::TakeDamage(::DamageType damageType, int damage) {
    if (_isDead || !CombatUnit)
        return;
    CombatUnit->Health.TakeDamage(damageType, damage, CombatUnit->PhysicalDefense.GetFinalPD(),
                                  CombatUnit->MagicDefense.GetFinalMD());
    DeathTest();
}

void CombatHero::TakeDamageBySelf(int damage) {
    if (_isDead || !CombatUnit)
        return;
    CombatUnit->TakeDamageBySelf(damage);
    DeathTest();
}

void CombatHero::RestoreHP(int value) {
    if (CombatUnit)
        CombatUnit->AddHp(value);
}

void CombatHero::ShowWords() {}

StageHero* CombatHero::GetStageHero() const {
    return nullptr;
}

void CombatHero::SetBulletSpawnerTimerTrigger(std::unique_ptr<::BulletSpawnerTimerTrigger> trigger) {
    _bulletSpawnerTimerTrigger = std::move(trigger);
}

void CombatHero::DeathTest() {
    if (CombatUnit->Health.HP() > 0)
        return;
    _isDead = true;
    OnDie.Raise(*this);
}
