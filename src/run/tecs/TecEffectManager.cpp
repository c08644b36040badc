/*
 * Applies the unlocked stat techs to the stage's machines and heroes, with the targets taken from
 * TecEffectTables. SetMachineTec and SetHeroTec are the full passes: each clears the tech layers
 * of its units and then runs its techs one after another. A tech that is not unlocked is passed
 * over. The single steps do not clear anything, so they count on the reset having run before them.
 */
#include "run/tecs/TecEffectManager.h"

#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "run/stage/Stage.h"
#include "run/tecs/TecEffectTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

const TecEffectTables::HeroClassTec& HeroClassTecOf(int tecId) {
    for (const auto& tec : TecEffectTables::HeroClassTecs())
        if (tec.tecId == tecId)
            return tec;
    // The ids passed in are written out in the steps below, so a miss means that those steps and
    // the table disagree, not that the design data is bad.
    throw std::logic_error("TecEffectManager: no hero class tech " + std::to_string(tecId));
}

const TecEffectTables::MachineTec& MachineTecOf(int tecId) {
    for (const auto& tec : TecEffectTables::MachineTecs())
        if (tec.tecId == tecId)
            return tec;
    throw std::logic_error("TecEffectManager: no machine tech " + std::to_string(tecId));
}

} // namespace

void TecEffectManager::SetMachineTec() {
    ResetMachineTec();
    SetTec2();
    SetTec3();
    SetTec4();
    SetTec5();
    SetTec6();
    SetTec7();
}

void TecEffectManager::ResetMachineTec() {
    for (CombatMachine* machine : _stage.CombatMachineManager.CombatMachineList()) {
        // A machine in the list may have no CombatUnit; it has no layers to clear, and
        // SetMachineClassTec skips it too.
        if (!machine->CombatUnit)
            continue;
        machine->CombatUnit->Damage.ResetTecDamage();
        machine->CombatUnit->Health.ResetTecHPMax();
    }
}

void TecEffectManager::SetTec2() {
    SetMachineClassTec(2, MachineTecOf(2).hpMax);
}
void TecEffectManager::SetTec3() {
    SetMachineClassTec(3, MachineTecOf(3).hpMax);
}
void TecEffectManager::SetTec4() {
    SetMachineClassTec(4, MachineTecOf(4).hpMax);
}
void TecEffectManager::SetTec5() {
    SetMachineClassTec(5, MachineTecOf(5).hpMax);
}
void TecEffectManager::SetTec6() {
    SetMachineClassTec(6, MachineTecOf(6).hpMax);
}
void TecEffectManager::SetTec7() {
    SetMachineClassTec(7, MachineTecOf(7).hpMax);
}

void TecEffectManager::SetMachineClassTec(int tecId, bool hpMax) {
    const StageTec* tec = _stage.StageTecManager.GetTec(tecId);
    if (!tec)
        return;
    const auto classes = MachineTecOf(tecId).classes;
    const float factor = Game::Config().MachineTecEffectValue;
    for (CombatMachine* machine : _stage.CombatMachineManager.CombatMachineList()) {
        if (!machine->CombatUnit || std::find(classes.begin(), classes.end(),
                                              machine->MachineBaseInfo.CombatMachineClass) == classes.end())
            continue;
        // A machine tech raises one stat only. Techs 3 and 5 target the same classes, but the flag
        // in their rows sends 3 to maximum hit points and 5 to damage.
        if (hpMax)
            machine->CombatUnit->Health.SetMachineTecHPMax(tec->TecEffectA, factor);
        else
            machine->CombatUnit->Damage.SetMachineTecDamage(tec->TecEffectA, factor);
    }
}

void TecEffectManager::SetHeroTec() {
    // A hero can be reached by a class tech and by several lists, for example id 201 by techs 33
    // and 37. The reset therefore runs once before all of them; inside a step it would wipe what
    // the earlier steps gave.
    ResetHeroTec();
    SetTec8();
    SetTec9();
    SetTec10();
    SetTec11();
    SetTec12();
    SetTec13();
    for (const auto& tec : TecEffectTables::HeroListTecs())
        SetStoryTec(tec.tecId, tec.heroIds);
}

void TecEffectManager::ResetHeroTec() {
    // Unlike machines, heroes are used without a null test, so each one on the roster must have
    // its CombatUnit.
    for (const auto& hero : _stage.StageHeroManager.StageHeroList()) {
        hero->CombatUnit->Damage.ResetTecDamage();
        hero->CombatUnit->Health.ResetTecHPMax();
    }
}

void TecEffectManager::SetTec8() {
    SetHeroClassTec(8);
}
void TecEffectManager::SetTec9() {
    SetHeroClassTec(9);
}
void TecEffectManager::SetTec10() {
    SetHeroClassTec(10);
}
void TecEffectManager::SetTec11() {
    SetHeroClassTec(11);
}
void TecEffectManager::SetTec12() {
    SetHeroClassTec(12);
}
void TecEffectManager::SetTec13() {
    SetHeroClassTec(13);
}

// Takes the ids from the caller instead of looking them up, so the table loop in SetHeroTec can
// pass each row straight in.
void TecEffectManager::SetStoryTec(int tecId, std::span<const int> heroIds) {
    const StageTec* tec = _stage.StageTecManager.GetTec(tecId);
    if (!tec)
        return;
    for (const auto& hero : _stage.StageHeroManager.StageHeroList())
        if (std::find(heroIds.begin(), heroIds.end(), hero->HeroId()) != heroIds.end())
            AddHeroTec(*hero->CombatUnit, tec->TecEffectA);
}

void TecEffectManager::SetHeroClassTec(int tecId) {
    const StageTec* tec = _stage.StageTecManager.GetTec(tecId);
    if (!tec)
        return;
    const auto classes = HeroClassTecOf(tecId).classes;
    for (const auto& hero : _stage.StageHeroManager.StageHeroList())
        if (std::find(classes.begin(), classes.end(), hero->HeroBaseInfo.CombatHeroClass) != classes.end())
            AddHeroTec(*hero->CombatUnit, tec->TecEffectA);
}

// Hero techs of both sorts end here and raise damage and maximum hit points together, with the
// same value and factor.
void TecEffectManager::AddHeroTec(CombatUnit& unit, int value) {
    const float factor = Game::Config().HeroTecEffectValue;
    unit.Damage.SetHeroTecDamage(value, factor);
    unit.Health.SetHeroTecHPMax(value, factor);
}
