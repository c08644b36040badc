/*
 * Kills monsters with prepared data rows and checks what a death sets off: coins, items, tombs,
 * experience, the boss report and the removal from the field. A monster gets drop spawners and a
 * scripted generator, so each drop depends on a known number and on the order in which the numbers
 * are drawn. The outcome is read from the recorded calls and lists of the fixture's run object.
 * The last tests cover sizes, radar radii and walking directions, which are set up before any
 * death.
 */
#include "battle/bullet/MoveToTransform.h"
#include "battle/field/FieldFixture.h"
#include "battle/hero/CombatHero.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/pickups/Pickups.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wave/MonsterSpawner.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace field_test {
namespace {

class MonsterDeathTest : public FieldFixture {
protected:
    engine::GameObject* templates = nullptr;

    void SetUp() override {
        FieldFixture::SetUp();
        // Pickup templates: inactive objects in the scene.
        templates = &engine.ActiveScene().Create("Templates");
        // Switching off the parent is enough: the templates created beneath it are inactive in the
        // scene as well.
        templates->SetActive(false);
        coinTemplate = &Template<Coin>("Coin");
        walletTemplate = &Template<Item>("Wallet");
        tombTemplate = &Template<Tomb>("Tomb");
    }

    template <class T> engine::GameObject& Template(const char* name) {
        engine::GameObject& object = engine.ActiveScene().Create(name, templates);
        object.AddComponent<T>();
        return object;
    }

    // A monster with its drop spawners, row `row` as id 2, and a scripted generator for its drops.
    CombatMonster& Dropper(const MonsterData& row, std::initializer_list<int> draws) {
        // The row is written under its id before the monster is made, because the monster is
        // created from the id alone. Calling this again with the same id replaces the row.
        design->dataTable.MonsterDatas[row.MonsterId] = row;
        CombatMonster& monster = MakeMonster(row.MonsterId, {1, 2, 0});
        engine::GameObject& object = monster.Owner();
        auto& coins = object.AddComponent<CoinSpawner>();
        coins.CoinPrefab = coinTemplate;
        auto& items = object.AddComponent<ItemSpawner>();
        items.WalletItemPrefab = walletTemplate;
        items.ChestItemPrefab = walletTemplate;
        auto& tombs = object.AddComponent<TombSpawner>();
        tombs.TombPrefab = tombTemplate;
        monster.CoinSpawner = &coins;
        monster.ItemSpawner = &items;
        monster.TombSpawner = &tombs;
        // The script goes in after the monster is set up, so its first number is still unused when
        // the death begins. Numbers must be listed in draw order; a chance that is not drawn must
        // not have one.
        monster.SetRandom(std::make_unique<engine::ScriptedRandom>(draws));
        return monster;
    }

    // Builds on the fixture's row and adds 5 experience, so each kill that pays out shows up as a
    // step of 5 in the run's total.
    static MonsterData Row(int id) {
        MonsterData row = MonsterRow(id);
        row.DropExp = 5;
        return row;
    }

    engine::GameObject* coinTemplate = nullptr;
    engine::GameObject* walletTemplate = nullptr;
    engine::GameObject* tombTemplate = nullptr;
};

TEST_F(MonsterDeathTest, ADeathRunsOnceAPooledOrDeadMonsterTakesNoHit) {
    CombatMonster& monster = MakeMonster();
    // An empty killer handle stands for a hit with no hero behind it. The monster survives the
    // first 60 and dies from the second, which still reports 60.
    EXPECT_EQ(monster.TakeDamage(DamageType::Physical, 60, {}), 60);
    EXPECT_EQ(monster.TakeDamage(DamageType::Physical, 60, {}), 60); // the killing hit
    EXPECT_EQ(run->calls, (std::vector<std::string>{"AddMonsterList", "RemoveMonsterList"}));
    // Back in the pool: no unit, no hit, no second removal.
    EXPECT_EQ(monster.CombatUnit, nullptr);
    EXPECT_EQ(monster.TakeDamage(DamageType::Physical, 60, {}), 0);
    EXPECT_EQ(run->calls.size(), 2u);
    EXPECT_EQ(run->exp, 0);
}

TEST_F(MonsterDeathTest, TheCoinChanceComesFromTheIntervalReadAtBattleStart) {
    struct Case {
        float interval;
        int chances; // of r in 0..99 that drop
    };
    // The loop counts the draws that lie below the chance. A chance of 31 passes for 0 to 30,
    // which is 31 of the 100 possible draws; at an interval of 14.62 each draw passes.
    for (const Case c : {Case{1, 20}, Case{2, 31}, Case{14.62f, 100}}) {
        int drops = 0;
        for (int r = 0; r < 100; ++r)
            drops += CombatMonster::CoinChance(c.interval) > r;
        EXPECT_EQ(drops, c.chances) << c.interval;
    }

    // The battle's stage row (id 1, interval 2) is read at its start; the counter moving on after the win
    // changes nothing for the monsters of that battle.
    StageData stage;
    stage.StageId = 1;
    stage.NormalEnemyDataSO.enemyData.Interval = 2;
    const_cast<ConfigSO&>(Game::ConfigSO()).StageDataSo.Datas.push_back(stage);
    // The row has to be in the config before this call, since the interval is read here. Stage 2
    // has no row, so a lookup at the time of death would not find the interval.
    stageHandler->StartBattle();
    run->counter.stageId = 2; // no row
    MonsterData row = Row(2);
    row.DropCoinPro = 1;
    CombatMonster& lucky = Dropper(row, {30, 9});   // 30 < 31: a coin; last words draw 9: none
    CombatMonster& unlucky = Dropper(row, {31, 9}); // 31: none
    // 1000 is far more than the monsters' health, so a single hit settles the death.
    lucky.TakeDamage(DamageType::Physical, 1000, {});
    unlucky.TakeDamage(DamageType::Physical, 1000, {});
    ASSERT_EQ(run->coins.size(), 1u);
    EXPECT_EQ(run->coins[0]->CoinCount(), 1);
    EXPECT_FLOAT_EQ(run->coins[0]->Owner().GetTransform().Position().z, 0.01f);
}

TEST_F(MonsterDeathTest, DropsFollowTheirOrderAndThresholdsFromTheMonstersOwnGenerator) {
    MonsterData row = Row(2);
    row.DropWalletPro = 10; // 11 in 100: r <= 10
    row.DropTombPro = 99;   // always
    // A draw of 0 would satisfy r <= 0, so a chance of zero has to be skipped before drawing. Were
    // it drawn, it would also take a number from the script and shift the later ones.
    row.DropChestPro = 0;   // never drawn
    // Draw order: wallet 10 (drops), tomb 99 (drops), last words 3 (none).
    CombatMonster& monster = Dropper(row, {10, 99, 3});
    monster.TakeDamage(DamageType::Physical, 1000, {});
    EXPECT_EQ(run->items.size(), 1u);
    EXPECT_EQ(run->tombs.size(), 1u);
    EXPECT_EQ(run->exp, 5);

    CombatMonster& other = Dropper(row, {11, 99, 3}); // 11: no wallet
    other.TakeDamage(DamageType::Physical, 1000, {});
    EXPECT_EQ(run->items.size(), 1u);
    // The second monster adds a tomb but no wallet: 11 fails against a chance of 10, while 99
    // still passes against 99.
    EXPECT_EQ(run->tombs.size(), 2u);
}

TEST_F(MonsterDeathTest, AMachineKillAndADepartedKillerGiveRunExperienceOnly) {
    MonsterData row = Row(2);
    row.DropEqPro = 99;
    row.DropEqId = {7};
    row.DropFoodValue = 10;
    engine::GameObject& heroObject = engine.ActiveScene().Create("Hero");
    auto& hero = heroObject.AddComponent<CombatHero>();

    // The script holds a single number although the row promises equipment, so this also shows
    // that a kill without a hero skips that draw.
    CombatMonster& byMachine = Dropper(row, {9}); // last words only: no hero, no equipment draw
    byMachine.TakeDamage(DamageType::Physical, 1000, {});
    EXPECT_EQ(run->exp, 5);

    CombatMonster& byHero = Dropper(row, {99, 0, 9}); // equipment 99 >= 99, pick 0, last words 9
    // The handle is taken while the hero exists and is passed on after its destruction, so the
    // death has to notice that the killer can no longer be reached.
    engine::Handle<CombatHero> killer(hero);
    heroObject.Destroy(); // the hero leaves the field before the hit lands
    byHero.TakeDamage(DamageType::Physical, 1000, killer);
    // Two kills at 5 each: the run's share is paid in both cases, whoever struck the blow.
    EXPECT_EQ(run->exp, 10);
    for (const std::string& call : run->calls)
        EXPECT_TRUE(call.rfind("HeroExp", 0) != 0 && call.rfind("AddEq", 0) != 0) << call;
}

TEST_F(MonsterDeathTest, AFailingDeathActionIsLoggedAndTheBossReportAndRemovalStillRunOnce) {
    MonsterData row = Row(2);
    row.IsBoss = true;
    row.DropMonsterPro = 99; // with no DropMonsterId: that action fails
    auto log = engine::LogCapture::Start();
    CombatMonster& boss = Dropper(row, {0, 9});
    boss.TakeDamage(DamageType::Physical, 1000, {});
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "further monster"), 1);
    // The order counts: the boss is reported while it is still on the field's list, and both steps
    // happen once in spite of the failed action before them.
    EXPECT_EQ(run->calls, (std::vector<std::string>{"AddMonsterList", "SendBossDie", "RemoveMonsterList"}));
    EXPECT_EQ(run->exp, 5);
}

TEST_F(MonsterDeathTest, BossAndChiefSizesAndTheRadarRadiusBeforeTheSize) {
    MonsterData row = Row(2);
    row.IsBoss = true;
    row.RadarRadius = 1.5f;
    design->dataTable.MonsterDatas[2] = row;
    CombatMonster& boss = MakeMonster(2);
    EXPECT_FLOAT_EQ(boss.Owner().GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(boss.MonsterRadar->ColliderRadius(), 1.5f);
    // The collider keeps its unscaled radius of 1.5, and the boss's scale of 2 makes it 3.0 in the
    // world. Multiplying the size into the stored radius as well would apply it twice.
    EXPECT_FLOAT_EQ(boss.MonsterRadar->_circleCollider2D->WorldRadius(), 3.0f);

    row.MonsterId = 3;
    // The boss flag is still set from above, so this row is both; the result of 1.5 shows that the
    // chief's size wins over the boss's 2.
    row.IsChief = true;
    design->dataTable.MonsterDatas[3] = row;
    CombatMonster& both = MakeMonster(3);
    EXPECT_FLOAT_EQ(both.Owner().GetTransform().LocalScale().x, 1.5f);

    // Going back to the pool must undo size and radius, or the next monster to use this copy would
    // start with the boss's values.
    boss.ResetMonster();
    EXPECT_FLOAT_EQ(boss.Owner().GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(boss.MonsterRadar->ColliderRadius(), 0);
}

TEST_F(MonsterDeathTest, MarchAndWildDirections) {
    CombatMonster& marcher = MakeMonster(1, {0.5f, 3, 0});
    // A marching monster keeps its own x and heads for the wall's height, so it walks straight
    // down and does not converge on the wall's centre.
    EXPECT_FLOAT_EQ(marcher.TargetPosition.y, -5); // the wall's y
    EXPECT_FLOAT_EQ(marcher.TargetPosition.x, 0.5f);

    // A wild monster walks towards the other side: from x = -3 to the right, while x = 0 counts
    // with the right half and goes left.
    for (float x : {-3.0f, 0.0f}) {
        CombatMonster& wild = MakeMonster(1, {x, 0, 0});
        engine::GameObject& moverObject = wild.Owner();
        wild.MoveToTransform = &moverObject.AddComponent<MoveToTransform>();
        wild.SetWild();
        EXPECT_FLOAT_EQ(wild.MoveToTransform->TargetDirection().x, x < 0 ? 1 : -1) << x;
    }
}

} // namespace
} // namespace field_test
