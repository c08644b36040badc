/*
 * Runs the stage handler, the spawn points and the ticker together on simulated frames and counts
 * the monsters that come out. A test writes a stage into the config tables, lets GenerateStageData
 * prepare it, starts the battle and lets time pass. Waves wait out their delay before they are
 * installed in the ticker, so the tests look just before and just after each due time. Waves that
 * a test does not need get a delay of 1000 s.
 */
#include "battle/field/FieldFixture.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageBattleHandler.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/pools/MonsterPool.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/CircleCollider.h"

#include <gtest/gtest.h>

namespace field_test {
namespace {

// The wave driver on the scene's spawn points (two normal, one wild), with the monster pool over a bare
// monster template.
class WaveDriverTest : public FieldFixture {
protected:
    MonsterSpawnerManager* spawners = nullptr;
    StageBattleHandler* ticker = nullptr;

    void SetUp() override {
        FieldFixture::SetUp();
        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& monsterTemplate = scene.Create("Monster");
        // The template is inactive so that it does not act as a monster itself; the pool gets it
        // as its source below.
        monsterTemplate.SetActive(false);
        auto& monster = monsterTemplate.AddComponent<CombatMonster>();
        engine::GameObject& radarObject = scene.Create("MonsterRadar", &monsterTemplate);
        monster.MonsterRadar = &radarObject.AddComponent<MonsterRadar>();
        auto& pool = scene.Create("MonsterGoPool").AddComponent<MonsterPool>();
        pool.go = &monsterTemplate;
        game->monsterGoPool = &pool;

        // Spawner manager and ticker sit on the stage handler's own object. They are filled and
        // linked to the handler before Init is called.
        engine::GameObject& handlerObject = stageHandler->Owner();
        spawners = &handlerObject.AddComponent<MonsterSpawnerManager>(std::make_unique<engine::Random>(4));
        ticker = &handlerObject.AddComponent<StageBattleHandler>(std::make_unique<engine::Random>(5));
        // The flag tells wild points from normal ones. The story test refers to the two normal
        // points by the indices 0 and 1.
        for (auto [name, x, wild] :
             {std::tuple{"NormalSpawner0", -1.0f, false}, std::tuple{"NormalSpawner1", 1.0f, false},
              std::tuple{"WildSpawner0", -2.0f, true}}) {
            engine::GameObject& point = scene.Create(name);
            point.GetTransform().SetPosition({x, 3, 0});
            spawners->MonsterSpawners.push_back(&point.AddComponent<MonsterSpawner>(wild));
        }
        stageHandler->MonsterSpawnerManager = spawners;
        stageHandler->StageBattleHandler = ticker;
        stageHandler->Init();
        modes->GameMode = GameModes::Playing;
        Listen({GameEvents::Stage_stageBoss_Set, GameEvents::Stage_Start});
    }

    // The game hands out its tables as const; the cast lets a test add rows to the same object
    // that the stage handler reads. Rows have to be in place before GenerateStageData.
    ConfigSO& Tables() { return const_cast<ConfigSO&>(Game::ConfigSO()); }

    static EnemyData Wave(int spawnTime, float interval, int monsterId = 1) {
        EnemyData data;
        data.SpawnTime = spawnTime;
        data.Interval = interval;
        data.MonsterPoolSO.Datas.push_back({monsterId, 1});
        return data;
    }

    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 1.9 s is 114
    // frames even if the float product falls just short. With a time scale of 0 the frames still
    // run but game time stands still.
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame)
            engine.Tick();
    }
    std::size_t Monsters() const { return run->monsters.size(); }
};

TEST_F(WaveDriverTest, ANormalWaveStartsAfterItsDelayThenFiresEveryIntervalAndAPauseHoldsBoth) {
    StageData stage;
    stage.StageId = 1;
    stage.NormalEnemyDataSO.enemyData = Wave(3, 2);
    stage.WildEnemyDataSO.enemyData = Wave(1000, 2);
    stage.BossEnemyDataSO.enemyData = Wave(1000, 2);
    Tables().StageDataSo.Datas.push_back(stage);
    stageHandler->GenerateStageData();
    EXPECT_EQ(journal->back(), std::string(GameEvents::Stage_stageBoss_Set) + ":1");
    stageHandler->StartBattle();

    Seconds(1);
    engine.GetTime().SetScale(0); // paused for 2 s of frames
    Seconds(2);
    engine.GetTime().SetScale(1);
    // Game time is now 1 + 1.9 = 2.9 s, just short of the 3 s delay; counting the paused 2 s would
    // already have released a monster.
    Seconds(1.9f);
    EXPECT_EQ(Monsters(), 0u);
    Seconds(0.2f); // 3.1 s of game time
    EXPECT_EQ(Monsters(), 1u);
    engine.GetTime().SetScale(0);
    Seconds(3);
    engine.GetTime().SetScale(1);
    // The pause now falls between two firings: 3.1 + 1.8 = 4.9 s, while the second one is due at 3
    // + 2 = 5 s.
    Seconds(1.8f);
    EXPECT_EQ(Monsters(), 1u);
    Seconds(0.2f); // 5.1 s
    EXPECT_EQ(Monsters(), 2u);
    Seconds(2); // 7.1 s
    EXPECT_EQ(Monsters(), 3u);
    // Released at normal points, marching.
    for (CombatMonster* m : run->monsters)
        EXPECT_FLOAT_EQ(m->Owner().GetTransform().Position().z, -0.1f);
}

TEST_F(WaveDriverTest, FinishBattleDuringTheDelayInstallsNothing) {
    StageData stage;
    stage.StageId = 1;
    stage.NormalEnemyDataSO.enemyData = Wave(3, 2);
    stage.WildEnemyDataSO.enemyData = Wave(2, 2);
    stage.BossEnemyDataSO.enemyData = Wave(4, 2);
    Tables().StageDataSo.Datas.push_back(stage);
    stageHandler->GenerateStageData();
    stageHandler->StartBattle();
    // After 1 s the three waves, due at 2, 3 and 4 s, are all still waiting. The 6 s after
    // FinishBattle go past each of them.
    Seconds(1);
    stageHandler->FinishBattle();
    Seconds(6);
    EXPECT_EQ(Monsters(), 0u);
    EXPECT_EQ(ticker->NormalEnemyArray[0], nullptr);
    EXPECT_EQ(ticker->BossEnemy, nullptr);
}

TEST_F(WaveDriverTest, StoryEntriesFollowOneAnotherAndEachFiringReleasesAtEveryNamedPoint) {
    StoryStageData story;
    story.StageId = 1;
    // Entry 0: after 5 s, 3 firings at normal points 0 and 1; entry 1: 10 s after entry 0, none.
    story.NormalStoryEnemyDataSO.Datas = {StoryEnemyData{{0, 1}, 1, 5, 1.0f, 3},
                                          StoryEnemyData{{0}, 1, 10, 1.0f, 0}};
    story.BossStoryEnemyDataSO.Datas = {StoryEnemyData{{1}, 1, 1000, 1.0f, 1}};
    story.QipaoStoryEnemyDataSO.Datas = {StoryEnemyData{{0}, 1, 1000, 1.0f, 1}};
    StoryStageDataSO so;
    so.StoryStageId = 4;
    so.Datas = {story};
    Tables().StoryStageManager.storyStageDataSOs.push_back(so);
    // The third value has to match StoryStageId 4 above for the story to be found.
    run->counter = {1, 1, 4, false}; // the story id the run kept
    stageHandler->GenerateStageData();
    // The story boss comes from spawnerIdArray[0] of entry 0, the only marker shown.
    EXPECT_EQ(stageHandler->BossSpawner(), spawners->NormalMonsterSpawnerList[1].Get());
    EXPECT_TRUE(spawners->NormalMonsterSpawnerList[1]->Owner().ActiveSelf());
    EXPECT_FALSE(spawners->NormalMonsterSpawnerList[0]->Owner().ActiveSelf());

    stageHandler->StartStoryBattle();
    // Stops just before entry 0 is due at 5 s, when its slot must still be empty.
    Seconds(4.9f);
    EXPECT_EQ(ticker->NormalEnemyArray[0], nullptr);
    Seconds(0.2f);
    EXPECT_NE(ticker->NormalEnemyArray[0], nullptr);
    // Entry 1 counts its 10 s from entry 0, so it is due at 15 s and not at 10 s.
    Seconds(9.7f); // 14.8 s
    EXPECT_EQ(ticker->NormalEnemyArray[1], nullptr);
    Seconds(0.3f);
    // The entry is installed although its firing count is 0, and it adds no monsters to the six
    // from entry 0.
    EXPECT_NE(ticker->NormalEnemyArray[1], nullptr);
    EXPECT_EQ(Monsters(), 6u); // three firings, two at a time
}

TEST_F(WaveDriverTest, AfterAWonWarThePreparedStageStaysAndNoBossIsAnnounced) {
    StageData stage;
    stage.StageId = 1;
    stage.BossEnemyDataSO.enemyData = Wave(1, 1, 1);
    Tables().StageDataSo.Datas.push_back(stage);
    stageHandler->GenerateStageData();
    const std::size_t sent = journal->size();
    // With this counter the second GenerateStageData must neither send an event nor replace the
    // stage prepared above.
    run->counter = {0, 2, 0, true};
    stageHandler->GenerateStageData();
    EXPECT_EQ(journal->size(), sent);
    EXPECT_EQ(stageHandler->PreparedStageData().StageId, 1);
}

} // namespace
} // namespace field_test
