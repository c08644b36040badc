#pragma once

#include "core/data/DesignRecords.h"

#include <string>
#include <vector>

namespace engine {
class IRandom;
}

// The design tables. Lookups walk the rows in order and take the first match.

class GoodsDataSO {
public:
    std::vector<GoodsData> datas;
};

class GroupDataSO {
public:
    std::vector<GroupData> datas;
    const GroupData* GetGroupData(int groupId) const; // null when absent
};

class HeroDataSO {
public:
    std::vector<HeroData> datas;
    const HeroData* GetHeroData(int heroId) const;
};

// Hero-card star-up and tech-card level-up costs, by the current star or level.
class UpStarDataSO {
public:
    std::vector<UpStarData> datas;
    int GetCostCardNum(int star) const; // 0 when absent
    int GetCostYuanBao(int star) const; // 0 when absent
};

class TecDataSO {
public:
    std::vector<TecData> datas;
    const TecData* GetTecData(int tecId) const;
};

class HeroClassDataSO {
public:
    std::vector<HeroClassData> Datas;
    const HeroClassData* GetHeroClassData(CombatHeroClass heroClass) const;
};

class SkillDataSO {
public:
    std::vector<SkillData> Datas;
    const SkillData* GetSkillData(int star) const;
};

class EqDataSO {
public:
    std::vector<EqData> Datas;
    const EqData* GetEqData(int eqId) const;
};

class RecipeDataSO {
public:
    std::vector<RecipeData> datas;
};

// Run star-up costs.
class StageUpStarDataSO {
public:
    std::vector<StageUpStarData> datas;
    int GetCostCardNum(int star) const; // 0 when absent
};

// Run grade experience; the row's position is the grade.
class StageUpGradeDataSO {
public:
    std::vector<StageUpGradeData> datas;
    int GetExp(int grade) const; // 0 when the grade is negative or not below the row count
};

class MachineDataSO {
public:
    std::vector<MachineData> datas;
    const MachineData* GetMachineData(int machineId) const;
};

class MapMachineDataSO {
public:
    std::vector<MapMachineData> datas;
    const MapMachineData* GetMapData(int mapId) const;
};

class RandomMapMachineDataSO {
public:
    std::vector<RandomMapMachineData> Datas;
    // A machine id drawn by weight with a new generator forked from the given one.
    int GetRandomMapMachineId(engine::IRandom& random) const;
};

class MonsterPoolSO {
public:
    std::vector<MonsterPoolData> Datas;
    // A monster id drawn by weight with a new generator forked from the given one.
    int WeightRandomGetMonsterId(engine::IRandom& random) const;
};

struct EnemyData {
    ::MonsterPoolSO MonsterPoolSO;
    int SpawnTime = 0;  // seconds before the wave starts
    float Interval = 0; // seconds between spawns
};

// Holds one wave's enemy data.
struct EnemyDataSO {
    EnemyData enemyData;
};

struct StageData {
    int StageId = 0;
    int ChestNumber = 0;
    EnemyDataSO NormalEnemyDataSO;
    EnemyDataSO BossEnemyDataSO;
    EnemyDataSO WildEnemyDataSO;
};

class StageDataSO {
public:
    std::vector<StageData> Datas;
    const StageData* GetStageData(int stageId) const;
    int GetChestNumber(int stageId) const; // throws InvalidOperationError when absent
};

class StoryEnemyDataSO {
public:
    std::vector<StoryEnemyData> Datas;
};

struct StoryStageData {
    int StageId = 0;
    int ChestNumber = 0;
    StoryEnemyDataSO NormalStoryEnemyDataSO;
    StoryEnemyDataSO BossStoryEnemyDataSO;
    StoryEnemyDataSO WildStoryEnemyDataSO;
    StoryEnemyDataSO QipaoStoryEnemyDataSO;
};

class StoryStageDataSO {
public:
    int StoryStageId = 0;
    std::string StoryName;
    std::vector<StoryStageData> Datas;
    const StoryStageData& GetStoryStageData(int stageId) const; // throws InvalidOperationError when absent
    int GetChestNumber(int stageId) const;                      // as GetStoryStageData
};

class StoryStageManager {
public:
    std::vector<StoryStageDataSO> storyStageDataSOs;
    const StoryStageDataSO& GetStoryStageDataSO(int id) const; // throws InvalidOperationError when absent
};
