#pragma once

#include "core/data/DataTables.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>
#include <optional>

namespace engine {
class IRandom;
}

class IFieldRun;
class MonsterSpawner;
class MonsterSpawnerManager;
class StageBattleHandler;

// The wave driver: prepares a stage (its wave data, the boss and the boss's spawn point), starts its wave
// routines on this object at battle start, and stops them and drops every trigger at its end.
class StageHandler final : public engine::Component {
public:
    StageHandler();
    ~StageHandler() override;

    // The run state the field reports to; set by the scene set-up (tests: a fake).
    void SetRun(std::unique_ptr<IFieldRun> run);
    // Throws std::logic_error when no run is connected.
    IFieldRun& Run() const;
    // The field's seeded generator (set by the scene set-up); ForkRandom: a new generator from it, or null.
    void SetRandom(std::unique_ptr<engine::IRandom> random);
    std::unique_ptr<engine::IRandom> ForkRandom();
    // ForkRandom()->Next(min, maxExclusive) without keeping the generator (none made on the heap when the
    // field's is the engine's); nullopt when ForkRandom would give null.
    std::optional<int> DrawFromNewFork(int min, int maxExclusive);

    // Start-up: the spawn-point lists, and the ticker joins the game-mode loop.
    void Init();

    // Prepares the stage the run's stage counter names (nothing after a won war). The story id is the one
    // the run kept at its start.
    void GenerateStageData();
    // The same from explicit values: stage type (0 normal, 1 story, others nothing), the counter's stage id,
    // the run's story id and whether the war has been won.
    void GenerateStageData(int stageType, int stageId, int storyStageId, bool isLastStage);

    // "Stage_Start", then the normal stage's three wave routines.
    void StartBattle();
    // The normal wave interval of the stage-table row of a stage id (story stages use it too); none without
    // a row.
    static std::optional<float> CoinIntervalOf(int stageId);
    // "Stage_Start", then the story stage's four wave routines.
    void StartStoryBattle();
    // Stops every routine (one still in its delay installs nothing) and drops every trigger.
    void FinishBattle();

    engine::Handle<::MonsterSpawnerManager> MonsterSpawnerManager; // set by the scene
    engine::Handle<::StageBattleHandler> StageBattleHandler;       // set by the scene

    const StageData& PreparedStageData() const { return _stageData; }
    const StoryStageData& PreparedStoryStageData() const { return _storyStageData; }
    MonsterSpawner* BossSpawner() const { return _bossSpawner.Get(); }
    int BossId() const { return _bossId; }
    // The coin roll's interval of the battle started last, read at its start, so monsters dying after the win
    // use their own battle's value. None when that stage has no row (logged once per battle start).
    std::optional<float> BattleCoinInterval() const { return _battleCoinInterval; }

    std::string TypeName() const override { return "StageHandler"; }

private:
    void SetBoss();
    void SetStoryBoss();
    void ShowOnly(MonsterSpawner* spawner);
    void ReadBattleCoinInterval();

    StageData _stageData;
    StoryStageData _storyStageData;
    engine::Handle<MonsterSpawner> _bossSpawner;
    int _bossId = 0;
    std::optional<float> _battleCoinInterval;
    std::unique_ptr<IFieldRun> _run;
    std::unique_ptr<engine::IRandom> _random;
};
