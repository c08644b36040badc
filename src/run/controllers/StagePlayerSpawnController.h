#pragma once

#include "core/container/IController.h"

#include <functional>

class World;
class Stage;
class CombatHero;
class CombatMachine;

// Makes a hero or machine on the field under the finger and finishes its placement on the grid when the
// finger is lifted. Coordinates are the pointer's screen position.
class StagePlayerSpawnController final : public AOT::Core::IController {
public:
    StagePlayerSpawnController(); // the game's world
    explicit StagePlayerSpawnController(std::function<::World&()> world);

    // The unit follows the finger; on release a free cell inside the placement bounds takes it (tip 21),
    // anything else removes it (resetAction, tip 20).
    void SpawnCombatHeroToDrag(int heroId, float x, float y, std::function<void()> resetAction);
    CombatHero& SpawnCombatHero(int heroId, float x, float y);
    // Unregistered, destroyed, its cell freed.
    void RemoveCombatHero(CombatHero& combatHero);
    // As for heroes; the machine is paid on a free cell before it is set into it (a failed payment refuses
    // the drop).
    void SpawnCombatMachineToDrag(int machineId, float x, float y, std::function<void()> resetAction);
    CombatMachine& SpawnCombatMachine(int machineId, float x, float y);

private:
    ::Stage& Stage();

    std::function<::World&()> _world;
};
