/*
 * Checks that the pictures, icons, effects and sounds asked for by the design tables and the code
 * are present in the shipped assets.json. SetUp passes the manifest text to Resource, first
 * through ReadAssetNames and then Init, and parses it a second time to get at the sounds. The
 * AssetRequirements checks return a list of strings that must be empty, so a failure prints the
 * missing entries. Table icons are tried through Resource's own lookups.
 */
#include "core/assets/AssetRequirements.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "data/ShippedData.h"
#include "engine/json/Json.h"
#include "engine/util/Random.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::string>;

// The asset lookup of the game scene, read from the shipped manifest.
class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string text = engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json");
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // half-filled Resource.
        ASSERT_FALSE(text.empty()) << "data/assets.json cannot be read";
        resource.ReadAssetNames(text);
        resource.Init();
        engine::json::ParseError error;
        engine::json::Value root;
        ASSERT_TRUE(engine::json::Parse(text, root, error)) << error.ToString();
        // Kept in a member because root ends with SetUp.
        sounds = root.at("sounds");
    }

    // The fixed seed keeps runs repeatable.
    Resource resource{std::make_unique<engine::Random>(1)};
    engine::json::Value sounds;
    const DesignData& data = shipped::Design();
};

TEST_F(ShippedAssets, EveryPictureATableRowNamesIsInItsList) {
    EXPECT_EQ(AssetRequirements::MissingPictures(resource, AssetRequirements::PicturesOfTheRows(data)),
              Errors{});
}

TEST_F(ShippedAssets, EveryPictureTheCodeNamesIsInItsList) {
    EXPECT_EQ(AssetRequirements::MissingPictures(resource, AssetRequirements::PicturesOfTheCode()), Errors{});
}

// A table icon that is missing fails the screen that asks for it; these go through the lookups themselves.
template <class F> bool HasIcon(F&& lookup) {
    // A missing icon can show itself as an empty optional or as std::out_of_range, and both count
    // as absent. Other exceptions pass through and fail the test.
    try {
        return lookup().has_value();
    } catch (const std::out_of_range&) {
        return false;
    }
}

TEST_F(ShippedAssets, EveryTableIconExists) {
    // The bound is inclusive, so CombatHeroClassMax itself must have both icons.
    for (int value = 0; value <= CombatHeroClassMax; ++value) {
        const auto heroClass = static_cast<CombatHeroClass>(value);
        // Used for the failure text; the lookups take the class.
        const int icon = Resource::HeroClassIconNumber(heroClass);
        EXPECT_TRUE(HasIcon([&] { return resource.GetHeroClassIconImage(heroClass); }))
            << "class " << value << ": icon " << icon
            << " is not in assets.json pictures.combatHeroClassIcons";
        EXPECT_TRUE(HasIcon([&] { return resource.GetHeroSkillIconImage(heroClass); }))
            << "class " << value << ": icon " << icon << " is not in assets.json pictures.heroSkillIcons";
    }
    // Written out by hand, so a machine class added later is checked once it is listed here.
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
    // Pins the number of ids at compile time: adding or removing one stops the build until this
    // count is changed too.
    static_assert(std::size(AssetRequirements::EffectIds) == 36);
    EXPECT_EQ(AssetRequirements::MissingEffects(resource), Errors{});
}

TEST_F(ShippedAssets, EverySoundListTheCodePlaysIsFilledAndEveryMoveIsInPlace) {
    // Works on the parsed sounds part of the manifest, not on Resource.
    EXPECT_EQ(AssetRequirements::SoundErrors(sounds), Errors{});
}

} // namespace
