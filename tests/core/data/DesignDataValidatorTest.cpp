/*
 * Checks DesignDataValidator from both sides: the unbroken fixture must give no errors, and a
 * table of small edits must each give one exact error text. Each case works on its own copy of the
 * fixture and its own limits, so an edit can't reach the next case or the shared static data.
 * Validate returns the errors as a list, while Check throws a DesignDataError that joins them
 * under a counted heading. The expected texts depend on the fixture's rows and their positions, so
 * a changed fixture row can require changed texts here.
 */
#include "core/data/DesignDataValidator.h"

#include "core/data/DesignDataError.h"
#include "core/data/FixtureData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DesignDataValidator, FixturePasses) {
    DesignDataLimits limits;
    // These limits match the fixture: two ordinary spawn points make ids 0 and 1 valid, and each
    // required id has a row. Raising a required list without adding the row makes this test fail.
    limits.normalSpawnerCount = 2;
    limits.wildSpawnerCount = 1;
    limits.requiredHeroIds = {101, 102};
    limits.requiredMachineIds = {1, 2};
    limits.requiredTecIds = {0, 1};
    limits.requiredStoryIds = {1};
    EXPECT_EQ(DesignDataValidator::Validate(testing_core::FixtureDesignData(), limits),
              std::vector<std::string>{});
    EXPECT_NO_THROW(DesignDataValidator::Check(testing_core::FixtureDesignData(), limits));
}

TEST(DesignDataValidator, EachBrokenRuleIsReportedWithFileRowAndField) {
    // breakIt gets both the data and the limits because some rules depend on numbers from outside
    // the design files, such as spawn points or required ids. error is the whole text, path
    // included, not a fragment.
    struct Case {
        const char* name;
        std::function<void(DesignData&, DesignDataLimits&)> breakIt;
        std::string error;
    };
    // The explicit reference return types here and on story are needed: with a deduced type the
    // lambdas would return copies, and the edits would be lost. Both use at, which throws if the
    // fixture lacks the row.
    auto monsterOne = [](DesignData& d) -> MonsterData& { return d.dataTable.MonsterDatas.at(1); };
    auto story = [](DesignData& d) -> StoryStageData& {
        return d.configSO.StoryStageManager.storyStageDataSOs.at(0).Datas.at(0);
    };
    const Case cases[] = {
        {"repeated id", [](DesignData& d, DesignDataLimits&) { d.configSO.TecDataSO.datas[1].TecId = 0; },
         "TecDataSO.json: datas[1].TecId: 0 repeats datas[0]"},
        {"unknown group master",
         [](DesignData& d, DesignDataLimits&) { d.configSO.GroupDataSO.datas[1].GroupMasterId = 999; },
         "GroupDataSO.json: datas[1].GroupMasterId: hero 999 does not exist"},
        {"unknown goods hero",
         [](DesignData& d, DesignDataLimits&) { d.configSO.GoodsDataSo.datas[2].id = 5; },
         "GoodsDataSo.json: datas[2].id: hero 5 does not exist"},
        {"recipe material",
         [](DesignData& d, DesignDataLimits&) { d.configSO.RecipeDataSO.datas[0].RecipeMaterials[1] = 777; },
         "RecipeDataSO.json: datas[0].RecipeMaterials[1]: equipment 777 does not exist"},
        {"negative pool weight",
         [](DesignData& d, DesignDataLimits&) {
             // The path in the message leaves out enemyData, although the field lies under it.
             // Just the negative weight is reported for this pool, with no second error about its
             // total.
             d.configSO.StageDataSo.Datas[0].NormalEnemyDataSO.enemyData.MonsterPoolSO.Datas[0].Weight = -1;
         },
         "StageDataSo.json: Datas[0].NormalEnemyDataSO.MonsterPoolSO.Datas[0].Weight: weight -1 is negative"},
        {"zero pool total",
         [](DesignData& d, DesignDataLimits&) {
             // Zeroing one entry is enough here because it holds the pool's whole weight, so the
             // total falls to 0 and the error names the list instead of a row.
             d.configSO.StageDataSo.Datas[1].BossEnemyDataSO.enemyData.MonsterPoolSO.Datas[0].Weight = 0;
         },
         "StageDataSo.json: Datas[1].BossEnemyDataSO.MonsterPoolSO.Datas: the weights must add up to more "
         "than zero"},
        {"unknown pool monster",
         [](DesignData& d, DesignDataLimits&) {
             d.configSO.StageDataSo.Datas[0].WildEnemyDataSO.enemyData.MonsterPoolSO.Datas[0].MonsterId = 44;
         },
         "StageDataSo.json: Datas[0].WildEnemyDataSO.MonsterPoolSO.Datas[0].MonsterId: monster 44 does not "
         "exist"},
        {"ordinary monster in a boss pool",
         [](DesignData& d, DesignDataLimits&) {
             d.configSO.StageDataSo.Datas[0].BossEnemyDataSO.enemyData.MonsterPoolSO.Datas[0].MonsterId = 2;
         },
         "StageDataSo.json: Datas[0].BossEnemyDataSO.MonsterPoolSO.Datas[0].MonsterId: monster 2 is not a "
         "boss"},
        {"zero equipment weights",
         [](DesignData& d, DesignDataLimits&) {
             for (auto& e : d.configSO.EqDataSO.Datas)
                 e.Weight = 0;
         },
         "EqDataSO.json: Datas: the weights must add up to more than zero"},
        {"short tip list", [](DesignData& d, DesignDataLimits&) { d.config.tips.pop_back(); },
         "Config.json: tips: has 40 entries, every tip number 0 to 40 needs one"},
        {"short merchant prices",
         [](DesignData& d, DesignDataLimits&) { d.config.MerchantResetPrice.resize(50); },
         "Config.json: MerchantResetPrice: has 50 entries, at least 51 needed"},
        {"empty text list", [](DesignData& d, DesignDataLimits&) { d.config.networkWords.clear(); },
         "Config.json: networkWords: must hold at least one line"},
        {"missing up-star row",
         [](DesignData& d, DesignDataLimits&) { d.configSO.TecCardUpStarDataSO.datas.pop_back(); },
         "TecCardUpStarDataSO.json: datas: no row for Star 1 (every star below TecCardLevelLimit 2 needs "
         "one)"},
        {"run star out of place",
         [](DesignData& d, DesignDataLimits&) { d.configSO.StageUpStarDataSO.datas[1].Star = 4; },
         "StageUpStarDataSO.json: datas[1].Star: must equal the row's position 1"},
        {"missing skill row",
         [](DesignData& d, DesignDataLimits&) { d.configSO.SheShouSkillDataSo.Datas.pop_back(); },
         "SheShouSkillDataSo.json: Datas: no row for Star 2 of class 5, used by HeroDataSO.json "
         "datas[1].CombatHeroClass"},
        {"stage the war reaches", [](DesignData& d, DesignDataLimits&) { d.config.FinishedStageId = 3; },
         "StageDataSo.json: Datas: no row for StageId 3, which a war reaches"},
        {"story stage the war reaches",
         [](DesignData& d, DesignDataLimits&) { d.config.FinishedStoryStageId = 2; },
         "StoryStageManager.json: storyStageDataSOs[0].Datas: no row for StageId 2, which the story war "
         "reaches"},
        {"negative story quantity",
         [story](DesignData& d, DesignDataLimits&) {
             // An ordinary row is broken with -1, while the boss row in the next case is already
             // broken with 0, since a boss must appear at least once.
             story(d).NormalStoryEnemyDataSO.Datas[0].quantity = -1;
         },
         "StoryStageManager.json: storyStageDataSOs[0].Datas[0].NormalStoryEnemyDataSO.Datas[0].quantity: "
         "must not be negative"},
        {"boss that never comes",
         [story](DesignData& d, DesignDataLimits&) { story(d).BossStoryEnemyDataSO.Datas[0].quantity = 0; },
         "StoryStageManager.json: storyStageDataSOs[0].Datas[0].BossStoryEnemyDataSO.Datas[0].quantity: the "
         "boss must come at least once"},
        {"spawn point out of range",
         [story](DesignData& d, DesignDataLimits& l) {
             // With a count of 2 the valid ids are 0 and 1, so 2 is the first id past the end. The
             // count is set here because the case limits otherwise keep their defaults.
             l.normalSpawnerCount = 2;
             story(d).NormalStoryEnemyDataSO.Datas[0].spawnerIdArray[1] = 2;
         },
         "StoryStageManager.json: "
         "storyStageDataSOs[0].Datas[0].NormalStoryEnemyDataSO.Datas[0].spawnerIdArray[1]: "
         "spawn point 2 is out of range (0 to 1)"},
        {"unknown drop equipment",
         [monsterOne](DesignData& d, DesignDataLimits&) {
             // Equipment 101 exists, so one error comes out. It names the monster by id and the
             // value 999, but not the position in the list.
             monsterOne(d).DropEqId = {101, 999};
         },
         "monsters.json: MonsterId 1, DropEqId: equipment 999 does not exist"},
        {"bullet out of range",
         [monsterOne](DesignData& d, DesignDataLimits&) { monsterOne(d).DropBulletId = 3; },
         "monsters.json: MonsterId 1, DropBulletId: must be 0 to 2, found 3"},
        {"required hero", [](DesignData&, DesignDataLimits& l) { l.requiredHeroIds = {114}; },
         "HeroDataSO.json: datas: hero 114 does not exist"},
        {"unknown high-quality machine",
         [](DesignData& d, DesignDataLimits&) {
             d.config.InitHighQualityMachineId = {2, 9};
         },
         "Config.json: InitHighQualityMachineId[1]: machine 9 does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignData data = testing_core::FixtureDesignData();
        DesignDataLimits limits;
        c.breakIt(data, limits);
        const auto errors = DesignDataValidator::Validate(data, limits);
        // Comparing the whole list also catches knock-on errors: an edit that broke a second rule
        // would give two entries and fail.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

TEST(DesignDataValidator, CheckListsEveryError) {
    DesignData data = testing_core::FixtureDesignData();
    // tips is cleared first but reported second, so the order of the text comes from the validator
    // and not from the edits. Check runs here with its default limits.
    data.config.tips.clear();
    data.config.NPCMeinv.clear();
    try {
        DesignDataValidator::Check(data);
        FAIL() << "expected DesignDataError";
    } catch (const DesignDataError& error) {
        EXPECT_STREQ(error.what(), "the design data has 2 error(s):\n"
                                   "Config.json: NPCMeinv: must hold at least one line\n"
                                   "Config.json: tips: has 0 entries, every tip number 0 to 40 needs one");
    }
}

} // namespace
