#pragma once

#include "core/data/DataTables.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

class MonsterSpawner;
class MonsterSpawnerManager;
class StageBattleHandler;

// The wave driver: prepares a stage (its wave data, the boss and the boss's spawn point), starts its wave
// routines on this object at battle start, and stops them and drops every trigger at its end.
class StageHandler final : public engine::Component {
public:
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

    std::string TypeName() const override { return "StageHandler"; }

private:
    void SetBoss();
    void SetStoryBoss();
    void ShowOnly(MonsterSpawner* spawner);

    StageData _stageData;
    StoryStageData _storyStageData;
    engine::Handle<MonsterSpawner> _bossSpawner;
    int _bossId = 0;
};
