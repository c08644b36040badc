/*
 * Implements the lookups and weighted draws over the design tables. Most lookups go through
 * FindFirst, and they differ in how they treat a missing row: record lookups mostly return null,
 * costs return 0, and chest numbers and story lookups throw InvalidOperationError. Returned
 * pointers and references point into the table's own vector, so changing that vector can
 * invalidate them.
 */
#include "core/data/DataTables.h"

#include "core/data/InvalidOperationError.h"
#include "core/data/WeightedRandomizer.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

namespace {

// Field is a pointer to the member to compare, which lets one template serve tables keyed by id,
// star or class. The scan is linear and needs no sorting; with duplicate keys the earlier row
// hides the later one.
template <class Row, class Key, class Field>
const Row* FindFirst(const std::vector<Row>& rows, Field Row::*field, Key key) {
    for (const auto& row : rows) {
        if (row.*field == key)
            return &row;
    }
    return nullptr;
}

} // namespace

const GroupData* GroupDataSO::GetGroupData(int groupId) const {
    return FindFirst(datas, &GroupData::GroupId, groupId);
}

const HeroData* HeroDataSO::GetHeroData(int heroId) const {
    return FindFirst(datas, &HeroData::HeroId, heroId);
}

int UpStarDataSO::GetCostCardNum(int star) const {
    const UpStarData* row = FindFirst(datas, &UpStarData::Star, star);
    // A missing row and a row that costs 0 give the same result, so callers cannot tell them
    // apart.
    return row ? row->CostCardNum : 0;
}

int UpStarDataSO::GetCostYuanBao(int star) const {
    const UpStarData* row = FindFirst(datas, &UpStarData::Star, star);
    return row ? row->CostYuanBao : 0;
}

const TecData* TecDataSO::GetTecData(int tecId) const {
    return FindFirst(datas, &TecData::TecId, tecId);
}

const HeroClassData* HeroClassDataSO::GetHeroClassData(CombatHeroClass heroClass) const {
    return FindFirst(Datas, &HeroClassData::CombatHeroClass, heroClass);
}

const SkillData* SkillDataSO::GetSkillData(int star) const {
    return FindFirst(Datas, &SkillData::Star, star);
}

const EqData* EqDataSO::GetEqData(int eqId) const {
    return FindFirst(Datas, &EqData::EqId, eqId);
}

int StageUpStarDataSO::GetCostCardNum(int star) const {
    const StageUpStarData* row = FindFirst(datas, &StageUpStarData::Star, star);
    return row ? row->CostCardNum : 0;
}

int StageUpGradeDataSO::GetExp(int grade) const {
    // With 3 rows, grades 0 to 2 are read and 3 gives 0. Reordering the rows changes which grade
    // each one describes.
    if (grade < 0 || static_cast<std::size_t>(grade) >= datas.size())
        return 0;
    return datas[static_cast<std::size_t>(grade)].Exp;
}

const MachineData* MachineDataSO::GetMachineData(int machineId) const {
    return FindFirst(datas, &MachineData::MachineId, machineId);
}

const MapMachineData* MapMachineDataSO::GetMapData(int mapId) const {
    return FindFirst(datas, &MapMachineData::MapId, mapId);
}

int RandomMapMachineDataSO::GetRandomMapMachineId(engine::IRandom& random) const {
    // The list is rebuilt from the rows on each call, so changes to Datas count from the next
    // draw. An empty table is passed on as an empty list.
    std::vector<WeightedItem> items;
    items.reserve(Datas.size());
    for (const auto& row : Datas)
        items.push_back({row.MachineId, row.Weight});
    return WeightedRandomizer(std::move(items), random.Fork()).GetRandomItemId();
}

int MonsterPoolSO::WeightRandomGetMonsterId(engine::IRandom& random) const {
    std::vector<WeightedItem> items;
    items.reserve(Datas.size());
    for (const auto& row : Datas)
        items.push_back({row.MonsterId, row.Weight});
    // The randomizer is a temporary that gets its own forked generator and is gone once the id is
    // returned.
    return WeightedRandomizer(std::move(items), random.Fork()).GetRandomItemId();
}

const StageData* StageDataSO::GetStageData(int stageId) const {
    return FindFirst(Datas, &StageData::StageId, stageId);
}

int StageDataSO::GetChestNumber(int stageId) const {
    const StageData* row = GetStageData(stageId);
    // Here a missing stage is an error, unlike in GetStageData, which reports it as null.
    if (!row)
        throw InvalidOperationError("no stage row with StageId " + engine::FormatInt(stageId));
    return row->ChestNumber;
}

const StoryStageData& StoryStageDataSO::GetStoryStageData(int stageId) const {
    const StoryStageData* row = FindFirst(Datas, &StoryStageData::StageId, stageId);
    // Stage ids are looked up within one story only, so the message names both the story and the
    // stage.
    if (!row)
        throw InvalidOperationError("story " + engine::FormatInt(StoryStageId) +
                                    " has no stage row with StageId " + engine::FormatInt(stageId));
    return *row;
}

int StoryStageDataSO::GetChestNumber(int stageId) const {
    // The lookup throws for a missing stage, so no null check is needed before reading the field.
    return GetStoryStageData(stageId).ChestNumber;
}

const StoryStageDataSO& StoryStageManager::GetStoryStageDataSO(int id) const {
    // Matches on the story's own id, not its position in the list; the stage is then looked up on
    // the returned story.
    const StoryStageDataSO* story = FindFirst(storyStageDataSOs, &StoryStageDataSO::StoryStageId, id);
    if (!story)
        throw InvalidOperationError("no story stage with StoryStageId " + engine::FormatInt(id));
    return *story;
}
