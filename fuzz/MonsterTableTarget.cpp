/*
 * Loads arbitrary bytes as the monster table over one row placed there beforehand. A refusal must
 * leave just that row, and a success must file each monster under its own id.
 */
#include "fuzz/FuzzTargets.h"

#include "core/data/DataTable.h"
#include "core/data/DesignDataError.h"
#include "fuzz/FuzzCheck.h"

#include <string>

namespace fuzz {

int FuzzMonsterTable(const std::uint8_t* data, std::size_t size) {
    DataTable table;
    table.Monster.assign(reinterpret_cast<const char*>(data), size);
    // A table that loaded before: a refused text must leave its rows as they were.
    table.MonsterDatas[-1].Name = "kept";
    // Only DesignDataError counts as a refusal; another exception type leaves the function
    // uncaught.
    try {
        table.Init();
    } catch (const DesignDataError& error) {
        Check(std::string(error.what()).size() > 0, "a refused monster table gave no reason");
        Check(table.MonsterDatas.size() == 1 && table.MonsterDatas.count(-1) == 1,
              "a refused monster table changed the rows");
        return 0;
    }
    for (const auto& [id, monster] : table.MonsterDatas) {
        Check(id == monster.MonsterId, "a monster is filed under another id");
        // Comparing addresses requires the lookup to return the stored row itself, not an equal
        // copy.
        Check(table.GetMonsterData(id) == &monster, "GetMonsterData misses a loaded monster");
    }
    return 0;
}

} // namespace fuzz
