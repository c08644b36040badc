#include "core/data/DesignData.h"
#include "core/data/DesignDataError.h"
#include "core/data/DesignDataLoader.h"
#include "core/data/DesignDataValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The spawn points of the game scene, normal and wild.
std::pair<int, int> SceneSpawnerCounts() {
    std::ifstream in(fs::path(HANWALL_SOURCE_DIR) / "data/scene.json");
    const auto scene = nlohmann::json::parse(in);
    int normal = 0;
    int wild = 0;
    for (const auto& spawner : scene.at("MonsterSpawnerManager").at("MonsterSpawners"))
        ++(spawner.at("IsWildSpawner").get<bool>() ? wild : normal);
    return {normal, wild};
}

TEST(ShippedDesignData, LoadsAndPassesEveryStartUpCheck) {
    DesignData data;
    try {
        data = DesignDataLoader::Load(fs::path(HANWALL_SOURCE_DIR) / "data/design");
    } catch (const DesignDataError& error) {
        FAIL() << error.what();
    }
    DesignDataLimits limits;
    std::tie(limits.normalSpawnerCount, limits.wildSpawnerCount) = SceneSpawnerCounts();
    limits.requiredHeroIds = {102, 114, 108, 109, 117}; // every run's starting roster
    limits.requiredMachineIds = {1, 2, 3, 4, 5};        // the machine catalogue
    limits.requiredTecIds = {0, 1, 14};                 // unlocked at every run start
    limits.requiredStoryIds = {1};                      // a new player's story
    const auto errors = DesignDataValidator::Validate(data, limits);
    for (const auto& error : errors)
        ADD_FAILURE() << error;
}

} // namespace
