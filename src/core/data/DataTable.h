#pragma once

#include "core/data/DesignRecords.h"

#include <map>
#include <string>

// The monster table: a JSON array of rows of (at least) 29 strings, parsed into MonsterDatas by Init.
class DataTable {
public:
    static constexpr int kMonsterColumnCount = 29;

    std::string Monster;                     // the table's JSON text
    std::map<int, MonsterData> MonsterDatas; // by MonsterId

    // Rebuilds MonsterDatas from Monster. Throws DesignDataError naming the row and column of a row that does
    // not parse or repeats a MonsterId; MonsterDatas is then left as it was.
    void Init();

    const MonsterData* GetMonsterData(int monsterId) const; // null when absent
};
