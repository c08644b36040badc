#pragma once

#include "battle/stats/CombatUnit.h"
#include "engine/util/Random.h"

// A unit whose GUID comes from a fixed seed.
inline CombatUnit MakeUnit(const CombatUnitData& data) {
    engine::Random random(1);
    return CombatUnit(data, random);
}
