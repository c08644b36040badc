/*
 * Keeps two lists of machines and ends a dying one from either by the same path: OnDie calls
 * SendMachineDie, which unlists it, destroys it and frees its cell. Only the size of the player
 * list is passed on to the Tec1EffectManager. Removing or clearing directly destroys machines but
 * leaves their cells as they were.
 */
#include "run/registries/CombatMachineManager.h"

#include "battle/grid/GridHandler.h"
#include "battle/machine/CombatMachine.h"
#include "battle/stats/CombatUnit.h"
#include "battle/widgets/SkillController.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/util/Random.h"
#include "run/registries/GridCell.h"
#include "run/tecs/Tec1EffectManager.h"

CombatMachineManager::CombatMachineManager(Tec1EffectManager& tec1EffectManager, ::GridCell& gridCell,
                                           std::unique_ptr<engine::IRandom> random)
    : _tec1EffectManager(tec1EffectManager), _gridCell(gridCell), _random(std::move(random)) {}

CombatMachineManager::~CombatMachineManager() = default;

void CombatMachineManager::AddCombatMachineList(CombatMachine& combatMachine) {
    engine::Subscription death =
        combatMachine.OnDie.Subscribe([this](CombatMachine& machine) { SendMachineDie(machine); });
    // A machine already listed makes Add return false and drop the new subscription, so its death
    // is not handled twice and the count is not sent again.
    if (_playerList.Add(combatMachine, std::move(death)))
        TellCount();
}

void CombatMachineManager::AddMapCombatMachineList(CombatMachine& combatMachine) {
    engine::Subscription death =
        combatMachine.OnDie.Subscribe([this](CombatMachine& machine) { SendMachineDie(machine); });
    _mapList.Add(combatMachine, std::move(death));
}

void CombatMachineManager::RemoveCombatMachineList(CombatMachine& combatMachine) {
    // A hit in the map list ends the test early, so the count is told only when a player machine
    // was unlisted.
    if (!_mapList.Remove(combatMachine) && _playerList.Remove(combatMachine))
        TellCount();
    combatMachine.Owner().Destroy();
}

void CombatMachineManager::SendMachineDie(CombatMachine& combatMachine) {
    if (!_playerList.Contains(combatMachine) && !_mapList.Contains(combatMachine))
        return;
    // The cell is read first: the machine's handles go null once its destruction is asked.
    const engine::CellCoord cell =
        Game::GridHandler().GetCell(combatMachine.Owner().GetTransform().Position());
    RemoveCombatMachineList(combatMachine);
    _gridCell.SetCellTrue(cell);
}

void CombatMachineManager::ClearCombatMachineList() {
    // DestroyAll resets the OnDie subscriptions before it destroys, so clearing never runs
    // SendMachineDie.
    _playerList.DestroyAll();
    TellCount();
    _mapList.DestroyAll();
}

void CombatMachineManager::SetMachineInstalled() {
    for (CombatMachine* machine : _playerList.Live()) {
        machine->IsInstalled = true;
        if (engine::GameObject* marker = machine->IsPlayerSpawn.Get())
            marker->SetActive(false);
    }
}

void CombatMachineManager::SetSkillButtonActive(bool b) {
    for (RegistryList<CombatMachine>* list : {&_playerList, &_mapList})
        for (CombatMachine* machine : list->Live())
            if (machine->MachineBaseInfo.HasSkill)
                if (SkillController* button = machine->SkillController.Get())
                    button->SetSkillButtonActive(b);
}

CombatMachine* CombatMachineManager::GetMachineByHP() {
    mergedMachineList = _playerList.Live();
    for (CombatMachine* machine : _mapList.Live())
        mergedMachineList.push_back(machine);
    CombatMachine* weakest = nullptr;
    double lowest = 0;
    for (CombatMachine* machine : mergedMachineList) {
        if (!machine->CombatUnit)
            continue;
        const int max = machine->CombatUnit->Health.FinalHPMax();
        if (max == 0)
            continue;
        const double ratio = static_cast<double>(machine->CombatUnit->Health.HP()) / max;
        // The first candidate is taken whatever its ratio, as lowest starts at 0. With 50/100,
        // 30/120 and 25/100 the ratios are 0.5, 0.25 and 0.25: the second wins, and the third, not
        // being strictly lower, does not replace it.
        if (!weakest || ratio < lowest) {
            weakest = machine;
            lowest = ratio;
        }
    }
    mergedMachineList.clear(); // a working list only: nothing keeps the units past this call
    return weakest;
}

void CombatMachineManager::TellCount() {
    _tec1EffectManager.SetMachineCount(_playerList.Count());
}
