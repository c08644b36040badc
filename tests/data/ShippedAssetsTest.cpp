#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "data/ShippedData.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lookup = std::optional<engine::SpriteId> (Resource::*)(int) const;

// A picture a design row (or the code) names, and the list it must be in.
struct PictureRef {
    std::string where; // file, row and field
    const char* list;
    Lookup lookup;
    int id;
};

std::string Row(const char* list, std::size_t i) {
    return std::string(list) + "[" + engine::FormatUInt(i) + "]";
}

// The asset lookup of the game scene, read from the shipped manifest.
class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(shipped::DataRoot() / "assets.json", std::ios::binary);
        ASSERT_TRUE(in) << "data/assets.json cannot be read";
        std::stringstream text;
        text << in.rdbuf();
        resource.ReadAssetNames(text.str());
        resource.Init();
    }

    void ExpectAll(const std::vector<PictureRef>& refs) {
        for (const PictureRef& ref : refs)
            EXPECT_TRUE((resource.*ref.lookup)(ref.id).has_value())
                << ref.where << ": picture " << ref.id << " is not in assets.json pictures." << ref.list;
    }

    Resource resource{std::make_unique<engine::Random>(1)};
    const DesignData& data = shipped::Design();
};

TEST_F(ShippedAssets, EveryPictureATableRowNamesIsInItsList) {
    const ConfigSO& so = data.configSO;
    std::vector<PictureRef> refs;
    for (std::size_t i = 0; i < so.HeroDataSO.datas.size(); ++i) {
        const HeroData& h = so.HeroDataSO.datas[i];
        const std::string row = "HeroDataSO.json " + Row("datas", i);
        refs.push_back({row + ".CardSpriteId", "HeroCards", &Resource::GetHeroCardImage, h.CardSpriteId});
        refs.push_back(
            {row + ".CombatSpriteId", "combatHumans", &Resource::GetCombatHumanImage, h.CombatSpriteId});
        refs.push_back({row + ".Quality", "heroQualityFrames", &Resource::GetHeroQualityFrame, h.Quality});
    }
    for (std::size_t i = 0; i < so.TecDataSO.datas.size(); ++i)
        refs.push_back({"TecDataSO.json " + Row("datas", i) + ".ImgId", "TecCards",
                        &Resource::GetTecCardImage, so.TecDataSO.datas[i].ImgId});
    for (std::size_t i = 0; i < so.EqDataSO.Datas.size(); ++i) {
        const EqData& e = so.EqDataSO.Datas[i];
        const std::string row = "EqDataSO.json " + Row("Datas", i);
        refs.push_back({row + ".ImageId", "eqCards", &Resource::GetEqCardImage, e.ImageId});
        refs.push_back({row + ".Level", "eqLevelFrames", &Resource::GetEqLevelFrame, e.Level});
    }
    for (std::size_t i = 0; i < so.MachineDataSO.datas.size(); ++i) {
        const MachineData& m = so.MachineDataSO.datas[i];
        const std::string row = "MachineDataSO.json " + Row("datas", i);
        refs.push_back(
            {row + ".CardSpriteId", "MachineCards", &Resource::GetMachineCardImage, m.CardSpriteId});
        // The two junk classes draw a random picture instead of their own.
        if (m.CombatMachineClass != CombatMachineClass::LaJi &&
            m.CombatMachineClass != CombatMachineClass::DaLaJi)
            refs.push_back({row + ".CombatSpriteId", "combatMachines", &Resource::GetCombatMachineImage,
                            m.CombatSpriteId});
    }
    for (const auto& [id, m] : data.dataTable.MonsterDatas)
        refs.push_back({"monsters.json MonsterId " + engine::FormatInt(id) + ", ImageId", "combatHumans",
                        &Resource::GetCombatHumanImage, m.ImageId});
    for (std::size_t i = 0; i < so.GoodsDataSo.datas.size(); ++i) {
        const GoodsData& g = so.GoodsDataSo.datas[i];
        if (g.goodsClass == GoodsClass::Ling)
            refs.push_back({"GoodsDataSo.json " + Row("datas", i) + ".id", "groupSprites",
                            &Resource::GetGroupImage, g.id});
    }
    ExpectAll(refs);
}

TEST_F(ShippedAssets, EveryPictureTheCodeNamesIsInItsList) {
    std::vector<PictureRef> refs;
    const auto add = [&](const char* what, const char* list, Lookup lookup, int first, int last) {
        for (int id = first; id <= last; ++id)
            refs.push_back({what, list, lookup, id});
    };
    add("the pooled monster's placeholder", "combatHumans", &Resource::GetCombatHumanImage, 1001, 1001);
    add("LaJi's random field pictures", "combatMachines", &Resource::GetCombatMachineImage, 1, 9);
    add("DaLaJi's random field pictures", "combatMachines", &Resource::GetCombatMachineImage, 51, 62);
    add("the hero quality frames", "heroQualityFrames", &Resource::GetHeroQualityFrame, 1, 5);
    add("the equipment level frames", "eqLevelFrames", &Resource::GetEqLevelFrame, 1, 5);
    add("the Ling goods of the playable groups", "groupSprites", &Resource::GetGroupImage, 1, 3);
    ExpectAll(refs);
}

// A table icon that is missing fails the screen that asks for it.
template <class F> bool HasIcon(F&& lookup) {
    try {
        return lookup().has_value();
    } catch (const std::out_of_range&) {
        return false;
    }
}

TEST_F(ShippedAssets, EveryTableIconExists) {
    for (int value = 0; value <= CombatHeroClassMax; ++value) {
        const auto heroClass = static_cast<CombatHeroClass>(value);
        const int icon = Resource::HeroClassIconNumber(heroClass);
        EXPECT_TRUE(HasIcon([&] { return resource.GetHeroClassIconImage(heroClass); }))
            << "class " << value << ": icon " << icon
            << " is not in assets.json pictures.combatHeroClassIcons";
        EXPECT_TRUE(HasIcon([&] { return resource.GetHeroSkillIconImage(heroClass); }))
            << "class " << value << ": icon " << icon << " is not in assets.json pictures.heroSkillIcons";
    }
    for (auto machineClass :
         {CombatMachineClass::LianNu, CombatMachineClass::DiLei, CombatMachineClass::GunMu})
        EXPECT_TRUE(HasIcon([&] { return resource.GetMachinSkillIconImage(machineClass); }))
            << "machine class " << static_cast<int>(machineClass)
            << ": its skill icon is not in assets.json pictures.machineSkillIcons";
    for (auto currency : {CurrencyType::Yuanbao, CurrencyType::Yuque})
        EXPECT_TRUE(HasIcon([&] { return resource.GetCurrencyImage(currency); }))
            << "currency " << static_cast<int>(currency)
            << ": no picture in assets.json pictures.currencySprites";
}

TEST_F(ShippedAssets, EveryEffectIdTheBulletPatternsPlayExists) {
    // The effect of every attack, skill and passive piece pattern.
    constexpr int effectIds[] = {2,   8,   12,  15,  21,  28,  32,  33,  34,  35,  37,  40,
                                 54,  60,  61,  66,  69,  70,  73,  80,  83,  96,  141, 151,
                                 195, 200, 227, 238, 254, 601, 602, 603, 604, 610, 611, 882};
    static_assert(std::size(effectIds) == 36);
    std::set<int> authored;
    for (const Resource::EffectAsset& effect : resource.effectBullets)
        authored.insert(*engine::TryParseInt(effect.name)); // Init has already refused other names
    for (int id : effectIds)
        EXPECT_TRUE(authored.contains(id)) << "assets.json effectBullets: no template " << id;
}

TEST(ShippedSounds, EverySoundListTheCodePlaysIsFilled) {
    const auto sounds = shipped::ReadJson("assets.json").at("sounds");
    std::set<std::string> music;
    for (const auto& entry : sounds.at("music"))
        music.insert(entry.at("name").get<std::string>());
    for (const char* name : {"MainTheme", "NormalBattle", "BossBattle"}) // music 1, 2, 3
        EXPECT_TRUE(music.contains(name)) << "assets.json sounds.music: no " << name;
    std::set<std::string> sources;
    for (const auto& entry : sounds.at("sources"))
        sources.insert(entry.at("name").get<std::string>());
    for (std::string_view name : AudioManager::SoundNames)
        EXPECT_TRUE(sources.contains(std::string(name))) << "assets.json sounds.sources: no " << name;
    // One of each is drawn per hit and per death.
    EXPECT_FALSE(sounds.at("AffectedAudioSources").empty())
        << "assets.json sounds.AffectedAudioSources is empty";
    EXPECT_FALSE(sounds.at("DieAudioSources").empty()) << "assets.json sounds.DieAudioSources is empty";
}

TEST(ShippedSounds, EveryMoveIndexThePatternsPlayIsInRange) {
    const auto moves = shipped::ReadJson("assets.json").at("sounds").at("Moves");
    // The scene makes source i from entry i, so an entry's own index must be its position.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].contains("index")) {
            EXPECT_EQ(moves[i].at("index").get<int>(), static_cast<int>(i))
                << "assets.json sounds.Moves[" << i << "].index is not its position";
        }
    }
    // The move sounds of the attack, skill and passive patterns and of the merchant window (15).
    constexpr int usedIndexes[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 14, 15, 16, 22, 26,
                                   27, 31, 33, 34, 36, 38, 41, 43, 44, 46, 51, 52, 53, 54, 55, 56, 57};
    static_assert(std::size(usedIndexes) == 34);
    for (int index : usedIndexes)
        EXPECT_LT(index, static_cast<int>(moves.size()))
            << "assets.json sounds.Moves has " << moves.size() << " entries; move " << index << " is played";
}

} // namespace
