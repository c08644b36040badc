/*
 * Finds the data folder, reads its JSON and gives the tests the loaded design data together with
 * the limits the validator needs. Both Design() and Limits() resolve their files through
 * DataRoot(), so the environment override moves them together.
 */
#include "data/ShippedData.h"

#include "core/data/DesignDataLoader.h"
#include "core/game/FixedDesignIds.h"
#include "engine/files/DiskFileStore.h"
#include "support/SourceDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace shipped {

std::filesystem::path DataRoot() {
    // HANWALL_CHECK_DATA_ROOT points the checks at another copy, e.g. a data folder being edited.
    if (const char* root = std::getenv("HANWALL_CHECK_DATA_ROOT"); root && *root)
        return root;
    return engine::testing_support::SourceDir() / "data";
}

nlohmann::json ReadJson(const std::string& relative) {
    engine::ReadTextResult file = engine::ReadWholeFile(DataRoot() / relative);
    if (!file.text)
        throw std::runtime_error("data/" + relative + ": cannot be read");
    return nlohmann::json::parse(*file.text);
}

const DesignData& Design() {
    // Loaded on the first call and shared by later ones. If the load throws, the static stays
    // uninitialised and the next call tries again.
    static const DesignData data = DesignDataLoader::Load(DataRoot() / "design");
    return data;
}

DesignDataLimits Limits() {
    DesignDataLimits limits;
    limits.normalSpawnerCount = 0;
    limits.wildSpawnerCount = 0;
    const nlohmann::json scene = ReadJson("scene.json");
    // at() throws on a missing key, so an incomplete scene is not counted as zero spawners.
    for (const auto& spawner : scene.at("MonsterSpawnerManager").at("MonsterSpawners"))
        ++(spawner.at("IsWildSpawner").get<bool>() ? limits.wildSpawnerCount : limits.normalSpawnerCount);
    limits.maxEnergy = scene.at("EnergyBarManager").at("maxEnergy").get<int>();
    const auto& gridSize = scene.at("GridHandler").at("GridSize");
    // Columns times rows: a 12 x 25 grid gives 300 cells.
    limits.gridCellCount = gridSize.at(0).get<int>() * gridSize.at(1).get<int>();
    FixedDesignIds::AddTo(limits);
    return limits;
}

} // namespace shipped
