/*
 * Fills a DesignData from a folder of JSON files. Load reads the configuration, then the tables,
 * then the monster text, and the first failure ends it with an exception. For a table, ReadFile
 * fetches the text, ParseFile makes a JSON value of it and an ObjectReader hands each row to the
 * Read overload for its type. The overloads copy fields by key and nest, so a stage row pulls in
 * its enemy objects and their pools. Rules that span several tables are left to
 * DesignDataValidator, which needs the finished result.
 */
#include "core/data/DesignDataLoader.h"

#include "core/data/DesignDataError.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRead.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = engine::json::Value;

using engine::json::ObjectReader;

} // namespace

// --- records (outside the unnamed namespace so that the reader templates find them by argument) ---

static void Read(ObjectReader& r, GoodsData& d) {
    // The key text must match the file letter for letter, case included: this table writes goodsId
    // where the group table writes GroupId.
    r.Int("goodsId", d.goodsId);
    r.Enum("goodsClass", d.goodsClass, GoodsClassMax);
    r.Int("id", d.id);
    r.Int("num", d.num);
    r.Int("weight", d.weight);
    r.Text("name", d.name);
    r.Enum("currencyType", d.currencyType, CurrencyTypeMax);
    r.Int("cost", d.cost);
}

// GroupMasterId is copied as a plain number here. CheckGroups later looks the hero up, which it
// can do only once the hero table is loaded too.
static void Read(ObjectReader& r, GroupData& d) {
    r.Int("GroupId", d.GroupId);
    r.Text("GroupName", d.GroupName);
    r.Int("GroupImageId", d.GroupImageId);
    r.Int("GroupMasterId", d.GroupMasterId);
}

// The numbers are taken as they stand, and their ranges are tested after loading. A Quality of 9,
// for instance, loads here and is then reported by CheckHeroes as "must be 1 to 5, found 9".
static void Read(ObjectReader& r, HeroData& d) {
    r.Int("HeroId", d.HeroId);
    r.Int("InitStar", d.InitStar);
    r.Int("ChestPro", d.ChestPro);
    r.Int("GroupId", d.GroupId);
    r.Text("Name", d.Name);
    r.Int("CardSpriteId", d.CardSpriteId);
    r.Int("CombatSpriteId", d.CombatSpriteId);
    r.TextList("Words", d.Words);
    // CombatHeroClassMax is the last valid value and not a count; CheckHeroClassesAndSkills loops
    // up to and including it.
    r.Enum("CombatHeroClass", d.CombatHeroClass, CombatHeroClassMax);
    r.Int("ReviveRound", d.ReviveRound);
    r.Float("SkillCooldown", d.SkillCooldown);
    r.Int("ConsumeEnergy", d.ConsumeEnergy);
    r.Int("Quality", d.Quality);
    r.Int("StagePrice", d.StagePrice);
    r.Int("EqMax", d.EqMax);
    r.Enum("DamageType", d.DamageType, DamageTypeMax);
    r.Int("InitDamage", d.InitDamage);
    r.Int("InitHealthMax", d.InitHealthMax);
    r.Int("InitPhysicalDefense", d.InitPhysicalDefense);
    r.Int("InitMagicDefense", d.InitMagicDefense);
    r.Float("InitAttackSpeed", d.InitAttackSpeed);
    r.Float("InitRadarRadius", d.InitRadarRadius);
}

// Serves two files, the hero card and the tech card star tables, so a key added here becomes
// required in both.
static void Read(ObjectReader& r, UpStarData& d) {
    r.Int("Star", d.Star);
    r.Int("CostCardNum", d.CostCardNum);
    r.Int("CostYuanBao", d.CostYuanBao);
}

// GroupId must name a row of the group table; CheckTecs tests that after loading.
static void Read(ObjectReader& r, TecData& d) {
    r.Int("TecId", d.TecId);
    r.Int("InitLevel", d.InitLevel);
    r.Int("ChestPro", d.ChestPro);
    r.Int("GroupId", d.GroupId);
    r.Int("ImgId", d.ImgId);
    r.Text("Title", d.Title);
    r.Text("Info", d.Info);
}

static void Read(ObjectReader& r, HeroClassData& d) {
    r.Enum("CombatHeroClass", d.CombatHeroClass, CombatHeroClassMax);
    r.Text("Name", d.Name);
    r.Text("AttackName", d.AttackName);
    r.Text("AttackDes", d.AttackDes);
}

// A skill row does not say which hero class it belongs to. The class follows from the file the row
// stands in, so one overload serves all the skill tables.
static void Read(ObjectReader& r, SkillData& d) {
    r.Int("Star", d.Star);
    r.Int("SpawnTimes", d.SpawnTimes);
    r.Float("DamageMultiple", d.DamageMultiple);
    r.Float("BulletDuration", d.BulletDuration);
    r.Text("Name", d.Name);
    r.Text("Info", d.Info);
}

static void Read(ObjectReader& r, EqData& d) {
    r.Int("EqId", d.EqId);
    r.Int("Weight", d.Weight);
    r.Int("Level", d.Level);
    r.Int("Price", d.Price);
    r.Text("Name", d.Name);
    r.Int("ImageId", d.ImageId);
    r.Text("Info", d.Info);
    r.Int("EqDamage", d.EqDamage);
    r.Int("EqHealth", d.EqHealth);
    r.Int("EqPhysicalDefense", d.EqPhysicalDefense);
    r.Int("EqMagicDefense", d.EqMagicDefense);
    r.Float("EqAttackSpeed", d.EqAttackSpeed);
    r.Float("EqRadarRadius", d.EqRadarRadius);
}

// The order of the materials is kept in the list, but CheckRecipes compares recipes without regard
// to it.
static void Read(ObjectReader& r, RecipeData& d) {
    r.Int("RecipeResultId", d.RecipeResultId);
    r.IntList("RecipeMaterials", d.RecipeMaterials);
}

// Unlike UpStarData, a run star row has no CostYuanBao, and that key in this table would be an
// unknown one.
static void Read(ObjectReader& r, StageUpStarData& d) {
    r.Int("Star", d.Star);
    r.Int("CostCardNum", d.CostCardNum);
}

// The row carries no grade number. Its place in the list is the grade, so inserting a row in the
// file shifts the grade of each row after it.
static void Read(ObjectReader& r, StageUpGradeData& d) {
    r.Int("Exp", d.Exp);
}

static void Read(ObjectReader& r, MachineData& d) {
    r.Int("MachineId", d.MachineId);
    r.Text("Name", d.Name);
    r.Int("CardSpriteId", d.CardSpriteId);
    r.Int("CombatSpriteId", d.CombatSpriteId);
    r.Enum("CombatMachineClass", d.CombatMachineClass, CombatMachineClassMax);
    r.Bool("IsNoneMonsterTarget", d.IsNoneMonsterTarget);
    r.Int("StagePrice", d.StagePrice);
    r.Bool("HasSkill", d.HasSkill);
    r.Enum("DamageType", d.DamageType, DamageTypeMax);
    r.Int("InitDamage", d.InitDamage);
    r.Int("InitHealthMax", d.InitHealthMax);
    r.Int("InitPhysicalDefense", d.InitPhysicalDefense);
    r.Int("InitMagicDefense", d.InitMagicDefense);
    r.Float("InitAttackSpeed", d.InitAttackSpeed);
    r.Float("InitRadarRadius", d.InitRadarRadius);
}

// The place in the array decides the cell, so empty cells must be written as 0 and not left out.
// The length is compared with the grid later, in CheckMachines.
static void Read(ObjectReader& r, MapMachineData& d) {
    r.Int("MapId", d.MapId);
    r.IntList("CombatMachineIdArray", d.CombatMachineIdArray);
}

static void Read(ObjectReader& r, RandomMapMachineData& d) {
    r.Int("MachineId", d.MachineId);
    r.Int("Weight", d.Weight);
}

static void Read(ObjectReader& r, MonsterPoolData& d) {
    r.Int("MonsterId", d.MonsterId);
    r.Int("Weight", d.Weight);
}

static void Read(ObjectReader& r, MonsterPoolSO& d) {
    r.List("Datas", d.Datas);
}

// An enemy asset is written as the enemy data it holds.
static void Read(ObjectReader& r, EnemyDataSO& d) {
    // The three keys stand directly in the enemy object while the values land one level deeper, in
    // enemyData. A wrapping "enemyData" key in the file would be an unknown key.
    r.Object("MonsterPoolSO", d.enemyData.MonsterPoolSO);
    r.Int("SpawnTime", d.enemyData.SpawnTime);
    r.Float("Interval", d.enemyData.Interval);
}

// The three enemy objects are read by the EnemyDataSO overload, so each needs its own pool,
// SpawnTime and Interval.
static void Read(ObjectReader& r, StageData& d) {
    r.Int("StageId", d.StageId);
    r.Int("ChestNumber", d.ChestNumber);
    r.Object("NormalEnemyDataSO", d.NormalEnemyDataSO);
    r.Object("BossEnemyDataSO", d.BossEnemyDataSO);
    r.Object("WildEnemyDataSO", d.WildEnemyDataSO);
}

// A story wave names one monster and a quantity, where a normal stage names a weighted pool.
static void Read(ObjectReader& r, StoryEnemyData& d) {
    r.IntList("spawnerIdArray", d.spawnerIdArray);
    r.Int("monsterId", d.monsterId);
    r.Int("SpawnTime", d.SpawnTime);
    r.Float("Interval", d.Interval);
    r.Int("quantity", d.quantity);
}

static void Read(ObjectReader& r, StoryEnemyDataSO& d) {
    r.List("Datas", d.Datas);
}

// Has one enemy list more than StageData, the Qipao one, and its objects hold lists of waves
// instead of a pool.
static void Read(ObjectReader& r, StoryStageData& d) {
    r.Int("StageId", d.StageId);
    r.Int("ChestNumber", d.ChestNumber);
    r.Object("NormalStoryEnemyDataSO", d.NormalStoryEnemyDataSO);
    r.Object("BossStoryEnemyDataSO", d.BossStoryEnemyDataSO);
    r.Object("WildStoryEnemyDataSO", d.WildStoryEnemyDataSO);
    r.Object("QipaoStoryEnemyDataSO", d.QipaoStoryEnemyDataSO);
}

// Third level of the story file: the manager's list holds these stories, each story holds its
// stages, and each stage holds its wave lists.
static void Read(ObjectReader& r, StoryStageDataSO& d) {
    r.Int("StoryStageId", d.StoryStageId);
    r.Text("StoryName", d.StoryName);
    r.List("Datas", d.Datas);
}

// A new setting needs a member in Config, a line here and a key in the file together. Without the
// line the key is unknown; without the key the field is missing.
static void Read(ObjectReader& r, Config& c) {
    // A value above 0 also makes CheckMachines test the weights of the random machine table.
    r.Int("PerCellHasMapMachinePro", c.PerCellHasMapMachinePro);
    r.IntList("InitHighQualityMachineId", c.InitHighQualityMachineId);
    r.Int("StageCoinInit", c.StageCoinInit);
    r.Int("StageCoinLimit", c.StageCoinLimit);
    r.Int("StageExpInit", c.StageExpInit);
    r.Int("StageExpLimit", c.StageExpLimit);
    r.Int("ResetTecCost", c.ResetTecCost);
    r.Int("AdCoin", c.AdCoin);
    r.Float("HeroTecEffectValue", c.HeroTecEffectValue);
    r.Float("MachineTecEffectValue", c.MachineTecEffectValue);
    r.Int("GreatWallHp", c.GreatWallHp);
    r.Int("AddExpByCard", c.AddExpByCard);
    r.Int("DiznessLimitValue", c.DiznessLimitValue);
    r.Float("StageEnergyRecoveryInterval", c.StageEnergyRecoveryInterval);
    r.Int("StartStageId", c.StartStageId);
    r.Int("FinishedStageId", c.FinishedStageId);
    r.Int("FinishedStoryStageId", c.FinishedStoryStageId);
    r.Float("HeroStarStats", c.HeroStarStats);
    r.Float("HeroGradeStats", c.HeroGradeStats);
    r.Int("StageHeroCallBackCost", c.StageHeroCallBackCost);
    // Effect, coin cost and experience cost are three separate lists for each of Tec0, Tec1 and
    // Tec. Nothing in this function compares their lengths.
    r.IntList("Tec0Effect", c.Tec0Effect);
    r.IntList("Tec0CostCoin", c.Tec0CostCoin);
    r.IntList("Tec0CostExp", c.Tec0CostExp);
    r.IntList("Tec1Effect", c.Tec1Effect);
    r.IntList("Tec1CostCoin", c.Tec1CostCoin);
    r.IntList("Tec1CostExp", c.Tec1CostExp);
    r.IntList("TecEffect", c.TecEffect);
    r.IntList("TecCostCoin", c.TecCostCoin);
    r.IntList("TecCostExp", c.TecCostExp);
    r.Int("StoryTimesReset", c.StoryTimesReset);
    r.Int("StoryTimesByAdReset", c.StoryTimesByAdReset);
    r.Int("NoAdPaying", c.NoAdPaying);
    r.Int("ChestYuanBaoMin", c.ChestYuanBaoMin);
    r.Int("ChestYuanBaoMax", c.ChestYuanBaoMax);
    r.Int("ChestYuQueMin", c.ChestYuQueMin);
    r.Int("ChestYuQueMax", c.ChestYuQueMax);
    r.Int("ChestChestPro", c.ChestChestPro);
    r.Int("MerchantDiscountPro", c.MerchantDiscountPro);
    r.IntList("MerchantResetPrice", c.MerchantResetPrice);
    r.IntList("poolsWeight", c.poolsWeight);
    // The two card limits decide how many rows the card star tables need: CheckUpStars asks for a
    // row for each star from 0 to one below the limit.
    r.Int("HeroCardStarLimit", c.HeroCardStarLimit);
    r.Int("TecCardLevelLimit", c.TecCardLevelLimit);
    r.TextList("MonsterWords", c.MonsterWords);
    r.TextList("TombWords", c.TombWords);
    r.TextList("networkWords", c.networkWords);
    r.TextList("tips", c.tips);
    r.TextList("NPCXiaobing", c.NPCXiaobing);
    r.TextList("NPCDafashi", c.NPCDafashi);
    r.TextList("NPCMerchant", c.NPCMerchant);
    r.TextList("NPCMeinv", c.NPCMeinv);
    r.TextList("helpTexts", c.helpTexts);
}

namespace {

// --- files -----------------------------------------------------------------------------------

std::string ReadFile(const std::filesystem::path& path, const std::string& fileName) {
    // The error_code overload does not throw. For a path that cannot be examined it returns false,
    // so a missing file goes on to the read below and gets the "cannot be read" message.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw DesignDataError(fileName + ": is a folder, not a file (" + path.string() + ")");
    engine::ReadTextResult file = engine::ReadWholeFile(path);
    if (!file.text)
        throw DesignDataError(fileName + ": cannot be read (" + path.string() + ")");
    // The text is a member of a local result, which a plain return would copy; the move hands the
    // buffer over instead.
    return std::move(*file.text);
}

Json ParseFile(const std::string& text, const std::string& fileName) {
    Json json;
    engine::json::ParseError error;
    // A syntax error has no row or field yet, so the parser's own error text is put straight after
    // the file name and a colon.
    if (!engine::json::Parse(text, json, error))
        throw DesignDataError(fileName + ":" + error.ToString());
    return json;
}

// One file holding a table asset: an object with the table's list member and nothing else.
template <class Row>
void ReadTableFile(const std::filesystem::path& folder, const std::string& fileName, const char* member,
                   std::vector<Row>& rows) {
    // Row is deduced from the vector passed in, and that picks the Read overload for the elements.
    // The text and the JSON value stay local, so what remains after the call is the filled rows.
    const std::string text = ReadFile(folder / fileName, fileName);
    const Json json = ParseFile(text, fileName);
    try {
        ObjectReader reader(json, "", fileName);
        reader.List(member, rows);
        // Finish must come after the reads: a key counts as unknown only when no read has asked
        // for it.
        reader.Finish();
    } catch (const engine::json::ReadError& error) {
        // The reader was given the file name, so its message is passed on without a prefix. The
        // change of type lets callers of Load catch DesignDataError for bad JSON and bad fields
        // alike.
        throw DesignDataError(error.what());
    }
}

// The settings are the root object itself and not a list inside it, so Read is called directly
// where ReadTableFile would call List.
void ReadConfigFile(const std::filesystem::path& folder, Config& config) {
    const std::string fileName = "Config.json";
    const std::string text = ReadFile(folder / fileName, fileName);
    const Json json = ParseFile(text, fileName);
    try {
        ObjectReader reader(json, "", fileName);
        Read(reader, config);
        reader.Finish();
    } catch (const engine::json::ReadError& error) {
        throw DesignDataError(error.what());
    }
}

// The 18 hero classes' skill tables, one file each.
void ReadSkillTables(const std::filesystem::path& folder, ConfigSO& so) {
    // Each name serves as the file name without its ending, so ShangGuSkillDataSo is read from
    // ShangGuSkillDataSo.json. The order has no effect here, because each name is paired with its
    // own table. SkillFile in the checks builds the same names again, so a renamed file must be
    // changed in both places.
    const std::pair<const char*, SkillDataSO*> skillTables[] = {
        {"ShangGuSkillDataSo", &so.ShangGuSkillDataSo},
        {"MeiRenSkillDataSo", &so.MeiRenSkillDataSo},
        {"GongJiangSkillDataSo", &so.GongJiangSkillDataSo},
        {"ZhanShiSkillDataSo", &so.ZhanShiSkillDataSo},
        {"SheShouSkillDataSo", &so.SheShouSkillDataSo},
        {"FaShiSkillDataSo", &so.FaShiSkillDataSo},
        {"JunShiSkillDataSo", &so.JunShiSkillDataSo},
        {"SiShiSkillDataSo", &so.SiShiSkillDataSo},
        {"NuShouSkillDataSo", &so.NuShouSkillDataSo},
        {"TongShuaiSkillDataSo", &so.TongShuaiSkillDataSo},
        {"TianShiSkillDataSo", &so.TianShiSkillDataSo},
        {"DuDuSkillDataSo", &so.DuDuSkillDataSo},
        {"DaDaoSkillDataSo", &so.DaDaoSkillDataSo},
        {"DaDunSkillDataSo", &so.DaDunSkillDataSo},
        {"ShenYiSkillDataSo", &so.ShenYiSkillDataSo},
        {"FeiJiangSkillDataSo", &so.FeiJiangSkillDataSo},
        {"MouShiSkillDataSo", &so.MouShiSkillDataSo},
        {"ChangQiangSkillDataSo", &so.ChangQiangSkillDataSo},
    };
    for (const auto& [name, table] : skillTables)
        ReadTableFile(folder, std::string(name) + ".json", "Datas", table->Datas);
}

// The third argument is the list's key exactly as the file spells it, "datas" in some tables and
// "Datas" in others. The calls do not depend on each other, but their order decides which bad file
// is reported when several are wrong.
void ReadTables(const std::filesystem::path& folder, ConfigSO& so) {
    ReadTableFile(folder, "GoodsDataSo.json", "datas", so.GoodsDataSo.datas);
    ReadTableFile(folder, "GroupDataSO.json", "datas", so.GroupDataSO.datas);
    ReadTableFile(folder, "HeroDataSO.json", "datas", so.HeroDataSO.datas);
    ReadTableFile(folder, "HeroCardUpStarDataSO.json", "datas", so.HeroCardUpStarDataSO.datas);
    ReadTableFile(folder, "TecDataSO.json", "datas", so.TecDataSO.datas);
    ReadTableFile(folder, "TecCardUpStarDataSO.json", "datas", so.TecCardUpStarDataSO.datas);
    ReadTableFile(folder, "HeroClassDataSo.json", "Datas", so.HeroClassDataSo.Datas);
    ReadSkillTables(folder, so);
    ReadTableFile(folder, "EqDataSO.json", "Datas", so.EqDataSO.Datas);
    ReadTableFile(folder, "RecipeDataSO.json", "datas", so.RecipeDataSO.datas);
    ReadTableFile(folder, "StageUpStarDataSO.json", "datas", so.StageUpStarDataSO.datas);
    ReadTableFile(folder, "StageUpGradeDataSO.json", "datas", so.StageUpGradeDataSO.datas);
    ReadTableFile(folder, "MachineDataSO.json", "datas", so.MachineDataSO.datas);
    ReadTableFile(folder, "MapMachineDataSO.json", "datas", so.MapMachineDataSO.datas);
    ReadTableFile(folder, "RandomMapMachineDataSO.json", "Datas", so.RandomMapMachineDataSO.Datas);
    ReadTableFile(folder, "StageDataSo.json", "Datas", so.StageDataSo.Datas);
    // One file holds the whole story tree, down to the single waves, so this call runs the nested
    // story overloads above.
    ReadTableFile(folder, "StoryStageManager.json", "storyStageDataSOs",
                  so.StoryStageManager.storyStageDataSOs);
}

void ReadMonsterTable(const std::filesystem::path& folder, DataTable& table) {
    const std::string fileName = "monsters.json";
    // Init takes no argument, so the raw text must be in Monster before it is called.
    table.Monster = ReadFile(folder / fileName, fileName);
    try {
        table.Init();
    } catch (const DesignDataError& error) {
        // Errors from Init do not get the file name from a reader as the other tables' do, so it
        // is added here. Exceptions of other types pass through unchanged.
        throw DesignDataError(fileName + ": " + error.what());
    }
}

} // namespace

// The result is built in a local and returned only when the last file has been read, so a failed
// load leaves the caller with an exception and no half-filled data.
DesignData DesignDataLoader::Load(const std::filesystem::path& folder) {
    DesignData data;
    ReadConfigFile(folder, data.config);
    ReadTables(folder, data.configSO);
    ReadMonsterTable(folder, data.dataTable);
    return data;
}
