/*
 * Drives the whole check and holds the helpers the table checks share. Run first gathers the known
 * ids into sets, then calls the checks one after another, and hands back the collected lines. The
 * reference helpers compare an id with those sets and turn a miss into a line through Fail, so
 * they are of use only after CollectIds.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>

namespace design_checks {

std::vector<std::string> DesignDataChecker::Run() {
    // Must stay first: with empty sets, the helpers would report valid ids as missing.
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
    CheckCodeRules();
    // A member is not moved on return by itself, so the move avoids a copy. It leaves _errors in
    // an unspecified state; use a new checker for another run.
    return std::move(_errors);
}

// Gives lines such as "Config.json: AdCoin: must be at least 1, found 0".
void DesignDataChecker::Fail(std::string_view file, const std::string& where, const std::string& message) {
    _errors.push_back(std::string(file) + ": " + where + ": " + message);
}

// The sets swallow repeated ids, so a duplicate goes unnoticed here; Unique is the helper that
// finds those.
void DesignDataChecker::CollectIds() {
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

// The file name is fixed, so this and AtLeast suit Config fields only.
void DesignDataChecker::NonEmpty(std::string_view field, const std::vector<std::string>& list) {
    if (list.empty())
        Fail("Config.json", std::string(field), "must hold at least one line");
}

void DesignDataChecker::AtLeast(std::string_view field, std::size_t size, std::size_t minimum,
                                const std::string& why) {
    if (size < minimum)
        Fail("Config.json", std::string(field),
             "has " + Num(static_cast<std::int64_t>(size)) + " entries, " + why);
}

void DesignDataChecker::Hero(std::string_view file, const std::string& where, int id) {
    if (!_heroes.contains(id))
        Fail(file, where, "hero " + Num(id) + " does not exist");
}

void DesignDataChecker::Machine(std::string_view file, const std::string& where, int id) {
    if (!_machines.contains(id))
        Fail(file, where, "machine " + Num(id) + " does not exist");
}

void DesignDataChecker::Equipment(std::string_view file, const std::string& where, int id) {
    if (!_equipment.contains(id))
        Fail(file, where, "equipment " + Num(id) + " does not exist");
}

void DesignDataChecker::Group(std::string_view file, const std::string& where, int id) {
    // Group 0 marks a common hero and needs no row in the group table.
    if (id != 0 && !_groups.contains(id))
        Fail(file, where, "group " + Num(id) + " does not exist");
}

// Returns null after reporting a miss, so a caller must test the result before using it.
const MonsterData* DesignDataChecker::Monster(std::string_view file, const std::string& where, int id) {
    const MonsterData* monster = _monsters.GetMonsterData(id);
    if (!monster)
        Fail(file, where, "monster " + Num(id) + " does not exist");
    return monster;
}

void DesignDataChecker::CheckRequired() {
    // The place is the list name without an index, as a missing row has none.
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
        // Stories have no id set, so the rows are searched for each id; an empty list reports them
        // all.
        if (std::none_of(stories.begin(), stories.end(),
                         [&](const StoryStageDataSO& s) { return s.StoryStageId == id; }))
            Fail("StoryStageManager.json", "storyStageDataSOs", "story " + Num(id) + " does not exist");
    }
}

} // namespace design_checks
