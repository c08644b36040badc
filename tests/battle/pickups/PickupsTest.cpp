#include "battle/pickups/Pickups.h"
#include "battle/field/FieldFixture.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/FigurePrefab.h"
#include "battle/widgets/HealthBarController.h"
#include "core/pools/DeathWordsPool.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace field_test {
namespace {

using PickupsTest = FieldFixture;

TEST_F(PickupsTest, AWalletIsWorthThreeOrFourAndATombTenToNineteen) {
    Item wallet;
    Tomb tomb;
    std::set<int> walletValues;
    std::set<int> tombValues;
    for (int i = 0; i < 2000; ++i) {
        walletValues.insert(wallet.GetCoin());
        tombValues.insert(tomb.GetCoin());
    }
    EXPECT_EQ(walletValues, (std::set<int>{3, 4}));
    EXPECT_EQ(*tombValues.begin(), 10);
    EXPECT_EQ(*tombValues.rbegin(), 19);
    EXPECT_EQ(tombValues.size(), 10u);
}

TEST_F(PickupsTest, AReusedDeathTextLastsItsFullDurationEveryLife) {
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject& templ = scene.Create("DeathWords");
    templ.SetActive(false);
    auto& words = templ.AddComponent<DeathWords>();
    words.Words = &scene.Create("Words", &templ).AddComponent<engine::Text>();
    auto& pool = scene.Create("DeathWordsPool").AddComponent<DeathWordsPool>();
    pool.go = &templ;
    game->deathWordsPool = &pool;
    int overs = 0;
    std::vector<engine::Subscription> hooks;
    pool.addToDeathWordsManager = [&](IPooledDeathWords& w) {
        auto& text = static_cast<DeathWords&>(w);
        hooks.clear(); // the registry's one watch of the text
        hooks.push_back(text.OnTimeOver.Subscribe([&, copy = &text](DeathWords&) {
            ++overs;
            pool.Release(copy->Owner());
        }));
    };
    IPooledDeathWords& first = pool.Get({0, 0, 0});
    EXPECT_EQ(static_cast<DeathWords&>(first).Words->GetText(), "words");
    for (int frame = 0; frame < 4 * 60; ++frame)
        engine.Tick();
    pool.Release(first.Owner());                     // the battle's clean-up, 4 s in
    IPooledDeathWords& second = pool.Get({0, 0, 0}); // the same copy, a new life
    EXPECT_EQ(&second, &first);
    for (int frame = 0; frame < 4 * 60; ++frame)
        engine.Tick();
    EXPECT_EQ(overs, 0); // the first life's countdown does not cut the second short
    for (int frame = 0; frame < 61 + 1; ++frame)
        engine.Tick();
    EXPECT_EQ(overs, 1);
}

TEST_F(PickupsTest, FiguresShowTheAbsoluteValueInTheirTypesColourAndTheBarHoldsItsRatio) {
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject& templ = scene.Create("FigurePrefab");
    templ.SetActive(false);
    auto& prefab = templ.AddComponent<FigurePrefab>();
    prefab.FigureText = &templ.AddComponent<engine::Text>();
    engine::GameObject& unit = scene.Create("Unit");
    auto& figures = unit.AddComponent<FigureController>();
    figures.FigurePrefab = &templ;
    figures.Parent = &unit;

    struct Case {
        DamageType type;
        int value;
        const char* text; // "" none
        engine::Color color;
    };
    const Case cases[] = {
        {DamageType::Magic, 37, "37", {222.0f / 255, 0, 1, 1}},
        {DamageType::Physical, -20, "20", {1, 0, 0, 1}}, // a 20 % self-cost shows 20
        {DamageType::Physical, 0, "", {}},
        {static_cast<DamageType>(2), 5, "", {}},
    };
    for (const Case& c : cases) {
        const std::size_t before = unit.ChildCount();
        figures.GenerateFigurePrefabByTakeDamage(c.type, c.value);
        if (std::string(c.text).empty()) {
            EXPECT_EQ(unit.ChildCount(), before) << c.value;
            continue;
        }
        ASSERT_EQ(unit.ChildCount(), before + 1);
        const auto* text = unit.Child(unit.ChildCount() - 1).GetComponent<engine::Text>();
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_FLOAT_EQ(text->GetColor().r, c.color.r);
        EXPECT_FLOAT_EQ(text->GetColor().b, c.color.b);
        EXPECT_EQ(text->FontSize(), 60);
    }
    figures.GenerateFigurePrefabByRestoreHP(15);
    const auto* heal = unit.Child(unit.ChildCount() - 1).GetComponent<engine::Text>();
    EXPECT_EQ(heal->GetText(), "15");
    EXPECT_FLOAT_EQ(heal->GetColor().g, 1);

    engine::GameObject& barObject = scene.Create("Bar");
    auto& slider = barObject.AddComponent<engine::Slider>();
    auto& bar = barObject.AddComponent<HealthBarController>();
    bar.HealthBarSlider = &slider;
    bar.UpdateHealth(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    bar.UpdateHealth(1.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

} // namespace
} // namespace field_test
