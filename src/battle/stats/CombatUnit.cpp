/*
 * Joins a combatant's stat objects: the constructor seeds each from the data, and equipment, star
 * and grade changes are passed on to the stats they affect. For a hit, both current defence
 * percentages are read here and handed to Health, which picks the one that matches the type.
 */
#include "battle/stats/CombatUnit.h"

#include "battle/stats/StatMath.h"
#include "engine/util/Guid.h"

CombatUnit::CombatUnit(const CombatUnitData& data, engine::IRandom& random)
    : Guid(engine::NewGuidText(random)), DamageType(data.DamageType), Damage(data.InitDamage),
      Health(data.InitHPMax), PhysicalDefense(data.InitPhysicalDefense), MagicDefense(data.InitMagicDefense),
      AttackSpeed(data.InitAttackSpeed), RadarRadius(data.InitRadarRadius) {}

int CombatUnit::TakeDamage(::DamageType type, int damage) {
    return Health.TakeDamage(type, damage, PhysicalDefense.GetFinalPD(), MagicDefense.GetFinalMD());
}

void CombatUnit::TakeDamageBySelf(int damage) {
    Health.TakeDamageBySelf(damage);
}

void CombatUnit::AddHp(int value) {
    Health.AddHP(value);
}

int CombatUnit::GetBulletDamage(float damageMultipleSkill) {
    // Overwrites the value of the previous bullet. Final damage 25 with multiplier 0.5 gives 12.5,
    // which rounds to 12.
    Damage._bulletDamage = StatMath::BulletDamageOf(Damage.GetFinalDamage(), damageMultipleSkill);
    return Damage._bulletDamage;
}

void CombatUnit::ResetCombatUnitEq() {
    // Items accumulate, so a changed set needs this reset before its items are added again.
    Damage.ResetEqDamage();
    Health.RestEqHPMax();
    PhysicalDefense.ResetEqPD();
    MagicDefense.ResetEqMD();
    AttackSpeed.ResetEqAS();
    RadarRadius.ResetEqRR();
}

void CombatUnit::UpdateCombatUnitByStar(int star, float heroStarStats) {
    Damage.SetStarDamage(star, heroStarStats);
    Health.SetStarHPMax(star, heroStarStats);
}

void CombatUnit::UpdateCombatUnitByGrade(int grade, float heroGradeStats) {
    Damage.SetGradeDamage(grade, heroGradeStats);
    Health.SetGradeHPMax(grade, heroGradeStats);
}
