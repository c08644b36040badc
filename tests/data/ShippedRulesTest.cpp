#include "core/data/DesignData.h"
#include "core/game/FixedDesignIds.h"
#include "data/ShippedData.h"
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Rules between the shipped data and what the code fixes, beyond the start-up check of the design data.
namespace {

// One rule on one field: where names the file, the row and the field.
struct Rule {
    std::string where;
    bool holds;
    std::string must;
};

void ExpectAll(const std::vector<Rule>& rules) {
    for (const Rule& rule : rules)
        EXPECT_TRUE(rule.holds) << rule.where << ": " << rule.must;
}

std::string Row(const char* file, const char* list, std::size_t i, const char* field) {
    return std::string(file) + " " + list + "[" + engine::FormatUInt(i) + "]." + field;
}

const HeroData* FindHero(int id) {
    const auto& rows = shipped::Design().configSO.HeroDataSO.datas;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const HeroData& h) { return h.HeroId == id; });
    return it == rows.end() ? nullptr : &*it;
}

const MachineData* FindMachine(int id) {
    const auto& rows = shipped::Design().configSO.MachineDataSO.datas;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const MachineData& m) { return m.MachineId == id; });
    return it == rows.end() ? nullptr : &*it;
}

bool HasEq(int id) {
    const auto& rows = shipped::Design().configSO.EqDataSO.Datas;
    return std::any_of(rows.begin(), rows.end(), [&](const EqData& e) { return e.EqId == id; });
}

// The list sizes, the star and level limits and the first placement limits are part of the start-up check.
TEST(ShippedRules, ConfigAgreesWithTheCodesFixedValues) {
    const Config& c = shipped::Design().config;
    const std::vector<Rule> rules = {
        // Tips 17, 18, 19 and 23 have no sender of their own; 17 is sent when a save fails.
        {"Config.json tips[17]", c.tips.size() > 17 && c.tips[17].find("存档失败") != std::string::npos,
         "must be the save-failed text"},
        // The rank tables cover normal counters 4 to 28 and story counters 2 to 11.
        {"Config.json FinishedStageId", c.FinishedStageId >= c.StartStageId && c.FinishedStageId <= 27,
         "must be StartStageId to 27"},
        {"Config.json FinishedStoryStageId", c.FinishedStoryStageId >= 1 && c.FinishedStoryStageId <= 10,
         "must be 1 to 10"},
        {"Config.json StageCoinInit", c.StageCoinInit <= c.StageCoinLimit, "must not exceed StageCoinLimit"},
        {"Config.json StageExpInit", c.StageExpInit <= c.StageExpLimit, "must not exceed StageExpLimit"},
        {"Config.json GreatWallHp", c.GreatWallHp > 0, "must be > 0"},
        {"Config.json NoAdPaying", c.NoAdPaying > 0, "must be > 0"},
        {"Config.json AdCoin", c.AdCoin > 0, "must be > 0"},
        {"Config.json DiznessLimitValue", c.DiznessLimitValue >= 1, "must be >= 1"},
        {"Config.json PerCellHasMapMachinePro",
         c.PerCellHasMapMachinePro >= 0 && c.PerCellHasMapMachinePro <= 100, "a percentage 0 to 100"},
        {"Config.json ChestChestPro", c.ChestChestPro >= 0 && c.ChestChestPro <= 100,
         "a percentage 0 to 100"},
        {"Config.json StageHeroCallBackCost", c.StageHeroCallBackCost >= 0, "must be >= 0"},
        {"Config.json ResetTecCost", c.ResetTecCost >= 0, "must be >= 0"},
        {"Config.json AddExpByCard", c.AddExpByCard >= 0, "must be >= 0"},
    };
    ExpectAll(rules);
}

TEST(ShippedRules, TheStartingRosterAndTheGroupMastersFitTheRunStart) {
    std::vector<Rule> rules;
    const std::set<int> roster(std::begin(FixedDesignIds::StartingRoster),
                               std::end(FixedDesignIds::StartingRoster));
    for (int id : roster) {
        const HeroData* h = FindHero(id);
        const std::string where = "HeroDataSO.json HeroId " + engine::FormatInt(id);
        rules.push_back({where, h != nullptr, "the starting roster needs this hero"});
        if (!h)
            continue;
        rules.push_back({where + ".GroupId", h->GroupId == 0, "a starting hero is a common hero (group 0)"});
        rules.push_back(
            {where + ".Quality", h->Quality == 1 || h->Quality == 2, "a starting hero is quality 1 or 2"});
        rules.push_back({where + ".InitStar", h->InitStar >= 1, "a new player holds the starting heroes"});
    }
    const auto& groups = shipped::Design().configSO.GroupDataSO.datas;
    for (int group = 1; group <= 3; ++group) {
        auto row = std::find_if(groups.begin(), groups.end(),
                                [&](const GroupData& g) { return g.GroupId == group; });
        const std::string where = "GroupDataSO.json GroupId " + engine::FormatInt(group);
        rules.push_back({where, row != groups.end(), "every run of the group reads its master"});
        if (row == groups.end())
            continue;
        const HeroData* master = FindHero(row->GroupMasterId);
        rules.push_back({where + ".GroupMasterId", master != nullptr, "must be a hero row"});
        rules.push_back({where + ".GroupMasterId", !roster.contains(row->GroupMasterId),
                         "a master among the starting five is a duplicate at run start"});
        if (!master)
            continue;
        rules.push_back(
            {where + ".GroupMasterId", master->GroupId == group, "the master is a hero of its group"});
        rules.push_back({where + ".GroupMasterId", master->InitStar >= 1, "a new player holds the master"});
    }
    // The hero shop draws group-0 heroes of quality 1 or 2 in every group's run; it must never be empty.
    const auto& heroes = shipped::Design().configSO.HeroDataSO.datas;
    rules.push_back(
        {"HeroDataSO.json datas",
         std::any_of(heroes.begin(), heroes.end(),
                     [](const HeroData& h) { return h.GroupId == 0 && h.Quality >= 1 && h.Quality <= 2; }),
         "the hero shop needs a group-0 hero of quality 1 or 2"});
    ExpectAll(rules);
}

TEST(ShippedRules, EveryHeroTheHeroListTechsNameExists) {
    const std::vector<std::pair<int, int>> ranges = {
        {101, 113}, {115, 117}, {119, 121}, // group 0
        {200, 210}, {212, 215}, {217, 218}, // group 1
        {300, 312}, {314, 318},             // group 2
        {400, 412}, {415, 416}, {418, 418}, // group 3
    };
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            EXPECT_NE(FindHero(id), nullptr)
                << "HeroDataSO.json: no hero " << id << ", which a hero-list tech names";
}

// Quality, revive round, sale price and the energy cost are part of the start-up check.
TEST(ShippedRules, EveryHeroRowFitsTheCombatRules) {
    const auto& heroes = shipped::Design().configSO.HeroDataSO.datas;
    std::vector<Rule> rules;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const HeroData& h = heroes[i];
        const auto at = [&](const char* field) { return Row("HeroDataSO.json", "datas", i, field); };
        rules.push_back({at("InitStar"), h.InitStar >= 0 && h.InitStar <= 5, "must be 0 to 5"});
        rules.push_back({at("ChestPro"), h.ChestPro >= 0 && h.ChestPro <= 100, "a percentage 0 to 100"});
        rules.push_back({at("EqMax"), h.EqMax >= 1, "must be >= 1"});
        rules.push_back({at("SkillCooldown"), h.SkillCooldown > 0, "must be > 0"});
    }
    ExpectAll(rules);
}

// Goods weights and the goods of every weighted pool are part of the start-up check.
TEST(ShippedRules, EveryLingGoodsNamesAPlayableGroup) {
    const auto& goods = shipped::Design().configSO.GoodsDataSo.datas;
    const std::set<int> playable(std::begin(FixedDesignIds::PlayableGroups),
                                 std::end(FixedDesignIds::PlayableGroups));
    std::vector<Rule> rules;
    for (std::size_t i = 0; i < goods.size(); ++i)
        if (goods[i].goodsClass == GoodsClass::Ling)
            rules.push_back({Row("GoodsDataSo.json", "datas", i, "id"), playable.contains(goods[i].id),
                             "a Ling names a playable group 1 to 3"});
    ExpectAll(rules);
}

TEST(ShippedRules, TheMachineCatalogueAndTheSkillMachinesAgreeWithTheCode) {
    std::vector<Rule> rules;
    for (int id : FixedDesignIds::MachineCatalogue) {
        const MachineData* m = FindMachine(id);
        const std::string where = "MachineDataSO.json MachineId " + engine::FormatInt(id);
        rules.push_back({where, m != nullptr, "the run's catalogue needs this machine"});
        if (m)
            rules.push_back({where + ".CombatMachineClass",
                             m->CombatMachineClass != CombatMachineClass::LaJi &&
                                 m->CombatMachineClass != CombatMachineClass::DaLaJi,
                             "a catalogue machine is not a map-only obstacle"});
    }
    const auto& rows = shipped::Design().configSO.MachineDataSO.datas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MachineData& m = rows[i];
        const bool skillClass = m.CombatMachineClass == CombatMachineClass::LianNu ||
                                m.CombatMachineClass == CombatMachineClass::DiLei ||
                                m.CombatMachineClass == CombatMachineClass::GunMu;
        rules.push_back({Row("MachineDataSO.json", "datas", i, "HasSkill"), m.HasSkill == skillClass,
                         "only LianNu, DiLei and GunMu have a skill (and a skill icon)"});
        if (m.CombatMachineClass == CombatMachineClass::TuLei)
            rules.push_back({Row("MachineDataSO.json", "datas", i, "IsNoneMonsterTarget"),
                             !m.IsNoneMonsterTarget, "TuLei must be hit to blast"});
    }
    ExpectAll(rules);
}

TEST(ShippedRules, EveryEquipmentIdTheCodeNamesExists) {
    // The passive pieces, then the special pieces.
    constexpr int fixedIds[] = {205, 305, 401, 501, 402, 502, 403, 503, 404, 504,
                                505, 506, 509, 513, 507, 508, 510, 511, 512};
    for (int id : fixedIds)
        EXPECT_TRUE(HasEq(id)) << "EqDataSO.json: no piece " << id << ", whose effect the code fixes";
}

// A missing or zero cost makes a card upgrade free and its "upgradable" mark always shown.
TEST(ShippedRules, CardUpgradesAreNeverFree) {
    const ConfigSO& so = shipped::Design().configSO;
    std::vector<Rule> rules;
    const std::pair<const char*, const UpStarDataSO*> cardTables[] = {
        {"HeroCardUpStarDataSO.json", &so.HeroCardUpStarDataSO},
        {"TecCardUpStarDataSO.json", &so.TecCardUpStarDataSO}};
    for (const auto& [file, table] : cardTables)
        for (std::size_t i = 0; i < table->datas.size(); ++i) {
            rules.push_back(
                {Row(file, "datas", i, "CostCardNum"), table->datas[i].CostCardNum > 0, "must be > 0"});
            rules.push_back(
                {Row(file, "datas", i, "CostYuanBao"), table->datas[i].CostYuanBao > 0, "must be > 0"});
        }
    ExpectAll(rules);
}

TEST(ShippedRules, MonstersAndStagesKeepTheWarWinnable) {
    const DesignData& data = shipped::Design();
    std::vector<Rule> rules;
    for (const auto& [id, m] : data.dataTable.MonsterDatas) {
        const std::string row = "monsters.json MonsterId " + engine::FormatInt(id);
        if (m.IsBoss)
            rules.push_back(
                {row + ", Words",
                 std::any_of(m.Words.begin(), m.Words.end(), [](const std::string& w) { return !w.empty(); }),
                 "a boss speaks at every attack tick and needs a line"});
        if (m.DropMonsterPro != 0)
            for (int drop : m.DropMonsterId) {
                const MonsterData* dropped = data.dataTable.GetMonsterData(drop);
                rules.push_back(
                    {row + ", DropMonsterId", !dropped || !dropped->IsBoss,
                     "monster " + engine::FormatInt(drop) + " is a boss: its death would win the stage"});
            }
    }
    // Monsters dying in the step of the last win read the stage after the last one.
    const auto& stages = data.configSO.StageDataSo.Datas;
    const int afterLast = data.config.FinishedStageId + 1;
    rules.push_back({"StageDataSo.json Datas",
                     std::any_of(stages.begin(), stages.end(),
                                 [&](const StageData& s) { return s.StageId == afterLast; }),
                     "no row for StageId " + engine::FormatInt(afterLast) + " (FinishedStageId + 1)"});
    ExpectAll(rules);
}

} // namespace
