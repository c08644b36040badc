/*
 * Checks the enemies of the ordinary stages, the waves of the story stages and the monster table.
 * CheckStages sends three enemy sets per stage through CheckPool, and CheckStories sends four
 * waves per stage through CheckStoryWave, whose rules depend on the Wave kind. Each passes down a
 * path that grows with the nesting, so a finding names the exact entry. Monster and Equipment do
 * the id lookups, and _limits supplies the spawn point counts taken from the scene.
 */
#include "core/data/checks/DesignDataChecker.h"

#include <algorithm>

namespace design_checks {

// The boss flag says what every monster of the pool has to be: a boss pool takes bosses only, and
// the other pools take none.
void DesignDataChecker::CheckPool(const std::string& where, const EnemyData& enemy, bool boss) {
    const auto& pool = enemy.MonsterPoolSO.Datas;
    const std::string poolPath = where + ".MonsterPoolSO.Datas";
    // The weights go in through two callbacks, one giving the value at an index and one its path,
    // so the shared check needs no knowledge of the pool's type.
    CheckWeights(
        "StageDataSo.json", poolPath, pool.size(), [&](std::size_t i) { return pool[i].Weight; },
        [&](std::size_t i) { return where + ".MonsterPoolSO." + Row("Datas", i) + ".Weight"; });
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const std::string field = where + ".MonsterPoolSO." + Row("Datas", i) + ".MonsterId";
        const MonsterData* monster = Monster("StageDataSo.json", field, pool[i].MonsterId);
        // The pointer is null when the lookup finds no monster, so the boss test has to come after
        // the null test.
        if (monster && monster->IsBoss != boss)
            Fail("StageDataSo.json", field,
                 "monster " + Num(pool[i].MonsterId) + (boss ? " is not a boss" : " is a boss"));
    }
    if (enemy.SpawnTime < 0)
        Fail("StageDataSo.json", where + ".SpawnTime", "must not be negative");
    // The negated form also refuses NaN, for which a plain "<= 0" would be false and let it
    // through.
    if (!(enemy.Interval > 0))
        Fail("StageDataSo.json", where + ".Interval", "must be more than zero");
}

void DesignDataChecker::CheckStages() {
    const auto& rows = _so.StageDataSo.Datas;
    Unique("StageDataSo.json", "Datas", rows, "StageId", [](const StageData& s) { return s.StageId; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = Row("Datas", i);
        if (rows[i].ChestNumber < 0)
            Fail("StageDataSo.json", row + ".ChestNumber", "must not be negative");
        // Only the boss set is checked with true. Wild enemies follow the same rule as normal
        // ones.
        CheckPool(row + ".NormalEnemyDataSO", rows[i].NormalEnemyDataSO.enemyData, false);
        CheckPool(row + ".BossEnemyDataSO", rows[i].BossEnemyDataSO.enemyData, true);
        CheckPool(row + ".WildEnemyDataSO", rows[i].WildEnemyDataSO.enemyData, false);
    }
}

// Checks one wave entry by entry. Normal and Wild waves may be empty, while Boss and Qipao waves
// may not.
void DesignDataChecker::CheckStoryWave(const std::string& where, const StoryEnemyDataSO& wave, Wave kind) {
    constexpr std::string_view file = "StoryStageManager.json";
    const auto& entries = wave.Datas;
    if ((kind == Wave::Boss || kind == Wave::Qipao) && entries.empty())
        Fail(file, where + ".Datas", "must hold at least one entry");
    // Wild waves index their own set of spawn points; every other kind uses the normal set. A
    // negative count means the number is not known.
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
        // Only the first entry of a boss wave must have a quantity of 1 or more. Later entries may
        // have 0, which the test above allows.
        if (kind == Wave::Boss && i == 0 && e.quantity < 1)
            Fail(file, row + ".quantity", "the boss must come at least once");
        if (e.SpawnTime < 0)
            Fail(file, row + ".SpawnTime", "must not be negative");
        if (!(e.Interval > 0))
            Fail(file, row + ".Interval", "must be more than zero");
        if (kind == Wave::Qipao)
            continue; // spawns at random normal spawn points; its own indexes are not read
        // Normal and Wild entries may leave the list empty; a boss needs a named place.
        if (kind == Wave::Boss && e.spawnerIdArray.empty())
            Fail(file, row + ".spawnerIdArray", "must name a spawn point");
        for (std::size_t s = 0; s < e.spawnerIdArray.size(); ++s) {
            const int index = e.spawnerIdArray[s];
            // With 6 spawners, indexes 0 to 5 pass and 6 fails. When the count is negative only
            // the lower bound is tested, and the message leaves out the range.
            if (index < 0 || (spawners >= 0 && index >= spawners))
                Fail(file, row + "." + Row("spawnerIdArray", s),
                     "spawn point " + Num(index) + " is out of range" +
                         (spawners >= 0 ? " (0 to " + Num(spawners - 1) + ")" : ""));
        }
    }
}

// Story ids must be unique across the whole file, but StageId only within its own story, so two
// stories can both have a stage 1.
void DesignDataChecker::CheckStories() {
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
        // Every story needs a row for each stage from 1 to FinishedStoryStageId, in any order. If
        // that is 3 and a story holds stages 1, 2 and 4, stage 3 is reported and stage 4 is
        // accepted. A value of 0 or less asks for no rows.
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

// Walks the table by key, so the paths name the monster id and not a row number.
void DesignDataChecker::CheckMonsters() {
    constexpr std::string_view file = "monsters.json";
    for (const auto& [id, m] : _monsters.MonsterDatas) {
        const std::string row = "MonsterId " + Num(id);
        if (m.HealthMax < 1)
            Fail(file, row + ", HealthMax", "must be at least 1, found " + Num(m.HealthMax));
        if (m.DropExp < 0)
            Fail(file, row + ", DropExp", "must not be negative, found " + Num(m.DropExp));
        if (m.DropFoodValue < 0)
            Fail(file, row + ", DropFoodValue",
                 "must not be negative, found " + Num(m.DropFoodValue) + " (the hit points a kill restores)");
        // A drop list is looked at only when its chance is not 0, so a monster that drops nothing
        // may keep an empty or outdated list.
        if (m.DropMonsterPro != 0) {
            if (m.DropMonsterId.empty())
                Fail(file, row + ", DropMonsterId", "must name a monster when DropMonsterPro is not 0");
            for (int drop : m.DropMonsterId)
                Monster(file, row + ", DropMonsterId", drop);
        }
        // Same rule as for monsters, but each id is looked up as equipment.
        if (m.DropEqPro != 0) {
            if (m.DropEqId.empty())
                Fail(file, row + ", DropEqId", "must name equipment when DropEqPro is not 0");
            for (int drop : m.DropEqId)
                Equipment(file, row + ", DropEqId", drop);
        }
        // Both ends are allowed, so 0 and kDropBulletIdMax itself pass.
        if (m.DropBulletId < 0 || m.DropBulletId > DesignDataValidator::kDropBulletIdMax)
            Fail(file, row + ", DropBulletId",
                 "must be 0 to " + Num(DesignDataValidator::kDropBulletIdMax) + ", found " +
                     Num(m.DropBulletId));
    }
}

} // namespace design_checks
