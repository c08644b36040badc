/*
 * Pins how the design tables answer queries and how weighted drawing picks an id. Pointer lookups
 * give nullptr for an absent row, story and chest lookups throw InvalidOperationError, and cost
 * lookups give 0, so a caller has to know which form it uses. WeightedRandomizer owns its
 * generator, while a table draw receives the caller's generator and forks it for each pick.
 * ScriptedRandom supplies the numbers in a fixed order, which makes the expected ids repeatable.
 */
#include "core/data/DataTables.h"

#include "battle/stats/CombatUnitData.h"
#include "core/data/FixtureData.h"
#include "core/data/InvalidOperationError.h"
#include "core/data/WeightedRandomizer.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

using testing_core::FixtureDesignData;

TEST(DesignTables, LookupsFindTheirRowOrReportAbsence) {
    const ConfigSO& so = FixtureDesignData().configSO;
    ASSERT_NE(so.GroupDataSO.GetGroupData(1), nullptr);
    EXPECT_EQ(so.GroupDataSO.GetGroupData(1)->GroupMasterId, 102);
    EXPECT_EQ(so.GroupDataSO.GetGroupData(7), nullptr);
    ASSERT_NE(so.HeroDataSO.GetHeroData(102), nullptr);
    EXPECT_EQ(so.HeroDataSO.GetHeroData(102)->Name, "弓手");
    EXPECT_EQ(so.HeroDataSO.GetHeroData(103), nullptr);
    ASSERT_NE(so.TecDataSO.GetTecData(1), nullptr);
    EXPECT_EQ(so.TecDataSO.GetTecData(1)->Title, "营造");
    EXPECT_EQ(so.TecDataSO.GetTecData(2), nullptr);
    ASSERT_NE(so.HeroClassDataSo.GetHeroClassData(CombatHeroClass::SheShou), nullptr);
    EXPECT_EQ(so.HeroClassDataSo.GetHeroClassData(CombatHeroClass::SheShou)->Name, "射手");
    EXPECT_EQ(so.HeroClassDataSo.GetHeroClassData(CombatHeroClass::ShangGu), nullptr);
    ASSERT_NE(so.ZhanShiSkillDataSo.GetSkillData(2), nullptr);
    EXPECT_EQ(so.ZhanShiSkillDataSo.GetSkillData(2)->DamageMultiple, 3.5f);
    EXPECT_EQ(so.ZhanShiSkillDataSo.GetSkillData(3), nullptr);
    ASSERT_NE(so.EqDataSO.GetEqData(201), nullptr);
    EXPECT_EQ(so.EqDataSO.GetEqData(201)->Level, 2);
    EXPECT_EQ(so.EqDataSO.GetEqData(202), nullptr);
    ASSERT_NE(so.MachineDataSO.GetMachineData(2), nullptr);
    EXPECT_TRUE(so.MachineDataSO.GetMachineData(2)->HasSkill);
    EXPECT_EQ(so.MachineDataSO.GetMachineData(3), nullptr);
    ASSERT_NE(so.MapMachineDataSO.GetMapData(1), nullptr);
    EXPECT_EQ(so.MapMachineDataSO.GetMapData(1)->CombatMachineIdArray, (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(so.MapMachineDataSO.GetMapData(2), nullptr);
    ASSERT_NE(so.StageDataSo.GetStageData(2), nullptr);
    EXPECT_EQ(so.StageDataSo.GetStageData(2)->BossEnemyDataSO.enemyData.SpawnTime, 40);
    EXPECT_EQ(so.StageDataSo.GetStageData(3), nullptr);
    EXPECT_EQ(so.StageDataSo.GetChestNumber(2), 2);
    // The chest number is a plain number, so a missing stage can't be shown by nullptr and throws
    // instead. GetStageData(3) just above gives nullptr for the same id.
    EXPECT_THROW(so.StageDataSo.GetChestNumber(3), InvalidOperationError);
}

TEST(DesignTables, StoryLookupsFailOnAMissingRow) {
    const StoryStageManager& stories = FixtureDesignData().configSO.StoryStageManager;
    const StoryStageDataSO& story = stories.GetStoryStageDataSO(1);
    EXPECT_EQ(story.StoryName, "黄巾之乱");
    EXPECT_EQ(story.GetStoryStageData(1).BossStoryEnemyDataSO.Datas.at(0).monsterId, 9);
    EXPECT_EQ(story.GetChestNumber(1), 2);
    // None of the story lookups returns a pointer, so a missing story, stage or chest number
    // throws and callers need no null check, in contrast to GetStageData.
    EXPECT_THROW(stories.GetStoryStageDataSO(2), InvalidOperationError);
    EXPECT_THROW(story.GetStoryStageData(2), InvalidOperationError);
    EXPECT_THROW(story.GetChestNumber(2), InvalidOperationError);
}

TEST(DesignTables, CostLookupsGiveZeroWhenAbsent) {
    const ConfigSO& so = FixtureDesignData().configSO;
    EXPECT_EQ(so.HeroCardUpStarDataSO.GetCostCardNum(1), 2);
    EXPECT_EQ(so.HeroCardUpStarDataSO.GetCostYuanBao(1), 300);
    EXPECT_EQ(so.HeroCardUpStarDataSO.GetCostCardNum(2), 0);
    EXPECT_EQ(so.HeroCardUpStarDataSO.GetCostYuanBao(-1), 0);
    EXPECT_EQ(so.TecCardUpStarDataSO.GetCostYuanBao(0), 150);
    EXPECT_EQ(so.StageUpStarDataSO.GetCostCardNum(1), 2);
    EXPECT_EQ(so.StageUpStarDataSO.GetCostCardNum(2), 0);
    const StageUpGradeDataSO& grades = so.StageUpGradeDataSO;
    // The size check fixes the edge: with three rows, 3 and -1 both lie outside and give 0 rather
    // than an error, while 2 still gives 15.
    ASSERT_EQ(grades.datas.size(), 3u);
    EXPECT_EQ(grades.GetExp(0), 6);
    EXPECT_EQ(grades.GetExp(2), 15);
    EXPECT_EQ(grades.GetExp(3), 0);
    EXPECT_EQ(grades.GetExp(-1), 0);
}

TEST(DesignTables, LookupTakesTheFirstMatchingRow) {
    HeroDataSO heroes;
    HeroData first;
    first.HeroId = 5;
    first.Name = "first";
    // second is copied after HeroId is set, so both rows share id 5 and differ just in Name. The
    // result shows that row order decides and a later duplicate is ignored.
    HeroData second = first;
    second.Name = "second";
    heroes.datas = {first, second};
    ASSERT_NE(heroes.GetHeroData(5), nullptr);
    EXPECT_EQ(heroes.GetHeroData(5)->Name, "first");
}

TEST(DesignTables, EachHeroClassHasTheSkillTableOfItsName) {
    const ConfigSO& so = FixtureDesignData().configSO;
    // Each class is paired with the address of its table, not with its contents, so a mix-up shows
    // even where two tables have equal rows. The 18 pairs each join a class to the member that
    // carries its name.
    const std::pair<CombatHeroClass, const SkillDataSO*> cases[] = {
        {CombatHeroClass::ShangGu, &so.ShangGuSkillDataSo},
        {CombatHeroClass::MeiRen, &so.MeiRenSkillDataSo},
        {CombatHeroClass::GongJiang, &so.GongJiangSkillDataSo},
        {CombatHeroClass::ZhanShi, &so.ZhanShiSkillDataSo},
        {CombatHeroClass::SiShi, &so.SiShiSkillDataSo},
        {CombatHeroClass::SheShou, &so.SheShouSkillDataSo},
        {CombatHeroClass::FaShi, &so.FaShiSkillDataSo},
        {CombatHeroClass::JunShi, &so.JunShiSkillDataSo},
        {CombatHeroClass::NuShou, &so.NuShouSkillDataSo},
        {CombatHeroClass::TongShuai, &so.TongShuaiSkillDataSo},
        {CombatHeroClass::TianShi, &so.TianShiSkillDataSo},
        {CombatHeroClass::DuDu, &so.DuDuSkillDataSo},
        {CombatHeroClass::DaDun, &so.DaDunSkillDataSo},
        {CombatHeroClass::DaDao, &so.DaDaoSkillDataSo},
        {CombatHeroClass::ShenYi, &so.ShenYiSkillDataSo},
        {CombatHeroClass::FeiJiang, &so.FeiJiangSkillDataSo},
        {CombatHeroClass::MouShi, &so.MouShiSkillDataSo},
        {CombatHeroClass::ChangQiang, &so.ChangQiangSkillDataSo},
    };
    for (const auto& [heroClass, table] : cases) {
        SCOPED_TRACE(static_cast<int>(heroClass));
        EXPECT_EQ(so.GetSkillDataSO(heroClass), table);
    }
    // Neither 18 nor -1 has a skill table, and the lookup answers nullptr for them instead of
    // throwing.
    EXPECT_EQ(so.GetSkillDataSO(static_cast<CombatHeroClass>(18)), nullptr);
    EXPECT_EQ(so.GetSkillDataSO(static_cast<CombatHeroClass>(-1)), nullptr);
}

TEST(DesignTables, CombatStatsCopyTheRowInOrder) {
    const DesignData& data = FixtureDesignData();
    const CombatUnitData hero = data.configSO.HeroDataSO.GetHeroData(101)->ToCombatUnitData();
    EXPECT_EQ(hero.DamageType, DamageType::Physical);
    // The values 20, 300, 10 and 5 all differ, so two fields filled in the wrong order would show.
    EXPECT_EQ(hero.InitDamage, 20);
    EXPECT_EQ(hero.InitHPMax, 300);
    EXPECT_EQ(hero.InitPhysicalDefense, 10);
    EXPECT_EQ(hero.InitMagicDefense, 5);
    EXPECT_EQ(hero.InitAttackSpeed, 15.5f);
    // The f suffix matters: 0.6 as a double isn't equal to the float nearest to it, so the
    // comparison would fail without it.
    EXPECT_EQ(hero.InitRadarRadius, 0.6f);
    const CombatUnitData monster = data.dataTable.GetMonsterData(9)->ToCombatUnitData();
    EXPECT_EQ(monster.InitDamage, 8);
    EXPECT_EQ(monster.InitHPMax, 60);
    EXPECT_EQ(monster.InitPhysicalDefense, 5);
    EXPECT_EQ(monster.InitAttackSpeed, 12.0f);
    EXPECT_EQ(monster.InitRadarRadius, 0.5f);
    const CombatUnitData machine = data.configSO.MachineDataSO.GetMachineData(1)->ToCombatUnitData();
    EXPECT_EQ(machine.InitHPMax, 200);
    EXPECT_EQ(machine.InitRadarRadius, 2.5f);
}

TEST(WeightedRandomizer, DrawWalksTheRunningSumOfWeights) {
    // Weights 1 and 3: r = 0 is the first id, r = 1, 2, 3 the second.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 20}, {3, 20}};
    for (const auto& [r, id] : cases) {
        SCOPED_TRACE(r);
        WeightedRandomizer randomizer(
            {{10, 1}, {20, 3}}, std::make_unique<engine::ScriptedRandom>(std::initializer_list<int>{r}));
        EXPECT_EQ(randomizer.TotalWeight(), 4);
        EXPECT_EQ(randomizer.GetRandomItemId(), id);
    }
    // A zero weight between two others is never drawn.
    WeightedRandomizer skipping({{1, 2}, {2, 0}, {3, 1}},
                                std::make_unique<engine::ScriptedRandom>(std::initializer_list<int>{2}));
    // Running sums are 2, 2 and 3. The draw 2 isn't below the first two, so it passes ids 1 and 2
    // and stops at 3.
    EXPECT_EQ(skipping.GetRandomItemId(), 3);
}

TEST(WeightedRandomizer, ZeroTotalWeightFails) {
    const std::vector<std::vector<WeightedItem>> pools = {{}, {{1, 0}, {2, 0}}};
    for (const auto& pool : pools) {
        // Construction accepts an empty or all-zero pool; the error comes at the draw, which is
        // why that call stands in the try block and this line doesn't. The script is empty, so
        // there is no number to draw.
        WeightedRandomizer randomizer(pool, std::make_unique<engine::ScriptedRandom>());
        try {
            randomizer.GetRandomItemId();
            FAIL() << "expected InvalidOperationError";
        } catch (const InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), "Total weight must be greater than zero.");
        }
    }
    // The weights add up to -1, and the expected type here is std::invalid_argument, not the error
    // used for a zero total.
    WeightedRandomizer negative({{1, -2}, {2, 1}}, std::make_unique<engine::Random>(1));
    EXPECT_THROW(negative.GetRandomItemId(), std::invalid_argument);
}

// A generator that answers outside the range it was asked for.
class OutOfRangeRandom final : public engine::IRandom {
public:
    int Next(int maxExclusive) override { return maxExclusive; }
    int Next(int, int maxExclusive) override { return maxExclusive; }
    double NextDouble() override { return 1.0; }
    std::unique_ptr<engine::IRandom> Fork() override { return std::make_unique<OutOfRangeRandom>(); }
};

TEST(WeightedRandomizer, DrawPastTheTotalFails) {
    WeightedRandomizer randomizer({{1, 1}, {2, 3}}, std::make_unique<OutOfRangeRandom>());
    try {
        // The total is 4 and the generator answers 4. The running sums 1 and 4 never exceed that,
        // so the walk ends without an id and throws rather than falling back to the last one.
        randomizer.GetRandomItemId();
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Failed to find an item based on the random value.");
    }
}

TEST(WeightedRandomizer, TableDrawsUseANewGeneratorEachTime) {
    const ConfigSO& so = FixtureDesignData().configSO;
    // One number per draw: 0 and 3 go to the monster pool, 1 and 0 to the map machines. The order
    // of the calls below has to follow the script.
    engine::ScriptedRandom random{0, 3, 1, 0};
    const MonsterPoolSO& pool = so.StageDataSo.GetStageData(1)->NormalEnemyDataSO.enemyData.MonsterPoolSO;
    EXPECT_EQ(pool.WeightRandomGetMonsterId(random), 1);
    EXPECT_EQ(pool.WeightRandomGetMonsterId(random), 2);
    EXPECT_EQ(so.RandomMapMachineDataSO.GetRandomMapMachineId(random), 2);
    EXPECT_EQ(so.RandomMapMachineDataSO.GetRandomMapMachineId(random), 1);
    // Four draws make four forks, one each, and together they use up the four scripted numbers.
    EXPECT_EQ(random.Forks(), 4);
    EXPECT_EQ(random.Remaining(), 0u);
}

} // namespace
