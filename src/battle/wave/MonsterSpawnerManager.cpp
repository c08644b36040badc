/*
 * Sorts the scene's spawn points by their wild flag and draws random points from the resulting
 * lists. MonsterSpawners must be filled before Init, and Init appends without clearing, so a
 * second call would list each point twice.
 */
#include "battle/wave/MonsterSpawnerManager.h"

#include "battle/wave/MonsterSpawner.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/util/Random.h"

MonsterSpawnerManager::MonsterSpawnerManager(std::unique_ptr<engine::IRandom> random)
    : _random(std::move(random)) {}

MonsterSpawnerManager::~MonsterSpawnerManager() = default;

void MonsterSpawnerManager::Init() {
    for (const engine::Handle<MonsterSpawner>& spawner : MonsterSpawners) {
        if (!spawner)
            continue;
        Game::RegGameMode(*spawner.Get());
        (spawner->IsWildSpawner ? WildMonsterSpawnerList : NormalMonsterSpawnerList).push_back(spawner);
    }
}

MonsterSpawner* MonsterSpawnerManager::Pick(const std::vector<engine::Handle<MonsterSpawner>>& list) {
    if (list.empty())
        return nullptr;
    // The draw uses a fork made for this one call. The upper bound is exclusive: three points give
    // an index of 0, 1 or 2.
    const std::unique_ptr<engine::IRandom> random = _random->Fork();
    // Null also when the drawn point no longer exists, so callers check the result.
    return list[static_cast<std::size_t>(random->Next(0, static_cast<int>(list.size())))].Get();
}

MonsterSpawner* MonsterSpawnerManager::RandomGetNormalSpawner() {
    return Pick(NormalMonsterSpawnerList);
}

MonsterSpawner* MonsterSpawnerManager::RandomGetWildSpawner() {
    return Pick(WildMonsterSpawnerList);
}

void MonsterSpawnerManager::SetAllCueHide() {
    for (const engine::Handle<MonsterSpawner>& spawner : MonsterSpawners)
        if (spawner)
            spawner->Owner().SetActive(false);
}
