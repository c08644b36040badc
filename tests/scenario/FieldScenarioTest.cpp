/*
 * Plays a battle against an undefended wall from the first spawn to the wall's fall and checks
 * that a second play gives exactly the same trace. FieldScenario is a fixture used as an ordinary
 * object: Undefended sets it up, builds the field, plays, takes the results out and tears it down.
 * Build puts templates, pools, spawners and a one-stage design in place and subscribes to the
 * events; Play then starts the battle and steps the engine. Events and calls on the faked run go
 * into one list of lines marked with frame numbers, which is what the two plays are compared by.
 */
#include "app/GameTemplates.h"
#include "battle/field/FieldFixture.h"
#include "battle/layers/GameLayers.h"
#include "battle/pickups/Pickups.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageBattleHandler.h"
#include "core/assets/Resource.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/pools/DeathWordsPool.h"
#include "core/pools/MonsterPool.h"
#include "data/ShippedData.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/Physics2D.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace field_test {
namespace {

// A whole normal wave on the field's real templates and trigger layers, headless and seeded, with the run's
// side faked: two normal spawn points and a wild one, the wall below them, nothing defending it.
class FieldScenario : public FieldFixture {
public:
    using FieldFixture::SetUp;
    using FieldFixture::TearDown;
    // Test leaves TestBody pure virtual, so an empty body is needed to create the fixture
    // directly. SetUp and TearDown are made public above for the same use, which lets one test
    // play two separate battles.
    void TestBody() override {}

    int falls = 0;
    std::vector<std::string> trace;
    int WallHp() const { return wall->CombatUnit->Health.HP(); }

    void Build() {
        engine::Scene& scene = engine.ActiveScene();
        // Decides which layers trigger each other; the wall, map and monster layers used below
        // depend on it.
        engine::Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());

        // The effects the monster patterns play.
        engine::GameObject& effects = scene.Create("EffectTemplates");
        // Switched off before the children are created under it, so the effect templates are not
        // active objects of the field themselves.
        effects.SetActive(false);
        auto& resource = static_cast<::Resource&>(Game::Resource());
        // Each template is listed under its id as text. The list has to be complete before Init is
        // called on the resource.
        for (int id : {2, 10, 28, 34, 60, 61, 195, 238})
            resource.effectBullets.push_back(
                {std::to_string(id), &scene.Create(std::to_string(id), &effects)});
        resource.Init();

        templates = &scene.Create("Templates")
                         .AddComponent<GameTemplates>(
                             shipped::DataRoot() / "templates",
                             engine::SpriteCatalog::FromAssetsJson(
                                 engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json")));
        // Has to come before the two Get calls, which take the monster and death words roots from
        // the loaded templates.
        templates->LoadUnitTemplates();
        auto& monsters = scene.Create("MonsterGoPool").AddComponent<MonsterPool>();
        monsters.go = &templates->Get("battle/Monster").Root();
        game->monsterGoPool = &monsters;
        auto& deathWords = scene.Create("DeathWordsPool").AddComponent<DeathWordsPool>();
        deathWords.go = &templates->Get("battle/DeathWords").Root();
        // Reports death words to the faked run, so that they show among its calls like the
        // monsters do.
        deathWords.addToDeathWordsManager = [this](IPooledDeathWords& w) {
            run->AddDeathWords(static_cast<DeathWords&>(w));
        };
        game->deathWordsPool = &deathWords;

        engine::GameObject& wallObject = wall->Owner();
        wallObject.SetLayer(GameLayers::Wall);
        wallObject.AddComponent<engine::BoxCollider>(engine::Vec2{6, 0.4f});
        engine::GameObject& map = scene.Create("Map");
        map.SetTag("Map");
        map.SetLayer(GameLayers::MapArea);
        // Centred two below the origin and 12 high, the area takes in the spawn points at y 2 and
        // x from -1 to 2.
        map.GetTransform().SetPosition({0, -2, 0});
        map.AddComponent<engine::BoxCollider>(engine::Vec2{5, 12});

        engine::GameObject& handlerObject = stageHandler->Owner();
        // Fixed seeds, and new generators for each Build: the second battle draws the same numbers
        // as the first. The spawners and the ticker have one each, so the draws of one do not
        // shift those of the other.
        auto& spawners =
            handlerObject.AddComponent<MonsterSpawnerManager>(std::make_unique<engine::Random>(4));
        auto& ticker = handlerObject.AddComponent<StageBattleHandler>(std::make_unique<engine::Random>(5));
        for (auto [name, x, wild] :
             {std::tuple{"NormalSpawner0", -1.0f, false}, std::tuple{"NormalSpawner1", 1.0f, false},
              std::tuple{"WildSpawner0", 2.0f, true}}) {
            engine::GameObject& point = scene.Create(name, &handlerObject);
            point.GetTransform().SetPosition({x, 2, 0.1f});
            spawners.MonsterSpawners.push_back(&point.AddComponent<MonsterSpawner>(wild));
        }
        stageHandler->MonsterSpawnerManager = &spawners;
        stageHandler->StageBattleHandler = &ticker;
        // Init comes after the spawner manager, with its three points, and the ticker have been
        // assigned to the handler.
        stageHandler->Init();

        MonsterData marcher = MonsterRow(1);
        marcher.Damage = 100;
        marcher.AttackSpeed = 30; // once a second
        marcher.RadarRadius = 0.5f;
        marcher.MoveSpeed = 2;
        marcher.DropExp = 1;
        // Written over row 1 before Play generates the stage. The waves below are built on the
        // same row, so the marcher's damage, speed and radar are known here and do not follow the
        // shipped balance.
        design->dataTable.MonsterDatas[1] = marcher;
        StageData stage;
        stage.StageId = 1;
        stage.NormalEnemyDataSO.enemyData = {{{{1, 1}}}, 1, 2};
        stage.WildEnemyDataSO.enemyData = {{{{1, 1}}}, 2, 3};
        stage.BossEnemyDataSO.enemyData = {{{{1, 1}}}, 1000, 1};
        const_cast<ConfigSO&>(Game::ConfigSO()).StageDataSo.Datas.push_back(stage);

        // Counts notifications and not a state, so a wall that reported its death twice would give
        // 2. The count also ends the loop in Play.
        hooks.push_back(wall->OnDie.Subscribe([this] { ++falls; }));
        for (std::string_view name : {GameEvents::Stage_Start, GameEvents::Stage_GreatWall_Health_Update})
            Game::RegEvent(name, [this, event = std::string(name)](const AOT::Utls::ObjectBag&) {
                // The frame number and the wall's health are part of the line, so two plays differ
                // as soon as one hit lands a frame later or with another strength.
                trace.push_back(std::to_string(engine.GetTime().FrameCount()) + " " + event + " " +
                                std::to_string(wall->CombatUnit->Health.HP()));
            });
        // Set last, when the field is complete.
        modes->GameMode = GameModes::Playing;
    }

    // Plays until the wall falls (at most `seconds`), then two seconds more.
    void Play(float seconds) {
        // The stage data is generated from the design before the battle is started on it.
        stageHandler->GenerateStageData();
        stageHandler->StartBattle();
        std::size_t seen = 0;
        // At 60 frames a second the 60 s of the test are at most 3600 ticks; a wall that still
        // stands then leaves falls at 0 and the test fails.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && falls == 0; ++frame) {
            engine.Tick();
            // Copies the calls that are new since the last tick. Events write their lines at once,
            // so within a frame they stand before the run's calls, and the calls made while
            // starting appear with the first tick's number.
            for (; seen < run->calls.size(); ++seen)
                trace.push_back(std::to_string(engine.GetTime().FrameCount()) + " " + run->calls[seen]);
        }
        // 120 more frames, in which a second fall would still be counted. Events go on being
        // traced here, calls on the run do not.
        for (int frame = 0; frame < 120; ++frame)
            engine.Tick();
    }

private:
    GameTemplates* templates = nullptr;
    std::vector<engine::Subscription> hooks;
};

std::vector<std::string> Undefended(int* falls, int* wallHp, int* fallLines) {
    // A local object, so each play has its own engine, wall and trace.
    FieldScenario scenario;
    scenario.SetUp();
    auto log = engine::LogCapture::Start();
    scenario.Build();
    scenario.Play(60);
    *falls = scenario.falls;
    *wallHp = scenario.WallHp();
    *fallLines = log->Count(engine::LogLevel::Info, "城墙塌了！");
    // The results are copied out before TearDown takes the field apart.
    std::vector<std::string> trace = scenario.trace;
    scenario.TearDown();
    return trace;
}

TEST(FieldScenarioTest, AnUndefendedWallFallsOnceAndTheSameSeedPlaysTheSameBattle) {
    // The health starts at -1, so the 0 expected below must have come from the battle.
    int falls = 0, hp = -1, lines = 0;
    const std::vector<std::string> first = Undefended(&falls, &hp, &lines);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(hp, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.front().find(GameEvents::Stage_Start), std::string::npos);
    // Marchers reached the wall and hit it; the wild walker left the field without drops.
    std::size_t hits = 0;
    // The comparison adds 1 for a line that contains the name and 0 for one that does not.
    for (const std::string& line : first)
        hits += line.find(GameEvents::Stage_GreatWall_Health_Update) != std::string::npos;
    EXPECT_GE(hits, 10u);
    std::size_t spawns = 0, removals = 0;
    for (const std::string& line : first) {
        // The two searches do not overlap: "RemoveMonsterList" does not contain "AddMonsterList".
        spawns += line.find("AddMonsterList") != std::string::npos;
        removals += line.find("RemoveMonsterList") != std::string::npos;
    }
    EXPECT_GE(spawns, 3u);
    EXPECT_GE(removals, 1u) << "the wild walker leaves the field";

    int falls2 = 0, hp2 = -1, lines2 = 0;
    const std::vector<std::string> second = Undefended(&falls2, &hp2, &lines2);
    // Compares whole traces: the same lines, with the same frames, in the same order.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace field_test
