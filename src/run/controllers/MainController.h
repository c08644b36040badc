#pragma once

#include "core/container/IController.h"

#include <functional>

class World;
class Stage;
class IProfileTransaction;
class PlayerDataController;

// The use cases of a whole war: start a war of a group or of the story, skip a group's war for chests, set
// up the run, place the map's machines, leave a war as lost and clear a finished war. Keeps no state.
class MainController final : public AOT::Core::IController {
public:
    // The world (profile and run state) and the profile transaction the use cases run against.
    MainController(std::function<::World&()> world, std::function<IProfileTransaction&()> transaction);

    // Tip 13 (no attempt of the group) or 39 (no story attempt) refuses; a group without a row refuses
    // (logged). Otherwise the change step spends the attempt and sets up the run (then toPageWar, the war
    // horn).
    void StartWar(int selectedGroupId, std::function<void()> toPageWar);
    // Tip 13 or too little YuQue (tip 1) for a paid skip refuses; a group without a row refuses (logged).
    // Otherwise the change step spends the attempt (and the YuQue) and grants best stage / 3 + 1 chests; tip
    // 14 and "SkipWar" follow a kept transaction only.
    void SkipWar(int selectedGroupId, bool isPaying);
    // Sets the run up for a new war of the group.
    void StartStage(int groupId);
    void ClearWar();
    void ExitWar();
    int RandomHighQualityMachineId();
    // Map machines on the cells of the occupancy map, by chance per cell.
    void SpawnRandomMapMachine();
    // The map row's machines, entry i on the i-th cell of the occupancy map; nothing without a row.
    void SpawnMapCombatMachine(int mapId);

private:
    ::Stage& Stage();
    PlayerDataController Profile() const;

    std::function<::World&()> _world;
    std::function<IProfileTransaction&()> _transaction;
};
