#pragma once

#include "core/gamemode/IGameModeComponent.h"

// One spawn point; its object is also its visible marker (a hidden point still releases monsters). Every
// monster carries one as a child for the monsters it leaves at its death.
class MonsterSpawner final : public IGameModeComponent {
public:
    explicit MonsterSpawner(bool isWildSpawner = false) : IsWildSpawner(isWildSpawner) {}

    // A monster from the pool at (x, y, z - 0.1), initialised as monsterId (which registers it with the run),
    // then walking across (wild point) or marching on the wall.
    void SpawnSingleMonster(int monsterId);

    bool IsWildSpawner;

    std::string TypeName() const override { return "MonsterSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
};
