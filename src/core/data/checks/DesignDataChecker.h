#pragma once

// The checks of the design data, one member per table family; the families live in checks/*.cpp.
// Every broken rule adds one line naming file, row and field; nothing stops at the first.

#include "core/data/DesignData.h"
#include "core/data/DesignDataValidator.h"
#include "engine/util/NumberText.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace design_checks {

inline std::string Num(std::int64_t value) {
    return engine::FormatInt(value);
}

inline std::string Row(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + Num(static_cast<std::int64_t>(index)) + "]";
}

class DesignDataChecker {
public:
    DesignDataChecker(const DesignData& data, const DesignDataLimits& limits)
        : _config(data.config), _so(data.configSO), _monsters(data.dataTable), _limits(limits) {}

    std::vector<std::string> Run();

private:
    enum class Wave { Normal, Boss, Wild, Qipao }; // the kinds of a story stage's waves

    void Fail(std::string_view file, const std::string& where, const std::string& message);
    void CollectIds();
    void NonEmpty(std::string_view field, const std::vector<std::string>& list);
    void AtLeast(std::string_view field, std::size_t size, std::size_t minimum, const std::string& why);
    void CheckConfig();
    void CheckConfigLists();
    void CheckConfigTecLists();
    void CheckConfigNumbers();
    void Hero(std::string_view file, const std::string& where, int id);
    void Machine(std::string_view file, const std::string& where, int id);
    void Equipment(std::string_view file, const std::string& where, int id);
    void Group(std::string_view file, const std::string& where, int id);
    const MonsterData* Monster(std::string_view file, const std::string& where, int id);
    void CheckGoods();
    // The merchant draws a pool by poolsWeight, then goods of that pool; a drawn pool without goods fails the
    // offer. Hero and tech goods are also made from the hero and tech rows.
    void CheckGoodsPools();
    void CheckGroups();
    void CheckHeroes();
    void StarRows(std::string_view file, const UpStarDataSO& table, int limit, std::string_view limitName);
    void CheckUpStars();
    void CheckTecs();
    void CheckHeroClassesAndSkills();
    static std::string SkillFile(CombatHeroClass heroClass);
    void CheckEquipment();
    void CheckRecipes();
    void CheckRunStarsAndGrades();
    void CheckMachines();
    void CheckPool(const std::string& where, const EnemyData& enemy, bool boss);
    void CheckStages();
    void CheckStoryWave(const std::string& where, const StoryEnemyDataSO& wave, Wave kind);
    void CheckStories();
    void CheckMonsters();
    void CheckRequired();
    // Rules between the data and the numbers and ids the code fixes (CodeRuleChecks.cpp).
    void CheckCodeRules();
    void CheckConfigRanges();
    void CheckHeroRows();
    void CheckRunStart();
    void CheckCodeMachines();
    void CheckCardCosts();
    void CheckWinnable();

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
    const Config& _config;
    const ConfigSO& _so;
    const DataTable& _monsters;
    const DesignDataLimits& _limits;
    std::set<int> _groups, _heroes, _tecs, _equipment, _machines;
    std::map<CombatHeroClass, std::size_t> _usedClasses; // class -> first hero row using it
    std::vector<std::string> _errors;
};

} // namespace design_checks
