#include "battle/wand/PlayerSpawner.h"

#include "engine/util/Random.h"

#include <stdexcept>

PlayerSpawner::PlayerSpawner(std::unique_ptr<engine::IRandom> random) : _random(std::move(random)) {}
PlayerSpawner::~PlayerSpawner() = default;

CombatHero& PlayerSpawner::SpawnCombatHero(int heroId, float, float, float) {
    throw std::invalid_argument("SpawnCombatHero: hero " + std::to_string(heroId) + " is not in the roster");
}

CombatMachine& PlayerSpawner::SpawnCombatMachine(int machineId, float, float, float, bool) {
    throw std::invalid_argument("SpawnCombatMachine: machine " + std::to_string(machineId) +
                                " cannot be made yet");
}

void PlayerSpawner::RemoveCombatHero(CombatHero& combatHero) {
    (void)combatHero;
}

void PlayerSpawner::RemoveCombatMachine(CombatMachine& combatMachine) {
    (void)combatMachine;
}
