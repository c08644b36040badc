#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <memory>

namespace engine {
class GameObject;
class IRandom;
} // namespace engine
class CombatHero;
class CombatMachine;

// Makes the hero and machine units of the field from their templates.
class PlayerSpawner final : public engine::Component {
public:
    // The scene set-up hands over a fork of the scene's random: one stream for the hero radars, and one fork
    // per bullet spawner.
    explicit PlayerSpawner(std::unique_ptr<engine::IRandom> random);
    ~PlayerSpawner() override;

    // Copies the hero template to (x, y, -3) under the heroes' parent, CombatHero::Init with the roster hero
    // of that id, hit points to the maximum. Not registered on the field. A hero id without a run hero throws
    // std::invalid_argument naming the id before anything is made.
    CombatHero& SpawnCombatHero(int heroId, float x, float y, float z);
    // Copies the machine template under the machines' parent, CombatMachine::Init; a map machine is placed
    // installed in the cell under the point, a player machine registered with its marker shown.
    CombatMachine& SpawnCombatMachine(int machineId, float x, float y, float z, bool isMapMachine);
    void RemoveCombatHero(CombatHero& combatHero);
    void RemoveCombatMachine(CombatMachine& combatMachine);

    // A new stream forked from the spawner's: one per bullet spawner, one per speech line.
    std::unique_ptr<engine::IRandom> ForkRandom();

    engine::Handle<const engine::GameObject> CombatHeroPrefab;
    engine::Handle<const engine::GameObject> CombatMachinePrefab;

    std::string TypeName() const override { return "PlayerSpawner"; }

private:
    std::unique_ptr<engine::IRandom> _random;
};
