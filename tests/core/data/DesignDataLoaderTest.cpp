/*
 * Loads a folder of design data files and checks both the resulting values and the text of the
 * errors. The first test reads the shared fixture and samples fields from its tables, including
 * nested ones. The error test gives each case a private copy of the fixture folder, damages one
 * file in it, and expects the loader to throw a message naming that file and the place of the
 * fault. Working on copies keeps the shared fixture unchanged.
 */
#include "core/data/DesignDataLoader.h"

#include "core/data/DesignDataError.h"
#include "core/data/FixtureData.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A copy of the fixture folder in a fresh temporary folder, removed afterwards.
class FixtureCopy {
public:
    // Must be constructed while a test is running, because the folder name uses the current test's
    // name and there is no current test otherwise. Adding the object's address keeps copies that
    // exist at the same time in separate folders.
    FixtureCopy() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = fs::temp_directory_path() / ("hanwall_design_" + std::string(info->name()) + "_" +
                                               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // An interrupted run may have left a folder of the same name, and copying onto existing
        // files would fail.
        fs::remove_all(_folder);
        // Without the recursive option, just the files directly in the folder are copied, not the
        // contents of subfolders.
        fs::copy(testing_core::FixtureDesignFolder(), _folder);
    }
    ~FixtureCopy() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    const fs::path& Folder() const { return _folder; }

    std::string Read(const std::string& file) const {
        return engine::testing_support::ReadFile(_folder / file);
    }
    void Write(const std::string& file, const std::string& text) const {
        // Binary mode writes line ends unchanged, and truncation ensures that no old text remains
        // after a shorter one.
        std::ofstream(_folder / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Parses the file, lets the callback change the JSON and writes the whole file back with new
    // layout. The file must be valid JSON beforehand, so a syntax error has to be made with Write
    // instead.
    void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
        Json json = Json::parse(Read(file));
        change(json);
        Write(file, json.dump(1));
    }

private:
    fs::path _folder;
};

TEST(DesignDataLoader, FixtureLoadsEveryTable) {
    const DesignData& data = testing_core::FixtureDesignData();
    EXPECT_EQ(data.config.tips.size(), 41u);
    EXPECT_EQ(data.config.HeroTecEffectValue, 0.05f);
    EXPECT_EQ(data.config.MerchantResetPrice.at(50), 200);
    EXPECT_EQ(data.configSO.GoodsDataSo.datas.at(1).goodsClass, GoodsClass::Ling);
    EXPECT_EQ(data.configSO.GoodsDataSo.datas.at(0).currencyType, CurrencyType::Yuque);
    EXPECT_EQ(data.configSO.HeroDataSO.datas.at(1).CombatHeroClass, CombatHeroClass::SheShou);
    EXPECT_EQ(data.configSO.HeroDataSO.datas.at(0).Words, (std::vector<std::string>{"杀！", "守住城墙！"}));
    // A recipe may need the same material twice, so repeated ids must survive loading.
    EXPECT_EQ(data.configSO.RecipeDataSO.datas.at(0).RecipeMaterials, (std::vector<int>{101, 101}));
    EXPECT_FALSE(data.configSO.MachineDataSO.datas.at(0).IsNoneMonsterTarget);
    EXPECT_EQ(data.configSO.MachineDataSO.datas.at(1).CombatMachineClass, CombatMachineClass::LianNu);
    EXPECT_EQ(data.configSO.StageDataSo.Datas.at(0).NormalEnemyDataSO.enemyData.Interval, 2.5f);
    EXPECT_EQ(
        data.configSO.StageDataSo.Datas.at(0).NormalEnemyDataSO.enemyData.MonsterPoolSO.Datas.at(1).Weight,
        3);
    const auto& story = data.configSO.StoryStageManager.storyStageDataSOs.at(0);
    EXPECT_EQ(story.Datas.at(0).NormalStoryEnemyDataSO.Datas.at(0).spawnerIdArray, (std::vector<int>{0, 1}));
    EXPECT_EQ(story.Datas.at(0).NormalStoryEnemyDataSO.Datas.at(0).Interval, 1.5f);
    EXPECT_EQ(data.dataTable.MonsterDatas.size(), 3u);
    // The argument is the monster's id, not its row: the error test below finds MonsterId 9 in row
    // 2.
    EXPECT_EQ(data.dataTable.GetMonsterData(9)->Words, (std::vector<std::string>{"苍天已死", "黄天当立"}));
}

TEST(DesignDataLoader, ErrorsNameTheFileTheRowAndTheField) {
    struct Case {
        const char* name;
        std::function<void(const FixtureCopy&)> breakIt;
        std::string message;
    };
    const Case cases[] = {
        {"unknown key",
         [](const FixtureCopy& f) { f.Edit("HeroDataSO.json", [](Json& j) { j["datas"][1]["Foo"] = 1; }); },
         "HeroDataSO.json: datas[1].Foo: unknown key"},
        {"unknown top-level key",
         [](const FixtureCopy& f) { f.Edit("EqDataSO.json", [](Json& j) { j["datas"] = 1; }); },
         "EqDataSO.json: datas: unknown key"},
        {"missing field",
         [](const FixtureCopy& f) {
             // Removing a key is an error of its own: the loader reports the field as missing and
             // does not fill in a default.
             f.Edit("HeroDataSO.json", [](Json& j) { j["datas"][0].erase("Quality"); });
         },
         "HeroDataSO.json: datas[0].Quality: missing"},
        {"text for an integer",
         [](const FixtureCopy& f) {
             // Text holding a valid number is still refused; the loader does not convert between
             // JSON types.
             f.Edit("TecDataSO.json", [](Json& j) { j["datas"][1]["InitLevel"] = "1"; });
         },
         "TecDataSO.json: datas[1].InitLevel: must be an integer, found \"1\""},
        {"fraction for an integer",
         [](const FixtureCopy& f) { f.Edit("Config.json", [](Json& j) { j["AdCoin"] = 1.5; }); },
         "Config.json: AdCoin: must be an integer, found 1.5"},
        {"integer out of range",
         [](const FixtureCopy& f) {
             // One more than 2147483647, the largest 32-bit signed integer, so the value must be
             // checked before it is narrowed.
             f.Edit("Config.json", [](Json& j) { j["GreatWallHp"] = 2147483648LL; });
         },
         "Config.json: GreatWallHp: is outside the 32-bit integer range: 2147483648"},
        {"float out of range",
         [](const FixtureCopy& f) {
             // 1e300 fits a double but exceeds the largest float, about 3.4e38.
             f.Edit("EqDataSO.json", [](Json& j) { j["Datas"][1]["EqRadarRadius"] = 1e300; });
         },
         "EqDataSO.json: Datas[1].EqRadarRadius: is outside the range of a float: 1e+300"},
        {"list element",
         [](const FixtureCopy& f) { f.Edit("Config.json", [](Json& j) { j["tips"][3] = 3; }); },
         "Config.json: tips[3]: must be a string, found 3"},
        {"enumeration out of range",
         [](const FixtureCopy& f) {
             // The highest class is 17, so 18 is the first value past the end.
             f.Edit("HeroClassDataSo.json", [](Json& j) { j["Datas"][0]["CombatHeroClass"] = 18; });
         },
         "HeroClassDataSo.json: Datas[0].CombatHeroClass: must be 0 to 17, found 18"},
        {"number for a flag",
         [](const FixtureCopy& f) {
             f.Edit("MachineDataSO.json", [](Json& j) { j["datas"][0]["HasSkill"] = 1; });
         },
         "MachineDataSO.json: datas[0].HasSkill: must be true or false, found 1"},
        {"nested pool",
         [](const FixtureCopy& f) {
             // The reported path must follow each level of nesting, with list positions in
             // brackets, down to the bad field.
             f.Edit("StageDataSo.json", [](Json& j) {
                 j["Datas"][1]["BossEnemyDataSO"]["MonsterPoolSO"]["Datas"][0]["Weight"] = "x";
             });
         },
         "StageDataSo.json: Datas[1].BossEnemyDataSO.MonsterPoolSO.Datas[0].Weight: must be an integer"},
        {"story entry",
         [](const FixtureCopy& f) {
             f.Edit("StoryStageManager.json", [](Json& j) {
                 j["storyStageDataSOs"][0]["Datas"][0]["QipaoStoryEnemyDataSO"]["Datas"][0].erase("quantity");
             });
         },
         "StoryStageManager.json: storyStageDataSOs[0].Datas[0].QipaoStoryEnemyDataSO.Datas[0].quantity: "
         "missing"},
        {"row not an object",
         [](const FixtureCopy& f) { f.Edit("GroupDataSO.json", [](Json& j) { j["datas"][1] = 5; }); },
         "GroupDataSO.json: datas[1]: must be an object, found 5"},
        {"syntax error",
         [](const FixtureCopy& f) {
             f.Write("Config.json", "{\n \"AdCoin\": 10,\n \"GreatWallHp\" 2000\n}");
         },
         "Config.json:3:19: syntax error"},
        {"missing file", [](const FixtureCopy& f) { fs::remove(f.Folder() / "DuDuSkillDataSo.json"); },
         "DuDuSkillDataSo.json: cannot be read"},
        {"monster row",
         [](const FixtureCopy& f) { f.Edit("monsters.json", [](Json& j) { j[2][12] = "many"; }); },
         "monsters.json: row 2 (MonsterId 9), column 12 HealthMax: not an integer: \"many\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps the damage done by one from reaching the next.
        FixtureCopy copy;
        c.breakIt(copy);
        try {
            DesignDataLoader::Load(copy.Folder());
            ADD_FAILURE() << "expected DesignDataError";
        } catch (const DesignDataError& error) {
            // Matching a part of the message lets the nested pool case leave out the value that
            // was found.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
