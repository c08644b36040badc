#pragma once

#include "run/registries/RegistryList.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

class CombatMachine;
class GridCell;
class Tec1EffectManager;

// The machines on the field: the player's (counted for the machine limit from the moment they are made for
// dragging) and the map's (never counted).
class CombatMachineManager {
public:
    CombatMachineManager(Tec1EffectManager& tec1EffectManager, ::GridCell& gridCell,
                         std::unique_ptr<engine::IRandom> random);
    ~CombatMachineManager();
    CombatMachineManager(const CombatMachineManager&) = delete;
    CombatMachineManager& operator=(const CombatMachineManager&) = delete;

    void AddCombatMachineList(CombatMachine& combatMachine);
    void AddMapCombatMachineList(CombatMachine& combatMachine);
    // Unlists it from its list (a player machine: the count is told), then destroys its object.
    void RemoveCombatMachineList(CombatMachine& combatMachine);
    // The death of a listed machine: unlisted, destroyed, the cell under it freed. Not listed: ignored.
    void SendMachineDie(CombatMachine& combatMachine);
    // Destroys and unlists every player machine (count told), then every map machine.
    void ClearCombatMachineList();
    // Every player machine installed, its placement marker hidden.
    void SetMachineInstalled();
    // The skill buttons of the machines with a skill, player machines first.
    void SetSkillButtonActive(bool b);
    // The listed machine (player, then map) with the smallest HP / FinalHPMax, the earlier on ties, skipping
    // a maximum of 0; null when there is none.
    CombatMachine* GetMachineByHP();

    std::vector<CombatMachine*> CombatMachineList() const { return _playerList.Live(); }
    std::vector<CombatMachine*> MapCombatMachineList() const { return _mapList.Live(); }
    int Count() const { return _playerList.Count(); }
    int MapCount() const { return _mapList.Count(); }

private:
    void TellCount();

    Tec1EffectManager& _tec1EffectManager;
    ::GridCell& _gridCell;
    std::unique_ptr<engine::IRandom> _random; // the class's generator: nothing draws from it yet
    RegistryList<CombatMachine> _playerList;
    RegistryList<CombatMachine> _mapList;
    std::vector<CombatMachine*> mergedMachineList; // the working list of GetMachineByHP
};
