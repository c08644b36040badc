/*
 * Carries the starting numbers from which CombatUnit builds its stat objects, without checking
 * them.
 */
#pragma once

#include "battle/stats/DamageType.h"

// A unit's initial stats, as the design tables give them.
struct CombatUnitData {
    // The stats still apply their own limits to these zeros: attack speed 0 ends as 1 and radar
    // radius 0 as 0.1.
    CombatUnitData() = default;
    CombatUnitData(::DamageType damageType, int initDamage, int initHPMax, int initPhysicalDefense,
                   int initMagicDefense, float initAttackSpeed, float initRadarRadius)
        : DamageType(damageType), InitDamage(initDamage), InitHPMax(initHPMax),
          InitPhysicalDefense(initPhysicalDefense), InitMagicDefense(initMagicDefense),
          InitAttackSpeed(initAttackSpeed), InitRadarRadius(initRadarRadius) {}

    ::DamageType DamageType = ::DamageType::Physical;
    int InitDamage = 0;
    int InitHPMax = 0;
    // Both defences are percentages, clamped to 0..90 by their stat objects.
    int InitPhysicalDefense = 0;
    int InitMagicDefense = 0;
    float InitAttackSpeed = 0.0f; // attacks per 30 s
    float InitRadarRadius = 0.0f; // world units
};
