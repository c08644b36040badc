#pragma once

#include "core/data/DataEnums.h"

#include <span>

// The fixed targets of the stat techs: part of the program, not design data.
namespace TecEffectTables {

struct MachineTec {
    int tecId;
    bool hpMax; // maximum hit points, else damage
    std::span<const CombatMachineClass> classes;
};

struct HeroClassTec {
    int tecId;
    std::span<const CombatHeroClass> classes;
};

struct HeroListTec {
    int tecId;
    std::span<const int> heroIds;
};

// Techs 2 to 7, in the order they are applied.
std::span<const MachineTec> MachineTecs();
// Techs 8 to 13, in the order they are applied.
std::span<const HeroClassTec> HeroClassTecs();
// The 54 hero-list techs (14 to 23, 31 to 47, 61 to 74, 91 to 103), in the order they are applied.
std::span<const HeroListTec> HeroListTecs();

} // namespace TecEffectTables
