/*
 * Tests the design data against numbers and ids that are fixed in code, such as the last ranked
 * stage or the machine classes with a skill. CheckCodeRules runs six passes that read the tables
 * without changing them and report through Fail, so a broken rule never hides a later one. The
 * passes do not feed each other and mostly search the rows directly. CheckCodeMachines also calls
 * Equipment, which looks ids up in a set, so CollectIds must have run before.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>
#include <set>

namespace design_checks {

namespace {

constexpr std::string_view kConfig = "Config.json";
// The rank tables cover normal stage counters up to 28 and story counters up to 11.
constexpr int kLastRankedStageId = 27;
// One below the last covered counter, like the constant above: after story stage 10 a counter can
// step to 11 and still be inside the tables.
constexpr int kLastRankedStoryStageId = 10;
// The InitStar message in CheckHeroRows spells out "0 to 5" as text, so change both together.
constexpr int kMaxCardStar = 5;

// CheckCodeMachines compares HasSkill with this list, and its message names the same three
// classes. A class added here needs adding there too.
bool IsSkillMachine(CombatMachineClass machineClass) {
    return machineClass == CombatMachineClass::LianNu || machineClass == CombatMachineClass::DiLei ||
           machineClass == CombatMachineClass::GunMu;
}

} // namespace

void DesignDataChecker::CheckCodeRules() {
    CheckConfigRanges();
    CheckHeroRows();
    CheckRunStart();
    CheckCodeMachines();
    CheckCardCosts();
    CheckWinnable();
}

// Values the run reads as counts, percentages and costs.
void DesignDataChecker::CheckConfigRanges() {
    const Config& c = _config;
    // Both ends are allowed: a percentage of 100 passes, 101 fails.
    const auto range = [&](std::string_view field, int value, int low, int high) {
        if (value < low || value > high)
            Fail(kConfig, std::string(field),
                 "must be " + Num(low) + " to " + Num(high) + ", found " + Num(value));
    };
    const auto atLeast = [&](std::string_view field, int value, int low) {
        if (value < low)
            Fail(kConfig, std::string(field), "must be at least " + Num(low) + ", found " + Num(value));
    };
    // Only the upper end is tested here; CheckConfigNumbers keeps StartStageId from exceeding this
    // value.
    if (c.FinishedStageId > kLastRankedStageId)
        Fail(kConfig, "FinishedStageId",
             "must be at most " + Num(kLastRankedStageId) + " (the rank tables), found " +
                 Num(c.FinishedStageId));
    // The lower end matters as well: with 0, the story loop in CheckConfigNumbers, which starts at
    // 1, would look at no stage.
    range("FinishedStoryStageId", c.FinishedStoryStageId, 1, kLastRankedStoryStageId);
    // With the floor of 0 below, this also catches a negative limit: for a limit of -1, a start of
    // 0 exceeds it and a start of -1 is under the floor.
    if (c.StageCoinInit > c.StageCoinLimit)
        Fail(kConfig, "StageCoinInit", "must not exceed StageCoinLimit");
    atLeast("StageCoinInit", c.StageCoinInit, 0);
    if (c.StageExpInit > c.StageExpLimit)
        Fail(kConfig, "StageExpInit", "must not exceed StageExpLimit");
    // Zero is refused for these four values, while the costs further down accept it.
    atLeast("GreatWallHp", c.GreatWallHp, 1);
    atLeast("NoAdPaying", c.NoAdPaying, 1);
    atLeast("AdCoin", c.AdCoin, 1);
    atLeast("DiznessLimitValue", c.DiznessLimitValue, 1);
    range("PerCellHasMapMachinePro", c.PerCellHasMapMachinePro, 0, 100);
    range("ChestChestPro", c.ChestChestPro, 0, 100);
    atLeast("StageHeroCallBackCost", c.StageHeroCallBackCost, 0);
    atLeast("ResetTecCost", c.ResetTecCost, 0);
    atLeast("AddExpByCard", c.AddExpByCard, 0);
    // Counts a run, a day or a chest starts from or gives.
    atLeast("StageExpInit", c.StageExpInit, 0);
    atLeast("StoryTimesReset", c.StoryTimesReset, 0);
    atLeast("StoryTimesByAdReset", c.StoryTimesByAdReset, 0);
    // CheckConfigNumbers keeps each minimum at or below its maximum, so a floor on the minimum
    // covers the maximum too.
    atLeast("ChestYuanBaoMin", c.ChestYuanBaoMin, 0);
    atLeast("ChestYuQueMin", c.ChestYuQueMin, 0);
}

void DesignDataChecker::CheckHeroRows() {
    const auto& rows = _so.HeroDataSO.datas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HeroData& h = rows[i];
        const std::string row = Row("datas", i);
        if (h.InitStar < 0 || h.InitStar > kMaxCardStar)
            Fail("HeroDataSO.json", row + ".InitStar", "must be 0 to 5, found " + Num(h.InitStar));
        if (h.ChestPro < 0 || h.ChestPro > 100)
            Fail("HeroDataSO.json", row + ".ChestPro", "must be 0 to 100, found " + Num(h.ChestPro));
        if (h.EqMax < 1)
            Fail("HeroDataSO.json", row + ".EqMax", "must be at least 1, found " + Num(h.EqMax));
        // Written as a negated "more than zero" so that a floating-point NaN would fail as well; a
        // plain "<= 0" test would let it through.
        if (!(h.SkillCooldown > 0))
            Fail("HeroDataSO.json", row + ".SkillCooldown", "must be more than zero");
    }
}

// The starting roster, the group masters, the hero shop's first draw and the Ling goods.
void DesignDataChecker::CheckRunStart() {
    const auto& heroes = _so.HeroDataSO.datas;
    // Gives the first row with the id, or null if there is none. The pointer refers into the hero
    // table, so no row is copied.
    const auto find = [&](int id) -> const HeroData* {
        auto it =
            std::find_if(heroes.begin(), heroes.end(), [&](const HeroData& h) { return h.HeroId == id; });
        return it == heroes.end() ? nullptr : &*it;
    };
    // The set drops repeated ids, so a starting hero is reported once, and it serves the master
    // check below as a lookup.
    const std::set<int> roster(_limits.startingRoster.begin(), _limits.startingRoster.end());
    for (int id : roster) {
        const HeroData* h = find(id);
        const std::string where = "HeroId " + Num(id);
        if (!h)
            continue; // CheckRequired names it
        if (h->GroupId != 0)
            Fail("HeroDataSO.json", where + ".GroupId", "a starting hero must be a common hero (group 0)");
        if (h->Quality != 1 && h->Quality != 2)
            Fail("HeroDataSO.json", where + ".Quality", "a starting hero must be quality 1 or 2");
        // Stricter than CheckHeroRows, where 0 stars is a valid value for a hero in general.
        if (h->InitStar < 1)
            Fail("HeroDataSO.json", where + ".InitStar", "a new player must hold the starting heroes");
    }
    for (int group : _limits.requiredGroupIds) {
        const auto& groups = _so.GroupDataSO.datas;
        auto row = std::find_if(groups.begin(), groups.end(),
                                [&](const GroupData& g) { return g.GroupId == group; });
        // Null stands for two cases, a group without a row and a master without a hero row. The
        // end test must come first, since row is dereferenced after it.
        const HeroData* master = row == groups.end() ? nullptr : find(row->GroupMasterId);
        if (!master)
            continue; // CheckGroups names it
        const std::string where = "GroupId " + Num(group) + ".GroupMasterId";
        if (roster.contains(master->HeroId))
            Fail("GroupDataSO.json", where, "a master among the starting heroes is a duplicate at run start");
        // For example, group 3 with master 12 needs hero 12 to have GroupId 3, at least one star
        // and no place in the starting roster.
        if (master->GroupId != group)
            Fail("GroupDataSO.json", where, "the master must be a hero of its group");
        if (master->InitStar < 1)
            Fail("GroupDataSO.json", where, "a new player must hold the master");
    }
    // One matching hero is enough. The empty test is needed because none_of is true for an empty
    // table, which would add this line as well.
    if (!heroes.empty() && std::none_of(heroes.begin(), heroes.end(), [](const HeroData& h) {
            return h.GroupId == 0 && h.Quality >= 1 && h.Quality <= 2;
        }))
        Fail("HeroDataSO.json", "datas", "the hero shop needs a group-0 hero of quality 1 or 2");
    // Without required groups the set below would be empty and every Ling would be reported. A new
    // rule that doesn't depend on the groups must go above this return.
    if (_limits.requiredGroupIds.empty())
        return;
    const std::set<int> playable(_limits.requiredGroupIds.begin(), _limits.requiredGroupIds.end());
    const auto& goods = _so.GoodsDataSo.datas;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        if (goods[i].goodsClass == GoodsClass::Ling && !playable.contains(goods[i].id))
            Fail("GoodsDataSo.json", Row("datas", i) + ".id",
                 "a Ling must name a playable group, found " + Num(goods[i].id));
    }
}

// The catalogue, the machines with a skill and the blasting TuLei; the equipment whose effect is code.
void DesignDataChecker::CheckCodeMachines() {
    const auto& rows = _so.MachineDataSO.datas;
    for (int id : _limits.machineCatalogue) {
        auto m =
            std::find_if(rows.begin(), rows.end(), [&](const MachineData& d) { return d.MachineId == id; });
        // The end test guards the two reads after it; a catalogue id without a row adds no line
        // here.
        if (m != rows.end() && (m->CombatMachineClass == CombatMachineClass::LaJi ||
                                m->CombatMachineClass == CombatMachineClass::DaLaJi))
            Fail("MachineDataSO.json", "MachineId " + Num(id) + ".CombatMachineClass",
                 "a catalogue machine must not be a map-only obstacle");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MachineData& m = rows[i];
        // The inequality works both ways: it catches a skill class with the flag off and another
        // class with the flag on.
        if (m.HasSkill != IsSkillMachine(m.CombatMachineClass))
            Fail("MachineDataSO.json", Row("datas", i) + ".HasSkill",
                 "only LianNu, DiLei and GunMu have a skill (and a skill icon)");
        if (m.CombatMachineClass == CombatMachineClass::TuLei && m.IsNoneMonsterTarget)
            Fail("MachineDataSO.json", Row("datas", i) + ".IsNoneMonsterTarget",
                 "TuLei must be hit to blast");
    }
    for (int id : _limits.requiredEqIds)
        Equipment("EqDataSO.json", "Datas", id);
}

// A missing or zero cost makes a card upgrade free and its "upgradable" mark always shown.
void DesignDataChecker::CheckCardCosts() {
    const std::pair<std::string_view, const UpStarDataSO*> tables[] = {
        {"HeroCardUpStarDataSO.json", &_so.HeroCardUpStarDataSO},
        {"TecCardUpStarDataSO.json", &_so.TecCardUpStarDataSO}};
    for (const auto& [file, table] : tables) {
        for (std::size_t i = 0; i < table->datas.size(); ++i) {
            if (table->datas[i].CostCardNum <= 0)
                Fail(file, Row("datas", i) + ".CostCardNum", "must be more than zero");
            if (table->datas[i].CostYuanBao <= 0)
                Fail(file, Row("datas", i) + ".CostYuanBao", "must be more than zero");
        }
    }
}

// Bosses speak, and a drop never wins a stage.
void DesignDataChecker::CheckWinnable() {
    constexpr std::string_view file = "monsters.json";
    for (const auto& [id, m] : _monsters.MonsterDatas) {
        const std::string row = "MonsterId " + Num(id);
        // all_of is true for an empty list, so a boss with no words fails just like one with only
        // blank lines. One line with text is enough to pass.
        if (m.IsBoss &&
            std::all_of(m.Words.begin(), m.Words.end(), [](const std::string& w) { return w.empty(); }))
            Fail(file, row + ", Words", "a boss speaks at every attack tick and needs a line");
        // With a zero chance the drop list is not examined, so a boss id in it is accepted.
        if (m.DropMonsterPro == 0)
            continue;
        for (int drop : m.DropMonsterId) {
            const MonsterData* dropped = _monsters.GetMonsterData(drop);
            // Looking one drop deep is enough, because the outer loop visits all monsters: if 5
            // drops 6 and 6 drops boss 9, the line is added for 6.
            if (dropped && dropped->IsBoss)
                Fail(file, row + ", DropMonsterId",
                     "monster " + Num(drop) + " is a boss: its death would win the stage");
        }
    }
}

} // namespace design_checks
