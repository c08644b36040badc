#include "core/data/DesignDataValidator.h"

#include "core/data/DesignData.h"
#include "core/data/DesignDataError.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace {

std::string Num(std::int64_t value) {
    return engine::FormatInt(value);
}

std::string Row(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + Num(static_cast<std::int64_t>(index)) + "]";
}

class Checker {
public:
    Checker(const DesignData& data, const DesignDataLimits& limits)
        : _config(data.config), _so(data.configSO), _monsters(data.dataTable), _limits(limits) {}

    std::vector<std::string> Run() {
        CollectIds();
        CheckConfig();
        CheckGoods();
        CheckGroups();
        CheckHeroes();
        CheckUpStars();
        CheckTecs();
        CheckHeroClassesAndSkills();
        CheckEquipment();
        CheckRecipes();
        CheckRunStarsAndGrades();
        CheckMachines();
        CheckStages();
        CheckStories();
        CheckMonsters();
        CheckRequired();
        return std::move(_errors);
    }

private:
    void Fail(std::string_view file, const std::string& where, const std::string& message) {
        _errors.push_back(std::string(file) + ": " + where + ": " + message);
    }

    template <class Rows, class Key>
    void Unique(std::string_view file, std::string_view list, const Rows& rows, std::string_view field,
                Key key) {
        std::map<std::int64_t, std::size_t> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto value = static_cast<std::int64_t>(key(rows[i]));
            auto [it, added] = seen.emplace(value, i);
            if (!added)
                Fail(file, Row(list, i) + "." + std::string(field),
                     Num(value) + " repeats " + Row(list, it->second));
        }
    }

    void CollectIds() {
        for (const auto& g : _so.GroupDataSO.datas)
            _groups.insert(g.GroupId);
        for (const auto& h : _so.HeroDataSO.datas)
            _heroes.insert(h.HeroId);
        for (const auto& t : _so.TecDataSO.datas)
            _tecs.insert(t.TecId);
        for (const auto& e : _so.EqDataSO.Datas)
            _equipment.insert(e.EqId);
        for (const auto& m : _so.MachineDataSO.datas)
            _machines.insert(m.MachineId);
    }

    void NonEmpty(std::string_view field, const std::vector<std::string>& list) {
        if (list.empty())
            Fail("Config.json", std::string(field), "must hold at least one line");
    }
    void AtLeast(std::string_view field, std::size_t size, std::size_t minimum, const std::string& why) {
        if (size < minimum)
            Fail("Config.json", std::string(field),
                 "has " + Num(static_cast<std::int64_t>(size)) + " entries, " + why);
    }

    void CheckConfig() {
        const Config& c = _config;
        NonEmpty("MonsterWords", c.MonsterWords);
        NonEmpty("TombWords", c.TombWords);
        NonEmpty("networkWords", c.networkWords);
        NonEmpty("NPCXiaobing", c.NPCXiaobing);
        NonEmpty("NPCDafashi", c.NPCDafashi);
        NonEmpty("NPCMerchant", c.NPCMerchant);
        NonEmpty("NPCMeinv", c.NPCMeinv);
        AtLeast("tips", c.tips.size(), DesignDataValidator::kTipCount,
                "every tip number 0 to " + Num(DesignDataValidator::kTipCount - 1) + " needs one");
        AtLeast("MerchantResetPrice", c.MerchantResetPrice.size(),
                DesignDataValidator::kMerchantResetPriceCount,
                "at least " + Num(DesignDataValidator::kMerchantResetPriceCount) + " needed");
        for (std::size_t i = 0; i < c.MerchantResetPrice.size(); ++i) {
            if (c.MerchantResetPrice[i] < 0)
                Fail("Config.json", Row("MerchantResetPrice", i), "a price must not be negative");
        }
        if (c.poolsWeight.size() != 5)
            Fail("Config.json", "poolsWeight",
                 "must hold the 5 goods pool weights, has " +
                     Num(static_cast<std::int64_t>(c.poolsWeight.size())));
        CheckWeights(
            "Config.json", "poolsWeight", c.poolsWeight.size(),
            [&](std::size_t i) { return c.poolsWeight[i]; },
            [](std::size_t i) { return Row("poolsWeight", i); });

        const std::size_t tecEntries = static_cast<std::size_t>(std::max(0, c.TecCardLevelLimit + 2));
        const std::pair<const char*, const std::vector<int>*> tecLists[] = {
            {"Tec0Effect", &c.Tec0Effect}, {"Tec0CostCoin", &c.Tec0CostCoin}, {"Tec0CostExp", &c.Tec0CostExp},
            {"Tec1Effect", &c.Tec1Effect}, {"Tec1CostCoin", &c.Tec1CostCoin}, {"Tec1CostExp", &c.Tec1CostExp},
            {"TecEffect", &c.TecEffect},   {"TecCostCoin", &c.TecCostCoin},   {"TecCostExp", &c.TecCostExp}};
        for (const auto& [name, list] : tecLists)
            AtLeast(name, list->size(), tecEntries,
                    "a tech at level TecCardLevelLimit still reads the next entry");

        const std::pair<const char*, const std::vector<int>*> firstLimits[] = {{"Tec0Effect", &c.Tec0Effect},
                                                                               {"Tec1Effect", &c.Tec1Effect}};
        for (const auto& [name, list] : firstLimits) {
            if (!list->empty() && (*list)[0] < 1)
                Fail("Config.json", Row(name, 0),
                     "the starting limit must be at least 1, else nothing can be placed");
        }
        const std::tuple<const char*, int, int> fixedLimits[] = {
            {"HeroCardStarLimit", c.HeroCardStarLimit, _limits.heroCardStarLimit},
            {"TecCardLevelLimit", c.TecCardLevelLimit, _limits.tecCardLevelLimit}};
        for (const auto& [name, value, fixed] : fixedLimits) {
            if (fixed != 0 && value != fixed)
                Fail("Config.json", name,
                     "must be " + Num(fixed) + " to agree with the chests and card marks, found " +
                         Num(value));
        }

        if (c.MerchantDiscountPro < 1 || c.MerchantDiscountPro > 100)
            Fail("Config.json", "MerchantDiscountPro",
                 "must be 1 to 100, found " + Num(c.MerchantDiscountPro));
        if (c.ChestYuanBaoMin > c.ChestYuanBaoMax)
            Fail("Config.json", "ChestYuanBaoMin", "must not exceed ChestYuanBaoMax");
        if (c.ChestYuQueMin > c.ChestYuQueMax)
            Fail("Config.json", "ChestYuQueMin", "must not exceed ChestYuQueMax");

        if (c.InitHighQualityMachineId.empty())
            Fail("Config.json", "InitHighQualityMachineId", "must name at least one machine");
        for (std::size_t i = 0; i < c.InitHighQualityMachineId.size(); ++i)
            Machine("Config.json", Row("InitHighQualityMachineId", i), c.InitHighQualityMachineId[i]);

        if (c.StartStageId > c.FinishedStageId)
            Fail("Config.json", "StartStageId", "must not exceed FinishedStageId");
        for (int id = c.StartStageId; id <= c.FinishedStageId; ++id) {
            if (!_so.StageDataSo.GetStageData(id))
                Fail("StageDataSo.json", "Datas", "no row for StageId " + Num(id) + ", which a war reaches");
        }
        for (int id = 1; id <= c.FinishedStoryStageId; ++id) {
            if (!_so.StageDataSo.GetStageData(id) && (id < c.StartStageId || id > c.FinishedStageId))
                Fail("StageDataSo.json", "Datas",
                     "no row for StageId " + Num(id) + ", which a story war reaches");
        }
    }

    // Weights must not be negative and must add up to more than zero.
    template <class WeightAt, class Where>
    void CheckWeights(std::string_view file, const std::string& pool, std::size_t count, WeightAt weightAt,
                      Where where) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const int weight = weightAt(i);
            if (weight < 0)
                Fail(file, where(i), "weight " + Num(weight) + " is negative");
            else
                total += weight;
        }
        if (total <= 0)
            Fail(file, pool, "the weights must add up to more than zero");
        else if (total > INT32_MAX)
            Fail(file, pool, "the weights add up to more than a draw can take");
    }

    void Hero(std::string_view file, const std::string& where, int id) {
        if (!_heroes.contains(id))
            Fail(file, where, "hero " + Num(id) + " does not exist");
    }
    void Machine(std::string_view file, const std::string& where, int id) {
        if (!_machines.contains(id))
            Fail(file, where, "machine " + Num(id) + " does not exist");
    }
    void Equipment(std::string_view file, const std::string& where, int id) {
        if (!_equipment.contains(id))
            Fail(file, where, "equipment " + Num(id) + " does not exist");
    }
    void Group(std::string_view file, const std::string& where, int id) {
        if (id != 0 && !_groups.contains(id))
            Fail(file, where, "group " + Num(id) + " does not exist");
    }
    const MonsterData* Monster(std::string_view file, const std::string& where, int id) {
        const MonsterData* monster = _monsters.GetMonsterData(id);
        if (!monster)
            Fail(file, where, "monster " + Num(id) + " does not exist");
        return monster;
    }

    void CheckGoods() {
        const auto& rows = _so.GoodsDataSo.datas;
        Unique("GoodsDataSo.json", "datas", rows, "goodsId", [](const GoodsData& g) { return g.goodsId; });
        // The merchant numbers one hero goods per hero row and one tech goods per tech row after the rows.
        const std::int64_t firstGenerated = static_cast<std::int64_t>(rows.size());
        const std::int64_t lastGenerated =
            firstGenerated +
            static_cast<std::int64_t>(_so.HeroDataSO.datas.size() + _so.TecDataSO.datas.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const GoodsData& g = rows[i];
            const std::string row = Row("datas", i);
            if (g.weight <= 0)
                Fail("GoodsDataSo.json", row + ".weight",
                     "must be more than zero, found " + Num(g.weight) +
                         " (a goods of weight 0 is never offered)");
            if (g.cost <= 0)
                Fail("GoodsDataSo.json", row + ".cost", "must be more than zero");
            if (g.goodsId > firstGenerated && g.goodsId <= lastGenerated)
                Fail("GoodsDataSo.json", row + ".goodsId",
                     "ids " + Num(firstGenerated + 1) + " to " + Num(lastGenerated) +
                         " belong to the generated hero and tech goods");
            if (g.goodsClass == GoodsClass::Hero)
                Hero("GoodsDataSo.json", row + ".id", g.id);
            else if (g.goodsClass == GoodsClass::Tec && !_tecs.contains(g.id))
                Fail("GoodsDataSo.json", row + ".id", "tech " + Num(g.id) + " does not exist");
            else if (g.goodsClass == GoodsClass::Ling && !_groups.contains(g.id))
                Fail("GoodsDataSo.json", row + ".id", "group " + Num(g.id) + " does not exist");
        }
        CheckGoodsPools();
    }

    // The merchant draws a pool by poolsWeight, then goods of that pool; a drawn pool without goods fails the
    // offer. Hero and tech goods are also made from the hero and tech rows.
    void CheckGoodsPools() {
        struct Pool {
            GoodsClass goodsClass;
            const char* name;
            const char* madeFrom; // the rows the merchant also makes goods of this class from, if any
            std::size_t madeFromRows;
        };
        // In poolsWeight order.
        const Pool pools[] = {{GoodsClass::Yuanbao, "Yuanbao", nullptr, 0},
                              {GoodsClass::Yuque, "Yuque", nullptr, 0},
                              {GoodsClass::Ling, "Ling", nullptr, 0},
                              {GoodsClass::Hero, "Hero", "HeroDataSO.json", _so.HeroDataSO.datas.size()},
                              {GoodsClass::Tec, "Tec", "TecDataSO.json", _so.TecDataSO.datas.size()}};
        const auto& weights = _config.poolsWeight;
        const auto& rows = _so.GoodsDataSo.datas;
        for (std::size_t i = 0; i < weights.size() && i < std::size(pools); ++i) {
            const Pool& pool = pools[i];
            if (weights[i] <= 0 || pool.madeFromRows > 0 ||
                std::any_of(rows.begin(), rows.end(),
                            [&](const GoodsData& g) { return g.goodsClass == pool.goodsClass; }))
                continue;
            Fail("Config.json", Row("poolsWeight", i),
                 "the " + std::string(pool.name) + " pool has weight " + Num(weights[i]) +
                     " but GoodsDataSo.json holds no " + pool.name + " goods" +
                     (pool.madeFrom ? std::string(" and ") + pool.madeFrom + " no rows to make them from"
                                    : std::string()));
        }
    }

    void CheckGroups() {
        const auto& rows = _so.GroupDataSO.datas;
        Unique("GroupDataSO.json", "datas", rows, "GroupId", [](const GroupData& g) { return g.GroupId; });
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].GroupId != 0)
                Hero("GroupDataSO.json", Row("datas", i) + ".GroupMasterId", rows[i].GroupMasterId);
        }
        for (int id : _limits.requiredGroupIds) {
            if (!_groups.contains(id))
                Fail("GroupDataSO.json", "datas", "group " + Num(id) + " does not exist");
        }
    }

    void CheckHeroes() {
        const auto& rows = _so.HeroDataSO.datas;
        Unique("HeroDataSO.json", "datas", rows, "HeroId", [](const HeroData& h) { return h.HeroId; });
        const bool priceCut = _equipment.contains(DesignDataValidator::kPriceCutEqId);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const HeroData& h = rows[i];
            const std::string row = Row("datas", i);
            Group("HeroDataSO.json", row + ".GroupId", h.GroupId);
            _usedClasses.emplace(h.CombatHeroClass, i);
            if (h.Quality < 1 || h.Quality > DesignDataValidator::kQualityMax)
                Fail("HeroDataSO.json", row + ".Quality",
                     "must be 1 to " + Num(DesignDataValidator::kQualityMax) + ", found " + Num(h.Quality));
            if (h.ConsumeEnergy < 1)
                Fail("HeroDataSO.json", row + ".ConsumeEnergy", "must be at least 1");
            else if (_limits.maxEnergy > 0 && h.ConsumeEnergy > _limits.maxEnergy)
                Fail("HeroDataSO.json", row + ".ConsumeEnergy",
                     "must be at most the scene's maxEnergy " + Num(_limits.maxEnergy) + ", found " +
                         Num(h.ConsumeEnergy) +
                         " (the energy bar never fills that far, so the skill never casts)");
            if (h.ReviveRound < 1)
                Fail("HeroDataSO.json", row + ".ReviveRound", "must be at least 1");
            if (priceCut && h.StagePrice < DesignDataValidator::kPriceCut)
                Fail("HeroDataSO.json", row + ".StagePrice",
                     "must be at least " + Num(DesignDataValidator::kPriceCut) + " while equipment " +
                         Num(DesignDataValidator::kPriceCutEqId) + " lowers the sale base by as much");
        }
    }

    void StarRows(std::string_view file, const UpStarDataSO& table, int limit, std::string_view limitName) {
        Unique(file, "datas", table.datas, "Star", [](const UpStarData& u) { return u.Star; });
        for (int star = 0; star < limit; ++star) {
            const bool found = std::any_of(table.datas.begin(), table.datas.end(),
                                           [&](const UpStarData& u) { return u.Star == star; });
            if (!found)
                Fail(file, "datas",
                     "no row for Star " + Num(star) + " (every star below " + std::string(limitName) + " " +
                         Num(limit) + " needs one)");
        }
    }

    void CheckUpStars() {
        StarRows("HeroCardUpStarDataSO.json", _so.HeroCardUpStarDataSO, _config.HeroCardStarLimit,
                 "HeroCardStarLimit");
        StarRows("TecCardUpStarDataSO.json", _so.TecCardUpStarDataSO, _config.TecCardLevelLimit,
                 "TecCardLevelLimit");
    }

    void CheckTecs() {
        const auto& rows = _so.TecDataSO.datas;
        Unique("TecDataSO.json", "datas", rows, "TecId", [](const TecData& t) { return t.TecId; });
        for (std::size_t i = 0; i < rows.size(); ++i)
            Group("TecDataSO.json", Row("datas", i) + ".GroupId", rows[i].GroupId);
    }

    void CheckHeroClassesAndSkills() {
        Unique("HeroClassDataSo.json", "Datas", _so.HeroClassDataSo.Datas, "CombatHeroClass",
               [](const HeroClassData& c) { return static_cast<int>(c.CombatHeroClass); });
        // A run hero climbs to the number of run star rows; the card window shows stars 0 to the card limit.
        const int topStar =
            std::max(_config.HeroCardStarLimit, static_cast<int>(_so.StageUpStarDataSO.datas.size()));
        for (int value = 0; value <= CombatHeroClassMax; ++value) {
            const auto heroClass = static_cast<CombatHeroClass>(value);
            const SkillDataSO* skills = _so.GetSkillDataSO(heroClass);
            const std::string file = SkillFile(heroClass);
            Unique(file, "Datas", skills->Datas, "Star", [](const SkillData& s) { return s.Star; });
            auto used = _usedClasses.find(heroClass);
            if (used == _usedClasses.end())
                continue;
            const std::string hero = "HeroDataSO.json " + Row("datas", used->second) + ".CombatHeroClass";
            if (!_so.HeroClassDataSo.GetHeroClassData(heroClass))
                Fail("HeroClassDataSo.json", "Datas", "no row for class " + Num(value) + ", used by " + hero);
            for (int star = 0; star <= topStar; ++star) {
                if (!skills->GetSkillData(star))
                    Fail(file, "Datas",
                         "no row for Star " + Num(star) + " of class " + Num(value) + ", used by " + hero);
            }
        }
    }

    static std::string SkillFile(CombatHeroClass heroClass) {
        static constexpr std::string_view names[] = {
            "ShangGu", "MeiRen", "GongJiang", "ZhanShi",   "SiShi",   "SheShou",
            "FaShi",   "JunShi", "NuShou",    "TongShuai", "TianShi", "DuDu",
            "DaDun",   "DaDao",  "ShenYi",    "FeiJiang",  "MouShi",  "ChangQiang"};
        return std::string(names[static_cast<int>(heroClass)]) + "SkillDataSo.json";
    }

    void CheckEquipment() {
        const auto& rows = _so.EqDataSO.Datas;
        Unique("EqDataSO.json", "Datas", rows, "EqId", [](const EqData& e) { return e.EqId; });
        CheckWeights(
            "EqDataSO.json", "Datas", rows.size(), [&](std::size_t i) { return rows[i].Weight; },
            [](std::size_t i) { return Row("Datas", i) + ".Weight"; });
    }

    void CheckRecipes() {
        const auto& rows = _so.RecipeDataSO.datas;
        Unique("RecipeDataSO.json", "datas", rows, "RecipeResultId",
               [](const RecipeData& r) { return r.RecipeResultId; });
        std::map<std::multiset<int>, std::size_t> materials;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = Row("datas", i);
            Equipment("RecipeDataSO.json", row + ".RecipeResultId", rows[i].RecipeResultId);
            if (rows[i].RecipeMaterials.empty())
                Fail("RecipeDataSO.json", row + ".RecipeMaterials", "must name at least one piece");
            for (std::size_t m = 0; m < rows[i].RecipeMaterials.size(); ++m)
                Equipment("RecipeDataSO.json", row + "." + Row("RecipeMaterials", m),
                          rows[i].RecipeMaterials[m]);
            // The first recipe matching the chosen pieces wins, so a second one with the same pieces is dead.
            const auto [first, added] = materials.emplace(
                std::multiset<int>(rows[i].RecipeMaterials.begin(), rows[i].RecipeMaterials.end()), i);
            if (!added)
                Fail("RecipeDataSO.json", row + ".RecipeMaterials",
                     "the same pieces as " + Row("datas", first->second) + ", which is always chosen first");
        }
    }

    void CheckRunStarsAndGrades() {
        const auto& stars = _so.StageUpStarDataSO.datas;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (stars[i].Star != static_cast<int>(i))
                Fail("StageUpStarDataSO.json", Row("datas", i) + ".Star",
                     "must equal the row's position " + Num(static_cast<std::int64_t>(i)));
            if (stars[i].CostCardNum < 1)
                Fail("StageUpStarDataSO.json", Row("datas", i) + ".CostCardNum",
                     "must be at least 1, else one duplicate climbs several stars");
        }
        const auto& grades = _so.StageUpGradeDataSO.datas;
        for (std::size_t i = 0; i < grades.size(); ++i) {
            if (grades[i].Exp <= 0)
                Fail("StageUpGradeDataSO.json", Row("datas", i) + ".Exp", "must be more than zero");
        }
    }

    void CheckMachines() {
        Unique("MachineDataSO.json", "datas", _so.MachineDataSO.datas, "MachineId",
               [](const MachineData& m) { return m.MachineId; });
        const auto& maps = _so.MapMachineDataSO.datas;
        Unique("MapMachineDataSO.json", "datas", maps, "MapId",
               [](const MapMachineData& m) { return m.MapId; });
        for (std::size_t i = 0; i < maps.size(); ++i) {
            for (std::size_t c = 0; c < maps[i].CombatMachineIdArray.size(); ++c) {
                if (maps[i].CombatMachineIdArray[c] != 0)
                    Machine("MapMachineDataSO.json", Row("datas", i) + "." + Row("CombatMachineIdArray", c),
                            maps[i].CombatMachineIdArray[c]);
            }
        }
        const auto& random = _so.RandomMapMachineDataSO.Datas;
        for (std::size_t i = 0; i < random.size(); ++i)
            Machine("RandomMapMachineDataSO.json", Row("Datas", i) + ".MachineId", random[i].MachineId);
        if (_config.PerCellHasMapMachinePro > 0)
            CheckWeights(
                "RandomMapMachineDataSO.json", "Datas", random.size(),
                [&](std::size_t i) { return random[i].Weight; },
                [](std::size_t i) { return Row("Datas", i) + ".Weight"; });
    }

    void CheckPool(const std::string& where, const EnemyData& enemy, bool boss) {
        const auto& pool = enemy.MonsterPoolSO.Datas;
        const std::string poolPath = where + ".MonsterPoolSO.Datas";
        CheckWeights(
            "StageDataSo.json", poolPath, pool.size(), [&](std::size_t i) { return pool[i].Weight; },
            [&](std::size_t i) { return where + ".MonsterPoolSO." + Row("Datas", i) + ".Weight"; });
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const std::string field = where + ".MonsterPoolSO." + Row("Datas", i) + ".MonsterId";
            const MonsterData* monster = Monster("StageDataSo.json", field, pool[i].MonsterId);
            if (monster && monster->IsBoss != boss)
                Fail("StageDataSo.json", field,
                     "monster " + Num(pool[i].MonsterId) + (boss ? " is not a boss" : " is a boss"));
        }
        if (enemy.SpawnTime < 0)
            Fail("StageDataSo.json", where + ".SpawnTime", "must not be negative");
        if (!(enemy.Interval > 0))
            Fail("StageDataSo.json", where + ".Interval", "must be more than zero");
    }

    void CheckStages() {
        const auto& rows = _so.StageDataSo.Datas;
        Unique("StageDataSo.json", "Datas", rows, "StageId", [](const StageData& s) { return s.StageId; });
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = Row("Datas", i);
            if (rows[i].ChestNumber < 0)
                Fail("StageDataSo.json", row + ".ChestNumber", "must not be negative");
            CheckPool(row + ".NormalEnemyDataSO", rows[i].NormalEnemyDataSO.enemyData, false);
            CheckPool(row + ".BossEnemyDataSO", rows[i].BossEnemyDataSO.enemyData, true);
            CheckPool(row + ".WildEnemyDataSO", rows[i].WildEnemyDataSO.enemyData, false);
        }
    }

    enum class Wave { Normal, Boss, Wild, Qipao };

    void CheckStoryWave(const std::string& where, const StoryEnemyDataSO& wave, Wave kind) {
        constexpr std::string_view file = "StoryStageManager.json";
        const auto& entries = wave.Datas;
        if ((kind == Wave::Boss || kind == Wave::Qipao) && entries.empty())
            Fail(file, where + ".Datas", "must hold at least one entry");
        const int spawners = kind == Wave::Wild ? _limits.wildSpawnerCount : _limits.normalSpawnerCount;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const StoryEnemyData& e = entries[i];
            const std::string row = where + "." + Row("Datas", i);
            const MonsterData* monster = Monster(file, row + ".monsterId", e.monsterId);
            if (monster && monster->IsBoss != (kind == Wave::Boss))
                Fail(file, row + ".monsterId",
                     "monster " + Num(e.monsterId) + (kind == Wave::Boss ? " is not a boss" : " is a boss"));
            if (e.quantity < 0)
                Fail(file, row + ".quantity", "must not be negative");
            if (kind == Wave::Boss && i == 0 && e.quantity < 1)
                Fail(file, row + ".quantity", "the boss must come at least once");
            if (e.SpawnTime < 0)
                Fail(file, row + ".SpawnTime", "must not be negative");
            if (!(e.Interval > 0))
                Fail(file, row + ".Interval", "must be more than zero");
            if (kind == Wave::Qipao)
                continue; // spawns at random normal spawn points; its own indexes are not read
            if (kind == Wave::Boss && e.spawnerIdArray.empty())
                Fail(file, row + ".spawnerIdArray", "must name a spawn point");
            for (std::size_t s = 0; s < e.spawnerIdArray.size(); ++s) {
                const int index = e.spawnerIdArray[s];
                if (index < 0 || (spawners >= 0 && index >= spawners))
                    Fail(file, row + "." + Row("spawnerIdArray", s),
                         "spawn point " + Num(index) + " is out of range" +
                             (spawners >= 0 ? " (0 to " + Num(spawners - 1) + ")" : ""));
            }
        }
    }

    void CheckStories() {
        constexpr std::string_view file = "StoryStageManager.json";
        const auto& stories = _so.StoryStageManager.storyStageDataSOs;
        if (stories.empty())
            Fail(file, "storyStageDataSOs", "must hold at least one story");
        Unique(file, "storyStageDataSOs", stories, "StoryStageId",
               [](const StoryStageDataSO& s) { return s.StoryStageId; });
        for (std::size_t k = 0; k < stories.size(); ++k) {
            const StoryStageDataSO& story = stories[k];
            const std::string storyRow = Row("storyStageDataSOs", k);
            Unique(file, storyRow + ".Datas", story.Datas, "StageId",
                   [](const StoryStageData& s) { return s.StageId; });
            for (int id = 1; id <= _config.FinishedStoryStageId; ++id) {
                const bool found = std::any_of(story.Datas.begin(), story.Datas.end(),
                                               [&](const StoryStageData& s) { return s.StageId == id; });
                if (!found)
                    Fail(file, storyRow + ".Datas",
                         "no row for StageId " + Num(id) + ", which the story war reaches");
            }
            for (std::size_t i = 0; i < story.Datas.size(); ++i) {
                const StoryStageData& stage = story.Datas[i];
                const std::string row = storyRow + "." + Row("Datas", i);
                if (stage.ChestNumber < 0)
                    Fail(file, row + ".ChestNumber", "must not be negative");
                CheckStoryWave(row + ".NormalStoryEnemyDataSO", stage.NormalStoryEnemyDataSO, Wave::Normal);
                CheckStoryWave(row + ".BossStoryEnemyDataSO", stage.BossStoryEnemyDataSO, Wave::Boss);
                CheckStoryWave(row + ".WildStoryEnemyDataSO", stage.WildStoryEnemyDataSO, Wave::Wild);
                CheckStoryWave(row + ".QipaoStoryEnemyDataSO", stage.QipaoStoryEnemyDataSO, Wave::Qipao);
            }
        }
    }

    void CheckMonsters() {
        constexpr std::string_view file = "monsters.json";
        for (const auto& [id, m] : _monsters.MonsterDatas) {
            const std::string row = "MonsterId " + Num(id);
            if (m.DropMonsterPro != 0) {
                if (m.DropMonsterId.empty())
                    Fail(file, row + ", DropMonsterId", "must name a monster when DropMonsterPro is not 0");
                for (int drop : m.DropMonsterId)
                    Monster(file, row + ", DropMonsterId", drop);
            }
            if (m.DropEqPro != 0) {
                if (m.DropEqId.empty())
                    Fail(file, row + ", DropEqId", "must name equipment when DropEqPro is not 0");
                for (int drop : m.DropEqId)
                    Equipment(file, row + ", DropEqId", drop);
            }
            if (m.DropBulletId < 0 || m.DropBulletId > DesignDataValidator::kDropBulletIdMax)
                Fail(file, row + ", DropBulletId",
                     "must be 0 to " + Num(DesignDataValidator::kDropBulletIdMax) + ", found " +
                         Num(m.DropBulletId));
        }
    }

    void CheckRequired() {
        for (int id : _limits.requiredHeroIds)
            Hero("HeroDataSO.json", "datas", id);
        for (int id : _limits.requiredMachineIds)
            Machine("MachineDataSO.json", "datas", id);
        for (int id : _limits.requiredTecIds) {
            if (!_tecs.contains(id))
                Fail("TecDataSO.json", "datas", "tech " + Num(id) + " does not exist");
        }
        for (int id : _limits.requiredStoryIds) {
            const auto& stories = _so.StoryStageManager.storyStageDataSOs;
            if (std::none_of(stories.begin(), stories.end(),
                             [&](const StoryStageDataSO& s) { return s.StoryStageId == id; }))
                Fail("StoryStageManager.json", "storyStageDataSOs", "story " + Num(id) + " does not exist");
        }
    }

    const Config& _config;
    const ConfigSO& _so;
    const DataTable& _monsters;
    const DesignDataLimits& _limits;
    std::set<int> _groups, _heroes, _tecs, _equipment, _machines;
    std::map<CombatHeroClass, std::size_t> _usedClasses; // class -> first hero row using it
    std::vector<std::string> _errors;
};

} // namespace

std::vector<std::string> DesignDataValidator::Validate(const DesignData& data,
                                                       const DesignDataLimits& limits) {
    return Checker(data, limits).Run();
}

void DesignDataValidator::Check(const DesignData& data, const DesignDataLimits& limits) {
    const auto errors = Validate(data, limits);
    if (errors.empty())
        return;
    std::string message =
        "the design data has " + Num(static_cast<std::int64_t>(errors.size())) + " error(s):";
    for (const auto& error : errors)
        message += "\n" + error;
    throw DesignDataError(message);
}
