/*
 * Breaks the shipped data one rule at a time and expects the start-up checks to complain about
 * exactly that place. The first two tests run DesignDataValidator on changed design data, the
 * third runs AssetRequirements on a changed manifest, and the last writes a damaged data folder to
 * disk and builds the game scene from it. The cases are tables of a breaking function and an
 * expected message, and each case starts again from the shipped state, so their order does not
 * matter. In-memory checks return a list of errors that is matched by prefix; the scene build
 * reports by throwing.
 */
#include "core/assets/AssetRequirements.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/data/DesignDataValidator.h"
#include "core/game/CoreScene.h"
#include "data/ShippedData.h"
#include "engine/base/Engine.h"
#include "engine/json/Json.h"
#include "engine/util/Random.h"
#include "support/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Returns a reference into d, so a case can assign through it. The id must be present among the
// rows, because the result of find_if is dereferenced directly.
HeroData& Hero(DesignData& d, int id) {
    auto& rows = d.configSO.HeroDataSO.datas;
    return *std::find_if(rows.begin(), rows.end(), [&](const HeroData& h) { return h.HeroId == id; });
}

void DropGoods(DesignData& d, GoodsClass goodsClass) {
    auto& rows = d.configSO.GoodsDataSo.datas;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const GoodsData& g) { return g.goodsClass == goodsClass; }),
               rows.end());
}

// rfind with position 0 can only match at the very start, which makes this a prefix test. One
// matching line is enough: a broken value may set off other rules as well, and those extra errors
// are ignored. An empty list gives false.
bool HasLineStartingWith(const std::vector<std::string>& errors, const std::string& start) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.rfind(start, 0) == 0; });
}

// Each case breaks one rule in a copy of the shipped data; the start-up check must name it.
TEST(StartUpCheck, ReportsEachBrokenCodeRuleWithFileRowAndField) {
    // The error is a std::string because several expected texts are put together from shipped
    // values, such as a pool weight or the grid's cell count. It needs to hold only the beginning
    // of the message.
    struct Case {
        const char* name;
        std::function<void(DesignData&)> breakIt;
        std::string error;
    };
    // Row numbers in the expected texts are zero-based positions in the loaded lists, so they
    // depend on the order of the shipped rows. The price case, for example, changes hero 101 by id
    // but expects datas[0], so that hero has to stay the first row.
    const Case cases[] = {
        {"star limit", [](DesignData& d) { d.config.HeroCardStarLimit = 4; },
         "Config.json: HeroCardStarLimit: must be 5 to agree with the chests and card marks, found 4"},
        {"level limit", [](DesignData& d) { d.config.TecCardLevelLimit = 10; },
         "Config.json: TecCardLevelLimit: must be 11 to agree with the chests and card marks, found 10"},
        {"no first hero slot", [](DesignData& d) { d.config.Tec0Effect[0] = 0; },
         "Config.json: Tec0Effect[0]: the starting limit must be at least 1, else nothing can be placed"},
        {"no first machine slot", [](DesignData& d) { d.config.Tec1Effect[0] = 0; },
         "Config.json: Tec1Effect[0]: the starting limit must be at least 1, else nothing can be placed"},
        {"missing group",
         [](DesignData& d) {
             // Only the group row is removed; the hero rows are left as they are. Any further
             // complaints this causes do not disturb the case, since it looks for one line among
             // all errors.
             auto& groups = d.configSO.GroupDataSO.datas;
             groups.erase(std::remove_if(groups.begin(), groups.end(),
                                         [](const GroupData& g) { return g.GroupId == 2; }),
                          groups.end());
         },
         "GroupDataSO.json: datas: group 2 does not exist"},
        {"quality", [](DesignData& d) { d.configSO.HeroDataSO.datas[3].Quality = 6; },
         "HeroDataSO.json: datas[3].Quality: must be 1 to 5, found 6"},
        {"free skill", [](DesignData& d) { d.configSO.HeroDataSO.datas[4].ConsumeEnergy = 0; },
         "HeroDataSO.json: datas[4].ConsumeEnergy: must be at least 1"},
        {"never revives", [](DesignData& d) { d.configSO.HeroDataSO.datas[5].ReviveRound = 0; },
         "HeroDataSO.json: datas[5].ReviveRound: must be at least 1"},
        {"sale below the price cut", [](DesignData& d) { Hero(d, 101).StagePrice = 2; },
         "HeroDataSO.json: datas[0].StagePrice: must be at least 3 while equipment 511 lowers the sale base "
         "by as "
         "much"},
        {"free goods", [](DesignData& d) { d.configSO.GoodsDataSo.datas[1].cost = 0; },
         "GoodsDataSo.json: datas[1].cost: must be more than zero"},
        {"goods id of a generated goods",
         [](DesignData& d) {
             // One more than the number of goods rows: with 20 rows the id becomes 21. The
             // expected text stops after "ids ", so the numbers that follow in the message are not
             // fixed here.
             d.configSO.GoodsDataSo.datas[0].goodsId =
                 static_cast<int>(d.configSO.GoodsDataSo.datas.size()) + 1;
         },
         "GoodsDataSo.json: datas[0].goodsId: ids "},
        {"dead recipe",
         [](DesignData& d) {
             // The materials of the copy are reversed, so the case also requires the comparison of
             // pieces to ignore their order.
             auto& recipes = d.configSO.RecipeDataSO.datas;
             RecipeData copy = recipes[0];
             copy.RecipeResultId = recipes[1].RecipeResultId == 101 ? 102 : 101;
             std::reverse(copy.RecipeMaterials.begin(), copy.RecipeMaterials.end());
             // Appending puts the copy behind the recipe it repeats, at the index equal to the
             // shipped row count. With 30 shipped recipes it becomes datas[30], which is how the
             // expected text gets its number.
             recipes.push_back(copy);
         },
         "RecipeDataSO.json: datas[" + std::to_string(shipped::Design().configSO.RecipeDataSO.datas.size()) +
             "].RecipeMaterials: the same pieces as datas[0], which is always chosen first"},
        {"free run star", [](DesignData& d) { d.configSO.StageUpStarDataSO.datas[2].CostCardNum = 0; },
         "StageUpStarDataSO.json: datas[2].CostCardNum: must be at least 1, else one duplicate climbs "
         "several "
         "stars"},
        {"skill beyond the energy bar",
         [](DesignData& d) {
             // One above the ceiling is the smallest cost the rule refuses: a maxEnergy of 10
             // allows 10 and rejects 11. Taking the ceiling from the scene keeps the case valid
             // when that value is changed.
             d.configSO.HeroDataSO.datas[6].ConsumeEnergy = shipped::Limits().maxEnergy + 1;
         },
         "HeroDataSO.json: datas[6].ConsumeEnergy: must be at most the scene's maxEnergy " +
             std::to_string(shipped::Limits().maxEnergy) + ", found " +
             std::to_string(shipped::Limits().maxEnergy + 1)},
        {"goods never offered", [](DesignData& d) { d.configSO.GoodsDataSo.datas[2].weight = 0; },
         "GoodsDataSo.json: datas[2].weight: must be more than zero, found 0"},
        {"weighted pool without goods", [](DesignData& d) { DropGoods(d, GoodsClass::Yuque); },
         "Config.json: poolsWeight[1]: the Yuque pool has weight " +
             std::to_string(shipped::Design().config.poolsWeight.at(1)) +
             " but GoodsDataSo.json holds no Yuque goods"},
        {"weighted Ling pool without goods", [](DesignData& d) { DropGoods(d, GoodsClass::Ling); },
         "Config.json: poolsWeight[2]: the Ling pool has weight "},
        {"weighted tech pool with nothing to make goods from",
         [](DesignData& d) {
             // Both sources have to be emptied. The expected message speaks of a pool with neither
             // Tec goods nor tech rows to make them from, so leaving either one would not meet its
             // condition.
             DropGoods(d, GoodsClass::Tec);
             d.configSO.TecDataSO.datas.clear();
         },
         "Config.json: poolsWeight[4]: the Tec pool has weight " +
             std::to_string(shipped::Design().config.poolsWeight.at(4)) +
             " but GoodsDataSo.json holds no Tec goods and TecDataSO.json no rows to make them from"},
        {"wall without hit points", [](DesignData& d) { d.config.GreatWallHp = 0; },
         "Config.json: GreatWallHp: must be at least 1, found 0"},
        {"coins start above their cap",
         [](DesignData& d) { d.config.StageCoinInit = d.config.StageCoinLimit + 1; },
         "Config.json: StageCoinInit: must not exceed StageCoinLimit"},
        {"a story beyond the rank table", [](DesignData& d) { d.config.FinishedStoryStageId = 11; },
         "Config.json: FinishedStoryStageId: must be 1 to 10, found 11"},
        {"a percentage above 100", [](DesignData& d) { d.config.ChestChestPro = 101; },
         "Config.json: ChestChestPro: must be 0 to 100, found 101"},
        {"hero without equipment slots", [](DesignData& d) { d.configSO.HeroDataSO.datas[2].EqMax = 0; },
         "HeroDataSO.json: datas[2].EqMax: must be at least 1, found 0"},
        {"a starting hero of a group", [](DesignData& d) { Hero(d, 102).GroupId = 1; },
         "HeroDataSO.json: HeroId 102.GroupId: a starting hero must be a common hero (group 0)"},
        {"a master among the starting heroes",
         [](DesignData& d) {
             // The group is looked up by id because the message names the GroupId and not a row
             // index. If there were no group 1, nothing would change and the case would fail for
             // want of the error.
             for (GroupData& g : d.configSO.GroupDataSO.datas)
                 if (g.GroupId == 1)
                     g.GroupMasterId = 102;
         },
         "GroupDataSO.json: GroupId 1.GroupMasterId: a master among the starting heroes is a duplicate"},
        {"Ling of an unplayable group",
         [](DesignData& d) {
             // Only the first Ling row is changed. Its index depends on the order of the shipped
             // rows, so the expected text ends at "datas[".
             for (GoodsData& g : d.configSO.GoodsDataSo.datas)
                 if (g.goodsClass == GoodsClass::Ling) {
                     g.id = 9;
                     break;
                 }
         },
         "GoodsDataSo.json: datas["},
        {"a skill on a machine class without one",
         [](DesignData& d) {
             // There is no break here, so each TuLei row gets a skill. As above, the row index is
             // left out of the expected text.
             for (MachineData& m : d.configSO.MachineDataSO.datas)
                 if (m.CombatMachineClass == CombatMachineClass::TuLei)
                     m.HasSkill = true;
         },
         "MachineDataSO.json: datas["},
        {"a fixed piece of equipment missing",
         [](DesignData& d) {
             // This table calls its list Datas with a capital D, unlike datas in HeroDataSO, and
             // the messages repeat the spelling of the table concerned.
             auto& rows = d.configSO.EqDataSO.Datas;
             rows.erase(
                 std::remove_if(rows.begin(), rows.end(), [](const EqData& e) { return e.EqId == 510; }),
                 rows.end());
         },
         "EqDataSO.json: Datas: equipment 510 does not exist"},
        {"a free card upgrade",
         [](DesignData& d) { d.configSO.TecCardUpStarDataSO.datas[1].CostYuanBao = 0; },
         "TecCardUpStarDataSO.json: datas[1].CostYuanBao: must be more than zero"},
        {"a mute boss",
         [](DesignData& d) {
             // The binding is by reference, so the change reaches the copy being validated.
             for (auto& [id, m] : d.dataTable.MonsterDatas)
                 if (m.IsBoss) {
                     // The strings are emptied but stay in the list. The case therefore covers a
                     // boss whose words are present and blank, not one whose list has no entries.
                     for (std::string& w : m.Words)
                         w.clear();
                     // One boss is enough. Which one comes first depends on the container's order,
                     // so the expected text stops before the id.
                     break;
                 }
         },
         "monsters.json: MonsterId "},
        {"story map longer than the grid",
         [](DesignData& d) {
             // One entry more than the grid has cells, with added entries set to 0: a 12 x 25 grid
             // gives 301 entries against 300 cells.
             d.configSO.MapMachineDataSO.datas.at(0).CombatMachineIdArray.resize(
                 static_cast<std::size_t>(shipped::Limits().gridCellCount) + 1, 0);
         },
         "MapMachineDataSO.json: datas[0].CombatMachineIdArray: holds " +
             std::to_string(shipped::Limits().gridCellCount + 1) + " entries, more than the grid's " +
             std::to_string(shipped::Limits().gridCellCount) + " cells"},
    };
    // Fetched once before the loop, because every call of Limits() reads and parses scene.json
    // again.
    const DesignDataLimits limits = shipped::Limits();
    for (const Case& c : cases) {
        // Design() returns a reference to one shared const object. Declaring a value here makes
        // the copy that the case may change, and keeps the damage away from later cases and tests.
        DesignData data = shipped::Design();
        c.breakIt(data);
        const auto errors = DesignDataValidator::Validate(data, limits);
        EXPECT_TRUE(HasLineStartingWith(errors, c.error))
            << c.name << ": expected \"" << c.error << "\", got:\n"
            << ::testing::PrintToString(errors);
    }
}

// Each case makes one count, cost, price, hit-point or time negative (or zero where it must be positive)
// in a copy of the shipped data; the start-up check must refuse it by file, row and field.
TEST(StartUpCheck, RefusesEachCountCostPriceHitPointAndTimeOfTheWrongSign) {
    // There is no name here; on a failure the expected text itself tells which case it was.
    struct Case {
        std::function<void(DesignData&)> breakIt;
        std::string error;
    };
    // Takes whichever monster comes first instead of a fixed id, so the cases survive changes to
    // the monster rows. The table must hold at least one monster.
    const int monsterId = shipped::Design().dataTable.MonsterDatas.begin()->first;
    const std::string monster = "monsters.json: MonsterId " + std::to_string(monsterId);
    // The written return type matters: without it the lambda would return a MonsterData by value,
    // and the cases would change a temporary instead of the row in d.
    const auto first = [monsterId](DesignData& d) -> MonsterData& {
        return d.dataTable.MonsterDatas.at(monsterId);
    };
    // Fields that may be zero are given a negative number, while those that must be positive get
    // zero or less, such as num = 0 or cost = -1. Where an expected text ends in "found" and a
    // number, it also checks that the message reports the offending value.
    const Case cases[] = {
        // Config: what a run, a day or a chest starts from or gives, and the in-run tech lists.
        {[](DesignData& d) { d.config.StageCoinInit = -1; },
         "Config.json: StageCoinInit: must be at least 0"},
        {[](DesignData& d) { d.config.StageExpInit = -1; }, "Config.json: StageExpInit: must be at least 0"},
        {[](DesignData& d) { d.config.StoryTimesReset = -1; },
         "Config.json: StoryTimesReset: must be at least 0"},
        {[](DesignData& d) { d.config.StoryTimesByAdReset = -2; },
         "Config.json: StoryTimesByAdReset: must be at least 0"},
        {[](DesignData& d) { d.config.ChestYuanBaoMin = -5; },
         "Config.json: ChestYuanBaoMin: must be at least 0"},
        {[](DesignData& d) { d.config.ChestYuQueMin = -5; },
         "Config.json: ChestYuQueMin: must be at least 0"},
        {[](DesignData& d) { d.config.TecCostCoin[2] = -1; },
         "Config.json: TecCostCoin[2]: must not be negative, found -1"},
        {[](DesignData& d) { d.config.Tec1CostExp[1] = -30; },
         "Config.json: Tec1CostExp[1]: must not be negative, found -30"},
        {[](DesignData& d) { d.config.TecEffect[3] = -1; },
         "Config.json: TecEffect[3]: must not be negative"},
        {[](DesignData& d) { d.config.MerchantResetPrice[4] = -1; },
         "Config.json: MerchantResetPrice[4]: a price must not be negative"},
        {[](DesignData& d) { d.config.StageHeroCallBackCost = -1; },
         "Config.json: StageHeroCallBackCost: must be at least 0"},
        // Rows.
        {[](DesignData& d) { d.configSO.HeroDataSO.datas[3].InitHealthMax = 0; },
         "HeroDataSO.json: datas[3].InitHealthMax: must be at least 1, found 0"},
        {[](DesignData& d) { d.configSO.HeroDataSO.datas[3].StagePrice = -4; },
         "HeroDataSO.json: datas[3].StagePrice: must not be negative, found -4"},
        {[](DesignData& d) { d.configSO.HeroCardUpStarDataSO.datas[0].CostYuanBao = -100; },
         "HeroCardUpStarDataSO.json: datas[0].CostYuanBao: must not be negative, found -100"},
        {[](DesignData& d) { d.configSO.EqDataSO.Datas[5].Price = -1; },
         "EqDataSO.json: Datas[5].Price: must not be negative, found -1"},
        {[](DesignData& d) { d.configSO.MachineDataSO.datas[0].InitHealthMax = -10; },
         "MachineDataSO.json: datas[0].InitHealthMax: must be at least 1, found -10"},
        {[](DesignData& d) { d.configSO.MachineDataSO.datas[0].StagePrice = -1; },
         "MachineDataSO.json: datas[0].StagePrice: must not be negative"},
        {[](DesignData& d) { d.configSO.GoodsDataSo.datas[1].num = 0; },
         "GoodsDataSo.json: datas[1].num: must be at least 1, found 0"},
        {[](DesignData& d) { d.configSO.GoodsDataSo.datas[1].cost = -1; },
         "GoodsDataSo.json: datas[1].cost: must be more than zero"},
        {[](DesignData& d) { d.configSO.ShangGuSkillDataSo.Datas[1].SpawnTimes = -3; },
         "ShangGuSkillDataSo.json: Datas[1].SpawnTimes: must not be negative, found -3"},
        {[](DesignData& d) { d.configSO.DaDaoSkillDataSo.Datas[0].BulletDuration = -0.5f; },
         "DaDaoSkillDataSo.json: Datas[0].BulletDuration: must not be negative"},
        {[](DesignData& d) { d.configSO.StageUpGradeDataSO.datas[2].Exp = 0; },
         "StageUpGradeDataSO.json: datas[2].Exp: must be more than zero"},
        {[](DesignData& d) { d.configSO.StageDataSo.Datas[0].ChestNumber = -1; },
         "StageDataSo.json: Datas[0].ChestNumber: must not be negative"},
        {[first](DesignData& d) { first(d).HealthMax = 0; },
         monster + ", HealthMax: must be at least 1, found 0"},
        {[first](DesignData& d) { first(d).DropExp = -1; }, monster + ", DropExp: must not be negative"},
        {[first](DesignData& d) { first(d).DropFoodValue = -20; },
         monster + ", DropFoodValue: must not be negative, found -20"},
    };
    const DesignDataLimits limits = shipped::Limits();
    // The unchanged data must give no errors at all, otherwise a case could be satisfied by a
    // complaint that was there before it broke anything. EXPECT lets the cases run even when this
    // fails.
    EXPECT_EQ(DesignDataValidator::Validate(shipped::Design(), limits), std::vector<std::string>{});
    for (const Case& c : cases) {
        DesignData data = shipped::Design();
        c.breakIt(data);
        const auto errors = DesignDataValidator::Validate(data, limits);
        EXPECT_TRUE(HasLineStartingWith(errors, c.error)) << "expected \"" << c.error << "\", got:\n"
                                                          << ::testing::PrintToString(errors);
    }
}

// Gives the raw text and leaves parsing to the caller, since the tests below pass it to different
// readers: the engine's JSON parser, Resource::ReadAssetNames and nlohmann's ordered_json.
std::string ShippedText(const char* relative) {
    return engine::testing_support::ReadFile(shipped::DataRoot() / relative);
}

// Removes each entry equal to name. A name that is not in the list leaves it unchanged.
void Erase(std::vector<std::string>& names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// Each case breaks one asset rule in a copy of the shipped manifest (or a design row naming an asset); the
// asset check of the start-up must name the file, the list or entry, and who needs it.
TEST(StartUpCheck, ReportsEachMissingAssetWithWhatNamesIt) {
    // The three arguments are the places an asset rule can be broken: the design rows that name a
    // picture, the names held by Resource, and the sounds part of the manifest. Each case uses one
    // of them and leaves the other two alone.
    struct Case {
        const char* name;
        std::function<void(DesignData&, Resource&, engine::json::Value&)> breakIt;
        std::string error;
    };
    // Returns a reference, so that Erase and push_back work on the list inside the Resource and
    // not on a copy. A misspelt list name makes at() throw.
    const auto pictures = [](Resource& r, const char* list) -> std::vector<std::string>& {
        return r.pictureLists.at(list);
    };
    const int monsterId = shipped::Design().dataTable.MonsterDatas.begin()->first;
    // Cases with [&] refer to the locals pictures and monsterId. That holds because the table is
    // used only inside this test, while both are still alive.
    const Case cases[] = {
        {"hero card",
         [](DesignData& d, Resource&, engine::json::Value&) {
             // The case relies on no hero card picture having this id.
             d.configSO.HeroDataSO.datas[2].CardSpriteId = 99999;
         },
         "assets.json: pictures.HeroCards: no picture 99999, named by HeroDataSO.json datas[2].CardSpriteId"},
        {"monster picture",
         [&](DesignData& d, Resource&, engine::json::Value&) {
             d.dataTable.MonsterDatas.at(monsterId).ImageId = 99998;
         },
         "assets.json: pictures.combatHumans: no picture 99998, named by monsters.json MonsterId " +
             std::to_string(monsterId) + ", ImageId"},
        {"placeholder monster",
         [&](DesignData&, Resource& r, engine::json::Value&) { Erase(pictures(r, "combatHumans"), "1001"); },
         "assets.json: pictures.combatHumans: no picture 1001, named by the pooled monster's placeholder"},
        {"junk machine picture",
         [&](DesignData&, Resource& r, engine::json::Value&) { Erase(pictures(r, "combatMachines"), "57"); },
         "assets.json: pictures.combatMachines: no picture 57, named by DaLaJi's random field pictures 51 to "
         "62"},
        {"skill icon",
         [&](DesignData&, Resource& r, engine::json::Value&) { Erase(pictures(r, "heroSkillIcons"), "7"); },
         "assets.json: pictures.heroSkillIcons: no picture 7, named by the icon of hero class 7"},
        {"machine skill icon",
         [&](DesignData&, Resource& r, engine::json::Value&) {
             // Three machine classes share this picture, so the expected message lists all of them
             // as its users.
             Erase(pictures(r, "machineSkillIcons"), "101");
         },
         "assets.json: pictures.machineSkillIcons: no picture 101, named by the skill icons of LianNu, DiLei "
         "and GunMu"},
        {"currency picture",
         [&](DesignData&, Resource& r, engine::json::Value&) { Erase(pictures(r, "currencySprites"), "1"); },
         "assets.json: pictures.currencySprites: no picture 1, named by the Yuanbao and Yuque pictures"},
        {"name that is not an id",
         [&](DesignData&, Resource& r, engine::json::Value&) { pictures(r, "eqCards").push_back("x12"); },
         "assets.json: pictures.eqCards: 'x12' is not named by a decimal id"},
        {"effect",
         [](DesignData&, Resource& r, engine::json::Value&) {
             // Template names are strings even when they consist of digits, so the comparison is
             // with "882" and not with a number.
             std::erase_if(r.effectBullets, [](const Resource::EffectAsset& e) { return e.name == "882"; });
         },
         "assets.json: effectBullets: no template 882, which a bullet pattern plays"},
        {"short move list",
         [](DesignData&, Resource&, engine::json::Value& s) {
             // Shortens the list until it is one below MoveCount: with 58 required, the loop stops
             // at 57 entries. Cutting from the end leaves the other entries at their positions, so
             // their index fields still agree and only the length rule is broken.
             while (s["Moves"].size() >= AssetRequirements::MoveCount)
                 s["Moves"].erase(s["Moves"].size() - 1);
         },
         "assets.json: sounds.Moves: has 57 entries, at least 58 needed (moves 0 to 57 are played)"},
        {"move out of place",
         [](DesignData&, Resource&, engine::json::Value& s) { s["Moves"][3]["index"] = 4; },
         "assets.json: sounds.Moves[3].index: must be its position 3, found 4"},
        {"no hit sounds",
         [](DesignData&, Resource&, engine::json::Value& s) {
             // An empty list and a missing one are reported differently. This case leaves the key
             // in place with nothing in it, and the next one removes the key.
             s["AffectedAudioSources"] = engine::json::Value::array();
         },
         "assets.json: sounds.AffectedAudioSources: must hold at least one sound"},
        {"no death sounds",
         [](DesignData&, Resource&, engine::json::Value& s) { s.erase("DieAudioSources"); },
         "assets.json: sounds.DieAudioSources: is missing or not a list"},
        {"music", [](DesignData&, Resource&, engine::json::Value& s) { s["music"].erase(2); },
         "assets.json: sounds.music: no BossBattle (music 3)"},
    };
    const std::string manifest = ShippedText("assets.json");
    engine::json::Value root;
    engine::json::ParseError parseError;
    // ASSERT ends the test here, because the loop below reads the sounds from root and would have
    // nothing to work on after a failed parse.
    ASSERT_TRUE(engine::json::Parse(manifest, root, parseError)) << parseError.ToString();
    for (const Case& c : cases) {
        DesignData data = shipped::Design();
        // Built anew for each case, since cases delete names from its lists. The generator has a
        // fixed seed, so runs do not differ by chance.
        Resource resource(std::make_unique<engine::Random>(1));
        resource.ReadAssetNames(manifest);
        // Several cases erase or overwrite entries in here, so each must begin with the shipped
        // sounds. The assertion on the next line would fail if an earlier change were still
        // present.
        engine::json::Value sounds = root.at("sounds");
        // Shows that the error found later comes from the case itself. It is an ASSERT because
        // results on data that already has errors would mean nothing.
        ASSERT_EQ(AssetRequirements::Validate(resource, sounds, data), std::vector<std::string>{}) << c.name;
        c.breakIt(data, resource, sounds);
        const auto errors = AssetRequirements::Validate(resource, sounds, data);
        EXPECT_TRUE(HasLineStartingWith(errors, c.error))
            << c.name << ": expected \"" << c.error << "\", got:\n"
            << ::testing::PrintToString(errors);
    }
}

// The game scene runs the checks before its first frame: a broken file in a copy of the data folder fails
// the build of the scene, naming the file, the row and the field.
TEST(StartUpCheck, ABrokenDataFolderFailsTheGameScene) {
    // The file is relative to the data folder. The same path serves to read the shipped text and
    // to overwrite the copy.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(nlohmann::ordered_json&)> breakIt;
        std::string error;
    };
    // Texts that begin with a line break must stand at the start of a line within the exception's
    // message, which may list several errors. The scene.json value cases have no line break and
    // match at any position.
    const Case cases[] = {
        {"weighted pool without goods", "design/GoodsDataSo.json",
         [](nlohmann::ordered_json& goods) {
             auto& rows = goods.at("datas");
             // Runs backwards so that erasing a row shifts only rows already visited. The
             // condition compares before it decrements: with 3 rows, i takes the values 2, 1 and
             // 0, and an empty list skips the loop without the unsigned index wrapping into the
             // body.
             for (std::size_t i = rows.size(); i-- > 0;)
                 if (rows[i].at("goodsClass") == static_cast<int>(GoodsClass::Yuque))
                     rows.erase(i);
         },
         "\nConfig.json: poolsWeight[1]: the Yuque pool has weight "},
        {"energy ceiling below a skill's cost", "scene.json",
         [](nlohmann::ordered_json& scene) { scene["EnergyBarManager"]["maxEnergy"] = 1; },
         "\nHeroDataSO.json: datas[0].ConsumeEnergy: must be at most the scene's maxEnergy 1, found "},
        {"missing effect template", "assets.json",
         [](nlohmann::ordered_json& assets) {
             auto& effects = assets.at("effectBullets");
             // Backwards for the same reason as the goods rows above, so that each template with
             // this name is removed even if two stand next to each other.
             for (std::size_t i = effects.size(); i-- > 0;)
                 if (effects[i].at("name") == "28")
                     effects.erase(i);
         },
         "\nassets.json: effectBullets: no template 28, which a bullet pattern plays"},
        {"energy ceiling that is not a number", "scene.json",
         [](nlohmann::ordered_json& scene) { scene["EnergyBarManager"]["maxEnergy"] = "10"; },
         "scene.json: EnergyBarManager.maxEnergy must be a whole number of at least 1"},
        {"energy that never recovers", "scene.json",
         [](nlohmann::ordered_json& scene) { scene["EnergyBarManager"]["energyRecoveryInterval"] = 0; },
         "scene.json: EnergyBarManager.energyRecoveryInterval must be a number of seconds above 0"},
        {"grid without rows", "scene.json",
         [](nlohmann::ordered_json& scene) {
             // The braces become the JSON array [12, 0]: the columns are valid and only the row
             // count falls below the allowed 1.
             scene["GridHandler"]["GridSize"] = {12, 0};
         },
         "scene.json: GridHandler.GridSize must be [columns, rows] of 1 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it is destroyed after the engine whose scene was built
        // from this folder.
        engine::testing_support::TempFolder folder("hanwall-startcheck");
        const std::filesystem::path root = folder.Path() / "data";
        // The whole folder is copied because building the scene needs the other data files too.
        // Only the copy is written to; the shipped folder is just read.
        std::filesystem::copy(shipped::DataRoot(), root, std::filesystem::copy_options::recursive);
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(ShippedText(c.file));
        c.breakIt(value);
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // complete file is therefore on disk before BuildCoreScene opens it.
        std::ofstream(root / c.file, std::ios::binary | std::ios::trunc) << value.dump(1);

        // A new engine for each case gives an unused active scene, so nothing left by a build that
        // stopped halfway reaches the next case.
        engine::Engine engine;
        engine::Random random{1};
        CoreSceneOptions options;
        options.dataRoot = root;
        // Only the address is handed over, so random has to outlive the build; it is a local of
        // the same loop pass.
        options.random = &random;
        try {
            // The build has to throw. Reaching the line after it means the checks let the broken
            // folder through.
            BuildCoreScene(engine.ActiveScene(), options);
            ADD_FAILURE() << "the broken data was accepted";
        } catch (const std::exception& error) { // DesignDataError, or invalid_argument for a scene value
            // Searches the whole message, since the expected text need not come first in it. A
            // failure prints the full message, and the trace set above adds the case name.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

} // namespace
