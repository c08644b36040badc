#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

class MonsterSpawner;

// The scene's spawn points in scene order, split once at start-up into the normal and the wild list (story
// data index these lists).
class MonsterSpawnerManager final : public engine::Component {
public:
    explicit MonsterSpawnerManager(std::unique_ptr<engine::IRandom> random);
    ~MonsterSpawnerManager() override;

    // Registers every point with the game-mode loop and sorts it into its list.
    void Init();
    // A uniform point of the list, drawn by a new generator; null for an empty list.
    MonsterSpawner* RandomGetNormalSpawner();
    MonsterSpawner* RandomGetWildSpawner();
    // Hides every marker.
    void SetAllCueHide();

    std::vector<engine::Handle<MonsterSpawner>> MonsterSpawners; // set by the scene
    std::vector<engine::Handle<MonsterSpawner>> NormalMonsterSpawnerList;
    std::vector<engine::Handle<MonsterSpawner>> WildMonsterSpawnerList;

    std::string TypeName() const override { return "MonsterSpawnerManager"; }

private:
    MonsterSpawner* Pick(const std::vector<engine::Handle<MonsterSpawner>>& list);
    std::unique_ptr<engine::IRandom> _random;
};
