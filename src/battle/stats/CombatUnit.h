#pragma once

#include "battle/stats/AttackSpeed.h"
#include "battle/stats/CombatUnitData.h"
#include "battle/stats/Damage.h"
#include "battle/stats/DamageType.h"
#include "battle/stats/Health.h"
#include "battle/stats/MagicDefense.h"
#include "battle/stats/PhysicalDefense.h"
#include "battle/stats/RadarRadius.h"

#include <string>

namespace engine {
class IRandom;
}

// The stats of one combatant: its damage type and six stat objects, each recomputing its final value when
// one of its layers changes. Hits, costs and heals go to Health; the owner decides what HP <= 0 means.
class CombatUnit {
public:
    // Draws a fresh GUID text for the unit (nothing reads it) and builds the six stats from the data.
    CombatUnit(const CombatUnitData& data, engine::IRandom& random);
    CombatUnit(const CombatUnit&) = delete;
    CombatUnit& operator=(const CombatUnit&) = delete;

    // A hit of this unit's defences; returns the hit points removed.
    int TakeDamage(::DamageType type, int damage);
    void TakeDamageBySelf(int damage);
    void AddHp(int value);
    // FinalDamage x multiplier, rounded half to even; also kept as Damage.BulletDamage().
    int GetBulletDamage(float damageMultipleSkill);

    // Adds one item's bonuses: damage, maximum HP, physical, magic (absolute), attack speed, radar
    // (percentages). TEquipment has the fields EqDamage, EqHealth, EqPhysicalDefense, EqMagicDefense,
    // EqAttackSpeed and EqRadarRadius.
    template <class TEquipment> void UpdateCombatUnitByEq(const TEquipment& eq) {
        Damage.AddEqDamage(eq.EqDamage);
        Health.AddEqHPMax(eq.EqHealth);
        PhysicalDefense.AddEqPD(eq.EqPhysicalDefense);
        MagicDefense.AddEqMD(eq.EqMagicDefense);
        AttackSpeed.AddEqAS(eq.EqAttackSpeed);
        RadarRadius.AddEqRR(eq.EqRadarRadius);
    }
    void ResetCombatUnitEq();
    void UpdateCombatUnitByStar(int star, float heroStarStats);
    void UpdateCombatUnitByGrade(int grade, float heroGradeStats);

    const std::string Guid;
    const ::DamageType DamageType;
    ::Damage Damage;
    ::Health Health;
    ::PhysicalDefense PhysicalDefense;
    ::MagicDefense MagicDefense;
    ::AttackSpeed AttackSpeed;
    ::RadarRadius RadarRadius;
};
