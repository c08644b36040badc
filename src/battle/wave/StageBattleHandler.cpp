/*
 * Times the arrival of monsters during a battle. SetBattle stores the stage data and the spawn
 * points; the routines read that data, wait for a SpawnTime and then install a trigger in a slot.
 * PlayingUpdate advances the installed triggers, and a trigger that fires calls back into the
 * handler or a boss point to release monsters. SetBattle therefore has to come before the
 * routines, which copy their entries before they wait. ClearTimerTrigger empties the slots again.
 */
#include "battle/wave/StageBattleHandler.h"

#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "core/timers/TimerTriggers.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <exception>

StageBattleHandler::StageBattleHandler(std::unique_ptr<engine::IRandom> random)
    : _random(std::move(random)) {}

StageBattleHandler::~StageBattleHandler() = default;

// An empty slot is skipped. A standard exception from a firing is logged here, so one failing
// trigger does not keep the remaining slots from advancing in the same frame.
void StageBattleHandler::Advance(MonsterSpawenTimerTrigger* trigger) {
    if (!trigger)
        return;
    try {
        trigger->RepeatUpdate();
    } catch (const std::exception& error) {
        engine::Log::Exception("StageBattleHandler: a spawn trigger failed", error);
    }
}

void StageBattleHandler::PlayingUpdate() {
    // A firing may finish the battle and clear the slots: each slot is read afresh.
    for (std::size_t i = 0; i < SlotCount; ++i)
        Advance(NormalEnemyArray[i].get());
    for (std::size_t i = 0; i < SlotCount; ++i)
        Advance(WildEnemyArray[i].get());
    Advance(BossEnemy.get());
    Advance(QipaoEnemy.get());
}

// Drops the triggers already installed; a routine still in its wait is not touched by this.
void StageBattleHandler::ClearTimerTrigger() {
    NormalEnemyArray = Slots{};
    WildEnemyArray = Slots{};
    BossEnemy.reset();
    QipaoEnemy.reset();
}

// Both data sets are copied, so the caller's objects need not outlive the call. A null pointer
// leaves the data of that kind as it was, which lets a caller pass only the kind it uses.
void StageBattleHandler::SetBattle(const StageData* stageData, const StoryStageData* storyStageData,
                                   MonsterSpawnerManager& monsterSpawnerManager) {
    if (stageData)
        _stageData = *stageData;
    if (storyStageData)
        _storyStageData = *storyStageData;
    _monsterSpawnerManager = &monsterSpawnerManager;
}

void StageBattleHandler::SpawnFromPool(const MonsterPoolSO& pool, bool wild) {
    MonsterSpawnerManager* manager = _monsterSpawnerManager.Get();
    if (!manager)
        return;
    // The id is drawn before the point, so the handler's random advances even when the chosen list
    // is empty and nothing is spawned.
    const int monsterId = pool.WeightRandomGetMonsterId(*_random);
    MonsterSpawner* spawner = wild ? manager->RandomGetWildSpawner() : manager->RandomGetNormalSpawner();
    if (spawner)
        spawner->SpawnSingleMonster(monsterId);
}

// Releases one monster of the same id at each listed point. With three points in the list, the
// indices 0, 2 and 5 give two monsters and one logged error for 5; a bad index does not stop the
// others. An index that occurs twice releases two monsters.
void StageBattleHandler::SpawnAtPoints(const StoryEnemyData& entry, bool wild) {
    MonsterSpawnerManager* manager = _monsterSpawnerManager.Get();
    if (!manager)
        return;
    const auto& list = wild ? manager->WildMonsterSpawnerList : manager->NormalMonsterSpawnerList;
    for (int index : entry.spawnerIdArray) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            engine::Log::Error("StageBattleHandler: no spawn point " + engine::FormatInt(index));
            continue;
        }
        if (MonsterSpawner* spawner = list[static_cast<std::size_t>(index)].Get())
            spawner->SpawnSingleMonster(entry.monsterId);
    }
}

namespace {

// Fires through the handler while it lives.
template <class F> std::function<void()> Bound(engine::Handle<StageBattleHandler> self, F action) {
    // The handle is captured by value, so the stored function checks on each call whether the
    // handler still exists and does nothing once it is gone.
    return [self, action] {
        if (StageBattleHandler* handler = self.Get())
            action(*handler);
    };
}

} // namespace

// The handler may be destroyed while the routine is suspended, so self is a handle held by value
// and is tested again after the wait. The entry is copied before the wait, so a SetBattle during
// it does not change what this routine installs.
engine::Routine StageBattleHandler::OnNormalEnemyComing(engine::Handle<StageBattleHandler> self) {
    if (!self)
        co_return;
    const EnemyData data = self->_stageData.NormalEnemyDataSO.enemyData;
    co_await engine::WaitSeconds{static_cast<double>(data.SpawnTime)};
    if (!self)
        co_return;
    // Pool battles use slot 0 alone. Installing replaces a trigger that was already there, and the
    // callback owns its copy of the pool.
    self->NormalEnemyArray[0] = std::make_unique<MonsterSpawenTimerTrigger>(
        data.Interval, NormalFirings,
        Bound(self, [pool = data.MonsterPoolSO](StageBattleHandler& h) { h.SpawnFromPool(pool, false); }));
}

// The same steps as for normal enemies, with the wild data, the wild slot 0 and the wild points.
engine::Routine StageBattleHandler::OnWildEnemyComing(engine::Handle<StageBattleHandler> self) {
    if (!self)
        co_return;
    const EnemyData data = self->_stageData.WildEnemyDataSO.enemyData;
    co_await engine::WaitSeconds{static_cast<double>(data.SpawnTime)};
    if (!self)
        co_return;
    self->WildEnemyArray[0] = std::make_unique<MonsterSpawenTimerTrigger>(
        data.Interval, NormalFirings,
        Bound(self, [pool = data.MonsterPoolSO](StageBattleHandler& h) { h.SpawnFromPool(pool, true); }));
}

namespace {

// Takes the handler only to fit the call made by Bound. The boss appears at the given point rather
// than at a drawn one, and if that point is gone the firing has no effect.
std::function<void(StageBattleHandler&)> SpawnBoss(engine::Handle<MonsterSpawner> bossSpawner, int bossId) {
    return [bossSpawner, bossId](StageBattleHandler&) {
        if (MonsterSpawner* spawner = bossSpawner.Get())
            spawner->SpawnSingleMonster(bossId);
    };
}

} // namespace

// Only the timing comes from the stage data; the boss id and its point are the caller's.
engine::Routine StageBattleHandler::OnBossEnemyComing(engine::Handle<StageBattleHandler> self,
                                                      engine::Handle<MonsterSpawner> bossSpawner,
                                                      int bossId) {
    if (!self)
        co_return;
    const EnemyData data = self->_stageData.BossEnemyDataSO.enemyData;
    co_await engine::WaitSeconds{static_cast<double>(data.SpawnTime)};
    if (!self)
        co_return;
    self->BossEnemy = std::make_unique<MonsterSpawenTimerTrigger>(
        data.Interval, NormalFirings, Bound(self, SpawnBoss(bossSpawner, bossId)));
}

namespace {

// Entry i waits its SpawnTime from the installation of entry i - 1, then fills slot i.
engine::Routine
StoryList(engine::Handle<StageBattleHandler> self, std::vector<StoryEnemyData> entries,
          std::function<void(StageBattleHandler&, std::size_t, const StoryEnemyData&)> install) {
    // The waits add up: SpawnTimes of 3, 4 and 5 fill slots 0, 1 and 2 at about 3, 7 and 12
    // seconds. Entries beyond SlotCount are ignored, which keeps the index inside the slot arrays.
    for (std::size_t i = 0; i < entries.size() && i < StageBattleHandler::SlotCount; ++i) {
        co_await engine::WaitSeconds{static_cast<double>(entries[i].SpawnTime)};
        // Looked up after each wait, since the handler may have gone during any of them; the rest
        // of the list is then dropped.
        StageBattleHandler* handler = self.Get();
        if (!handler)
            co_return;
        install(*handler, i, entries[i]);
    }
}

} // namespace

// Not a coroutine itself: it hands StoryList a copy of the entries and returns that routine, so
// later changes to the stored data do not reach it.
engine::Routine StageBattleHandler::OnNormalEnemyComingStory(engine::Handle<StageBattleHandler> self) {
    // With an empty list the loop body never runs, so the null install function is not called.
    if (!self)
        return StoryList(self, {}, nullptr);
    return StoryList(self, self->_storyStageData.NormalStoryEnemyDataSO.Datas,
                     [self](StageBattleHandler& h, std::size_t i, const StoryEnemyData& entry) {
                         // Each entry has its own slot, so earlier entries keep firing while later
                         // ones are still waiting. The trigger gets the entry's quantity as its
                         // number of firings, and each firing serves all the points the entry
                         // lists.
                         h.NormalEnemyArray[i] = std::make_unique<MonsterSpawenTimerTrigger>(
                             entry.Interval, entry.quantity, Bound(self, [entry](StageBattleHandler& hh) {
                                 hh.SpawnAtPoints(entry, false);
                             }));
                     });
}

// The wild counterpart: same waits and slot numbering, but the triggers go into WildEnemyArray and
// the indices refer to the wild list.
engine::Routine StageBattleHandler::OnWildEnemyComingStory(engine::Handle<StageBattleHandler> self) {
    if (!self)
        return StoryList(self, {}, nullptr);
    return StoryList(self, self->_storyStageData.WildStoryEnemyDataSO.Datas,
                     [self](StageBattleHandler& h, std::size_t i, const StoryEnemyData& entry) {
                         h.WildEnemyArray[i] = std::make_unique<MonsterSpawenTimerTrigger>(
                             entry.Interval, entry.quantity,
                             Bound(self, [entry](StageBattleHandler& hh) { hh.SpawnAtPoints(entry, true); }));
                     });
}

engine::Routine StageBattleHandler::OnBossEnemyComingStory(engine::Handle<StageBattleHandler> self,
                                                           engine::Handle<MonsterSpawner> bossSpawner,
                                                           int bossId) {
    // The handler is tested first because the second condition reads through it. An empty list
    // ends the routine without installing a boss.
    if (!self || self->_storyStageData.BossStoryEnemyDataSO.Datas.empty())
        co_return;
    // Only the first entry counts. It supplies the wait, the interval and the number of firings,
    // while the monster id comes from the bossId argument and not from the entry.
    const StoryEnemyData entry = self->_storyStageData.BossStoryEnemyDataSO.Datas[0];
    co_await engine::WaitSeconds{static_cast<double>(entry.SpawnTime)};
    if (!self)
        co_return;
    self->BossEnemy = std::make_unique<MonsterSpawenTimerTrigger>(
        entry.Interval, entry.quantity, Bound(self, SpawnBoss(bossSpawner, bossId)));
}

// Uses only the first Qipao entry and ends at once if there is none. Like the boss it has a single
// slot outside the arrays, so it does not compete with the normal entries for one.
engine::Routine StageBattleHandler::OnQipaoEnemyComing(engine::Handle<StageBattleHandler> self) {
    if (!self || self->_storyStageData.QipaoStoryEnemyDataSO.Datas.empty())
        co_return;
    const StoryEnemyData entry = self->_storyStageData.QipaoStoryEnemyDataSO.Datas[0];
    co_await engine::WaitSeconds{static_cast<double>(entry.SpawnTime)};
    if (!self)
        co_return;
    // Qipao fires without end whatever its quantity, each time at a newly drawn normal point.
    self->QipaoEnemy = std::make_unique<MonsterSpawenTimerTrigger>(
        entry.Interval, NormalFirings, Bound(self, [monsterId = entry.monsterId](StageBattleHandler& h) {
            // Looked up on each firing rather than captured, so a manager that is gone, or one
            // without normal points, just makes that firing release nothing.
            MonsterSpawnerManager* manager = h._monsterSpawnerManager.Get();
            if (!manager)
                return;
            if (MonsterSpawner* spawner = manager->RandomGetNormalSpawner())
                spawner->SpawnSingleMonster(monsterId);
        }));
}
