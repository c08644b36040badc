/*
 * Copies the combat stats of hero, machine and monster rows into one common CombatUnitData.
 */
#include "core/data/DesignRecords.h"

#include "battle/stats/CombatUnitData.h"

CombatUnitData HeroData::ToCombatUnitData() const {
    return CombatUnitData(DamageType, InitDamage, InitHealthMax, InitPhysicalDefense, InitMagicDefense,
                          InitAttackSpeed, InitRadarRadius);
}

CombatUnitData MachineData::ToCombatUnitData() const {
    return CombatUnitData(DamageType, InitDamage, InitHealthMax, InitPhysicalDefense, InitMagicDefense,
                          InitAttackSpeed, InitRadarRadius);
}

// The arguments are matched by position, so they must keep the order used above although the
// monster fields lack the Init prefix.
CombatUnitData MonsterData::ToCombatUnitData() const {
    return CombatUnitData(DamageType, Damage, HealthMax, PhysicalDefense, MagicDefense, AttackSpeed,
                          RadarRadius);
}
