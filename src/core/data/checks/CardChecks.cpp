/*
 * Checks the card, equipment, recipe, star and machine tables for bad values and for ids that lead
 * nowhere. Failures go through Fail and the checks carry on, so one run can report many. The id
 * sets _groups and _equipment are read here and must be filled beforehand. CheckHeroes also notes
 * in _usedClasses which classes heroes use; CheckHeroClassesAndSkills reads those notes, so it has
 * to run later.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>

namespace design_checks {

void DesignDataChecker::CheckGroups() {
    const auto& rows = _so.GroupDataSO.datas;
    Unique("GroupDataSO.json", "datas", rows, "GroupId", [](const GroupData& g) { return g.GroupId; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Group 0 is exempt from naming a leading hero, but its id still has to be unique.
        if (rows[i].GroupId != 0)
            Hero("GroupDataSO.json", Row("datas", i) + ".GroupMasterId", rows[i].GroupMasterId);
    }
    for (int id : _limits.requiredGroupIds) {
        // A missing group has no row to point at, so the failure names the whole list.
        if (!_groups.contains(id))
            Fail("GroupDataSO.json", "datas", "group " + Num(id) + " does not exist");
    }
}

void DesignDataChecker::CheckHeroes() {
    const auto& rows = _so.HeroDataSO.datas;
    Unique("HeroDataSO.json", "datas", rows, "HeroId", [](const HeroData& h) { return h.HeroId; });
    // Looked up once, as it is the same for all heroes: the higher price floor applies only when
    // the price-cutting piece is in the equipment table.
    const bool priceCut = _equipment.contains(DesignDataValidator::kPriceCutEqId);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HeroData& h = rows[i];
        const std::string row = Row("datas", i);
        Group("HeroDataSO.json", row + ".GroupId", h.GroupId);
        // emplace keeps the entry that is already there, so the map holds the first hero row of
        // each class, and later messages name that row.
        _usedClasses.emplace(h.CombatHeroClass, i);
        if (h.Quality < 1 || h.Quality > DesignDataValidator::kQualityMax)
            Fail("HeroDataSO.json", row + ".Quality",
                 "must be 1 to " + Num(DesignDataValidator::kQualityMax) + ", found " + Num(h.Quality));
        // The two energy tests are chained, so one value gives one failure at most. A maxEnergy of
        // 0 switches the upper test off.
        if (h.ConsumeEnergy < 1)
            Fail("HeroDataSO.json", row + ".ConsumeEnergy", "must be at least 1");
        else if (_limits.maxEnergy > 0 && h.ConsumeEnergy > _limits.maxEnergy)
            Fail("HeroDataSO.json", row + ".ConsumeEnergy",
                 "must be at most the scene's maxEnergy " + Num(_limits.maxEnergy) + ", found " +
                     Num(h.ConsumeEnergy) +
                     " (the energy bar never fills that far, so the skill never casts)");
        if (h.ReviveRound < 1)
            Fail("HeroDataSO.json", row + ".ReviveRound", "must be at least 1");
        if (h.InitHealthMax < 1)
            Fail("HeroDataSO.json", row + ".InitHealthMax",
                 "must be at least 1, found " + Num(h.InitHealthMax));
        if (h.StagePrice < 0)
            Fail("HeroDataSO.json", row + ".StagePrice", "must not be negative, found " + Num(h.StagePrice));
        // Separate from the test above, so with the piece present a price of -1 gives two failures
        // and a price of 2 gives just this one.
        if (priceCut && h.StagePrice < DesignDataValidator::kPriceCut)
            Fail("HeroDataSO.json", row + ".StagePrice",
                 "must be at least " + Num(DesignDataValidator::kPriceCut) + " while equipment " +
                     Num(DesignDataValidator::kPriceCutEqId) + " lowers the sale base by as much");
    }
}

// Shared by the hero and tech card tables; file and limitName go into the messages, so that each
// failure names its own table and setting.
void DesignDataChecker::StarRows(std::string_view file, const UpStarDataSO& table, int limit,
                                 std::string_view limitName) {
    Unique(file, "datas", table.datas, "Star", [](const UpStarData& u) { return u.Star; });
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        if (table.datas[i].CostYuanBao < 0)
            Fail(file, Row("datas", i) + ".CostYuanBao",
                 "must not be negative, found " + Num(table.datas[i].CostYuanBao));
        if (table.datas[i].CostCardNum < 0)
            Fail(file, Row("datas", i) + ".CostCardNum",
                 "must not be negative, found " + Num(table.datas[i].CostCardNum));
    }
    // A row's Star is the level climbed from, so the limit itself needs no row: a limit of 3 asks
    // for 0, 1 and 2. Rows at or above the limit are accepted, and a limit of 0 asks for none.
    for (int star = 0; star < limit; ++star) {
        const bool found = std::any_of(table.datas.begin(), table.datas.end(),
                                       [&](const UpStarData& u) { return u.Star == star; });
        if (!found)
            Fail(file, "datas",
                 "no row for Star " + Num(star) + " (every star below " + std::string(limitName) + " " +
                     Num(limit) + " needs one)");
    }
}

void DesignDataChecker::CheckUpStars() {
    StarRows("HeroCardUpStarDataSO.json", _so.HeroCardUpStarDataSO, _config.HeroCardStarLimit,
             "HeroCardStarLimit");
    StarRows("TecCardUpStarDataSO.json", _so.TecCardUpStarDataSO, _config.TecCardLevelLimit,
             "TecCardLevelLimit");
}

// An empty table passes here, since this method tests only the rows that exist.
void DesignDataChecker::CheckTecs() {
    const auto& rows = _so.TecDataSO.datas;
    Unique("TecDataSO.json", "datas", rows, "TecId", [](const TecData& t) { return t.TecId; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        Group("TecDataSO.json", Row("datas", i) + ".GroupId", rows[i].GroupId);
}

void DesignDataChecker::CheckHeroClassesAndSkills() {
    Unique("HeroClassDataSo.json", "Datas", _so.HeroClassDataSo.Datas, "CombatHeroClass",
           [](const HeroClassData& c) { return static_cast<int>(c.CombatHeroClass); });
    // A run hero climbs to the number of run star rows; the card window shows stars 0 to the card limit.
    const int topStar =
        std::max(_config.HeroCardStarLimit, static_cast<int>(_so.StageUpStarDataSO.datas.size()));
    // The upper bound is included. A new class therefore needs a skill table that GetSkillDataSO
    // can return and a name in SkillFile, as both are asked for here whether or not a hero uses
    // the class.
    for (int value = 0; value <= CombatHeroClassMax; ++value) {
        const auto heroClass = static_cast<CombatHeroClass>(value);
        const SkillDataSO* skills = _so.GetSkillDataSO(heroClass);
        const std::string file = SkillFile(heroClass);
        Unique(file, "Datas", skills->Datas, "Star", [](const SkillData& s) { return s.Star; });
        for (std::size_t i = 0; i < skills->Datas.size(); ++i) {
            const SkillData& row = skills->Datas[i];
            // Tick, coin and energy counts, and how long a skill's bullet lasts.
            if (row.SpawnTimes < 0)
                Fail(file, Row("Datas", i) + ".SpawnTimes",
                     "must not be negative, found " + Num(row.SpawnTimes));
            // Written as a negated comparison so that NaN fails as well; "BulletDuration < 0"
            // would let it through.
            if (!(row.BulletDuration >= 0))
                Fail(file, Row("Datas", i) + ".BulletDuration", "must not be negative");
        }
        auto used = _usedClasses.find(heroClass);
        // The row values of an unused class have been tested above, but its class row and its full
        // set of stars are needed only when a hero has the class.
        if (used == _usedClasses.end())
            continue;
        const std::string hero = "HeroDataSO.json " + Row("datas", used->second) + ".CombatHeroClass";
        if (!_so.HeroClassDataSo.GetHeroClassData(heroClass))
            Fail("HeroClassDataSo.json", "Datas", "no row for class " + Num(value) + ", used by " + hero);
        // The top star is included. With 7 run star rows and a card limit of 5, topStar is 7, and
        // the class needs the eight rows for stars 0 to 7.
        for (int star = 0; star <= topStar; ++star) {
            if (!skills->GetSkillData(star))
                Fail(file, "Datas",
                     "no row for Star " + Num(star) + " of class " + Num(value) + ", used by " + hero);
        }
    }
}

std::string DesignDataChecker::SkillFile(CombatHeroClass heroClass) {
    // Indexed by the enum's number, so the order here must follow the enum. The loader's list of
    // the same files has another order, which is harmless there because it pairs names with
    // tables; copying that order here would put the wrong file in messages.
    static constexpr std::string_view names[] = {"ShangGu",  "MeiRen", "GongJiang", "ZhanShi", "SiShi",
                                                 "SheShou",  "FaShi",  "JunShi",    "NuShou",  "TongShuai",
                                                 "TianShi",  "DuDu",   "DaDun",     "DaDao",   "ShenYi",
                                                 "FeiJiang", "MouShi", "ChangQiang"};
    return std::string(names[static_cast<int>(heroClass)]) + "SkillDataSo.json";
}

void DesignDataChecker::CheckEquipment() {
    const auto& rows = _so.EqDataSO.Datas;
    Unique("EqDataSO.json", "Datas", rows, "EqId", [](const EqData& e) { return e.EqId; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Price < 0)
            Fail("EqDataSO.json", Row("Datas", i) + ".Price",
                 "must not be negative, found " + Num(rows[i].Price));
    }
    // CheckWeights gets the row count and two functions of the row index, one for the weight and
    // one for the place to name in a failure. That lets it serve tables with different row types.
    CheckWeights(
        "EqDataSO.json", "Datas", rows.size(), [&](std::size_t i) { return rows[i].Weight; },
        [](std::size_t i) { return Row("Datas", i) + ".Weight"; });
}

void DesignDataChecker::CheckRecipes() {
    const auto& rows = _so.RecipeDataSO.datas;
    Unique("RecipeDataSO.json", "datas", rows, "RecipeResultId",
           [](const RecipeData& r) { return r.RecipeResultId; });
    // The key is a multiset, so order is ignored and repeats count: 3, 5, 3 equals 3, 3, 5 but not
    // 3, 5. The value is the row where that set first appeared.
    std::map<std::multiset<int>, std::size_t> materials;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = Row("datas", i);
        Equipment("RecipeDataSO.json", row + ".RecipeResultId", rows[i].RecipeResultId);
        // The emptiness test does not skip the rest, so two recipes without materials are also
        // reported as having the same pieces.
        if (rows[i].RecipeMaterials.empty())
            Fail("RecipeDataSO.json", row + ".RecipeMaterials", "must name at least one piece");
        for (std::size_t m = 0; m < rows[i].RecipeMaterials.size(); ++m)
            Equipment("RecipeDataSO.json", row + "." + Row("RecipeMaterials", m), rows[i].RecipeMaterials[m]);
        // The first recipe matching the chosen pieces wins, so a second one with the same pieces is dead.
        const auto [first, added] = materials.emplace(
            std::multiset<int>(rows[i].RecipeMaterials.begin(), rows[i].RecipeMaterials.end()), i);
        // emplace leaves an existing entry alone, so with three equal recipes the second and the
        // third both point back to the first.
        if (!added)
            Fail("RecipeDataSO.json", row + ".RecipeMaterials",
                 "the same pieces as " + Row("datas", first->second) + ", which is always chosen first");
    }
}

void DesignDataChecker::CheckRunStarsAndGrades() {
    const auto& stars = _so.StageUpStarDataSO.datas;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // The first row must have Star 0, the second Star 1 and so on. This rules out gaps and
        // duplicates in one test, so Unique is not called for this table.
        if (stars[i].Star != static_cast<int>(i))
            Fail("StageUpStarDataSO.json", Row("datas", i) + ".Star",
                 "must equal the row's position " + Num(static_cast<std::int64_t>(i)));
        if (stars[i].CostCardNum < 1)
            Fail("StageUpStarDataSO.json", Row("datas", i) + ".CostCardNum",
                 "must be at least 1, else one duplicate climbs several stars");
    }
    const auto& grades = _so.StageUpGradeDataSO.datas;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        // Grade rows have no number of their own to compare, so only the amount is tested.
        if (grades[i].Exp <= 0)
            Fail("StageUpGradeDataSO.json", Row("datas", i) + ".Exp", "must be more than zero");
    }
}

void DesignDataChecker::CheckMachines() {
    Unique("MachineDataSO.json", "datas", _so.MachineDataSO.datas, "MachineId",
           [](const MachineData& m) { return m.MachineId; });
    for (std::size_t i = 0; i < _so.MachineDataSO.datas.size(); ++i) {
        const MachineData& m = _so.MachineDataSO.datas[i];
        // Machines follow the same floors as heroes for health and price, but the price-cutting
        // piece does not raise theirs.
        if (m.InitHealthMax < 1)
            Fail("MachineDataSO.json", Row("datas", i) + ".InitHealthMax",
                 "must be at least 1, found " + Num(m.InitHealthMax));
        if (m.StagePrice < 0)
            Fail("MachineDataSO.json", Row("datas", i) + ".StagePrice",
                 "must not be negative, found " + Num(m.StagePrice));
    }
    const auto& maps = _so.MapMachineDataSO.datas;
    Unique("MapMachineDataSO.json", "datas", maps, "MapId", [](const MapMachineData& m) { return m.MapId; });
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // A story run places entry c on the c-th cell of the grid.
        const std::size_t entries = maps[i].CombatMachineIdArray.size();
        // Fewer entries than cells are accepted. A gridCellCount of 0 means the size is not known
        // and turns the test off.
        if (_limits.gridCellCount > 0 && entries > static_cast<std::size_t>(_limits.gridCellCount))
            Fail("MapMachineDataSO.json", Row("datas", i) + ".CombatMachineIdArray",
                 "holds " + Num(static_cast<std::int64_t>(entries)) + " entries, more than the grid's " +
                     Num(_limits.gridCellCount) + " cells");
        for (std::size_t c = 0; c < maps[i].CombatMachineIdArray.size(); ++c) {
            // 0 marks an empty cell and is not looked up; any other value has to be a machine id.
            if (maps[i].CombatMachineIdArray[c] != 0)
                Machine("MapMachineDataSO.json", Row("datas", i) + "." + Row("CombatMachineIdArray", c),
                        maps[i].CombatMachineIdArray[c]);
        }
    }
    const auto& random = _so.RandomMapMachineDataSO.Datas;
    // The ids are tested even when the chance below is 0, so a switched-off table still may not
    // name a machine that does not exist.
    for (std::size_t i = 0; i < random.size(); ++i)
        Machine("RandomMapMachineDataSO.json", Row("Datas", i) + ".MachineId", random[i].MachineId);
    // Weights matter only when a cell can get a random machine. At a chance of 0 or less they are
    // not tested.
    if (_config.PerCellHasMapMachinePro > 0)
        CheckWeights(
            "RandomMapMachineDataSO.json", "Datas", random.size(),
            [&](std::size_t i) { return random[i].Weight; },
            [](std::size_t i) { return Row("Datas", i) + ".Weight"; });
}

} // namespace design_checks
