#pragma once

#include "core/data/DataTables.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Handle.h"

#include <array>
#include <memory>

namespace engine {
class IRandom;
class Routine;
} // namespace engine

class MonsterSpawenTimerTrigger;
class MonsterSpawner;
class MonsterSpawnerManager;

// The wave ticker: the spawn triggers the wave routines install, advanced once per Playing frame. Each
// trigger's action is guarded, so a failing wave never starves the ones after it.
class StageBattleHandler final : public IGameModeComponent {
public:
    static constexpr std::size_t SlotCount = 99;
    static constexpr int NormalFirings = 9999;
    using Slots = std::array<std::unique_ptr<MonsterSpawenTimerTrigger>, SlotCount>;

    explicit StageBattleHandler(std::unique_ptr<engine::IRandom> random);
    ~StageBattleHandler() override;

    // Advances every set slot of NormalEnemyArray, then WildEnemyArray (0 to 98), then BossEnemy, QipaoEnemy.
    void PlayingUpdate() override;
    // Both arrays emptied, BossEnemy and QipaoEnemy dropped.
    void ClearTimerTrigger();

    // The battle's data, handed over at battle start.
    void SetBattle(const StageData* stageData, const StoryStageData* storyStageData,
                   MonsterSpawnerManager& monsterSpawnerManager);

    // The wave routines: each waits its start delay, then installs its trigger(s). Started on the stage
    // handler's object so that its FinishBattle stops them.
    static engine::Routine OnNormalEnemyComing(engine::Handle<StageBattleHandler> self);
    static engine::Routine OnWildEnemyComing(engine::Handle<StageBattleHandler> self);
    static engine::Routine OnBossEnemyComing(engine::Handle<StageBattleHandler> self,
                                             engine::Handle<MonsterSpawner> bossSpawner, int bossId);
    static engine::Routine OnNormalEnemyComingStory(engine::Handle<StageBattleHandler> self);
    static engine::Routine OnWildEnemyComingStory(engine::Handle<StageBattleHandler> self);
    static engine::Routine OnBossEnemyComingStory(engine::Handle<StageBattleHandler> self,
                                                  engine::Handle<MonsterSpawner> bossSpawner, int bossId);
    static engine::Routine OnQipaoEnemyComing(engine::Handle<StageBattleHandler> self);

    Slots NormalEnemyArray;
    Slots WildEnemyArray;
    std::unique_ptr<MonsterSpawenTimerTrigger> BossEnemy;
    std::unique_ptr<MonsterSpawenTimerTrigger> QipaoEnemy;

    std::string TypeName() const override { return "StageBattleHandler"; }

private:
    static void Advance(MonsterSpawenTimerTrigger* trigger);
    void SpawnFromPool(const MonsterPoolSO& pool, bool wild);
    void SpawnAtPoints(const StoryEnemyData& entry, bool wild);

    StageData _stageData;
    StoryStageData _storyStageData;
    engine::Handle<MonsterSpawnerManager> _monsterSpawnerManager;
    std::unique_ptr<engine::IRandom> _random;
};
