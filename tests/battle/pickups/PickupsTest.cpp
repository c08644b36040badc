/*
 * Checks what pickups are worth and how short-lived texts behave: death words from a pool, damage
 * figures and the health bar. The common thread is reuse, where a copy that has ended is shown
 * again and must start with a full duration, its new text and its new colour. Time is advanced in
 * frames of a sixtieth of a second, to just before or just after an end. Figures are children of
 * the unit they belong to, so counting the children tells whether one was reused or newly made.
 */
#include "battle/pickups/Pickups.h"
#include "app/GameTemplates.h"
#include "battle/field/FieldFixture.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/FigurePrefab.h"
#include "battle/widgets/HealthBarController.h"
#include "core/pools/DeathWordsPool.h"
#include "data/ShippedData.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/Files.h"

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
    // The values are random, so many draws are needed to see each one. If the ten tomb values are
    // equally likely, the chance that one stays unseen in 2000 draws is below 10^-90.
    for (int i = 0; i < 2000; ++i) {
        walletValues.insert(wallet.GetCoin());
        tombValues.insert(tomb.GetCoin());
    }
    EXPECT_EQ(walletValues, (std::set<int>{3, 4}));
    EXPECT_EQ(*tombValues.begin(), 10);
    EXPECT_EQ(*tombValues.rbegin(), 19);
    // Ten different whole numbers from 10 to 19 leave no gap in the range.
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
    // The pool calls this for a text it hands out. Clearing the old subscription first keeps one
    // watch per life; otherwise a reused copy would be counted and released twice when its time is
    // over.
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
    // The two lives add up to 8 s, so a countdown left over from the first would have ended about
    // 1 s into the second, and the counter would no longer be 0.
    for (int frame = 0; frame < 4 * 60; ++frame)
        engine.Tick();
    EXPECT_EQ(overs, 0); // the first life's countdown does not cut the second short
    // 62 more frames bring the second life to 302, just past the 300 of a full 5 s.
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
    // An empty text marks a case in which no figure may appear: a value of zero, or a type that is
    // neither magic nor physical. The colour of such a case is not looked at.
    const Case cases[] = {
        {DamageType::Magic, 37, "37", {222.0f / 255, 0, 1, 1}},
        {DamageType::Physical, -20, "20", {1, 0, 0, 1}}, // a 20 % self-cost shows 20
        {DamageType::Physical, 0, "", {}},
        {static_cast<DamageType>(2), 5, "", {}},
    };
    for (const Case& c : cases) {
        // No frame runs inside this loop, so earlier figures are still showing and a new one has
        // to be added as the last child.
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
    // A ratio such as 0 / 0 is not a number and passes no ordinary range comparison, so it needs
    // its own handling to end up as an empty bar. Values above 1 are cut to a full one.
    bar.UpdateHealth(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    bar.UpdateHealth(1.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

// The shipped figure template: a figure whose 0.8 s drop ended is kept inactive and shown again for a later
// hit with the new value and colour; one kept but destroyed meanwhile is never shown; a figure nobody showed
// (no controller) is destroyed at its end.
TEST_F(PickupsTest, AFigureWhoseDropEndedIsShownAgainForTheNextHit) {
    engine::Scene& scene = engine.ActiveScene();
    auto& unitTemplates = scene.Create("Templates")
                              .AddComponent<GameTemplates>(
                                  shipped::DataRoot() / "templates",
                                  engine::SpriteCatalog::FromAssetsJson(engine::testing_support::ReadFile(
                                      shipped::DataRoot() / "assets.json")));
    const engine::GameObject& templ = unitTemplates.Get("battle/FigurePrefab").Root();
    const engine::Color templateColor = templ.GetComponent<engine::Text>()->GetColor();
    engine::GameObject& unit = scene.Create("Unit");
    auto& figures = unit.AddComponent<FigureController>();
    figures.FigurePrefab = &templ;
    figures.Parent = &unit;
    // Looks the child up afresh at each call, because figures are added and destroyed during the
    // test.
    auto text = [&](std::size_t i) { return unit.Child(i).GetComponent<engine::Text>(); };
    auto frames = [&](int n) {
        for (int frame = 0; frame < n; ++frame)
            engine.Tick();
    };

    figures.GenerateFigurePrefabByTakeDamage(DamageType::Physical, 20);
    // The drop lasts 48 frames (0.8 s times 60): after 47 it is still running, and two more take
    // it past the end.
    frames(47);
    ASSERT_EQ(unit.ChildCount(), 1u);
    EXPECT_TRUE(unit.Child(0).ActiveSelf()); // still dropping
    frames(2);
    ASSERT_EQ(unit.ChildCount(), 1u);
    EXPECT_FALSE(unit.Child(0).ActiveSelf());

    figures.GenerateFigurePrefabByRestoreHP(15);
    ASSERT_EQ(unit.ChildCount(), 1u); // the same figure again
    EXPECT_TRUE(unit.Child(0).ActiveSelf());
    EXPECT_EQ(text(0)->GetText(), "15");
    EXPECT_FLOAT_EQ(text(0)->GetColor().g, 1);
    EXPECT_FLOAT_EQ(text(0)->GetColor().r, 0);
    const auto* animator = unit.Child(0).GetComponent<engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(), "DamageDrop");
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0); // a whole drop again
    // The first figure is busy again, so it cannot be taken and a second child has to be made.
    figures.ShowFigure(7, 5);                   // a second figure while the first drops
    ASSERT_EQ(unit.ChildCount(), 2u);
    frames(49);
    EXPECT_FALSE(unit.Child(0).ActiveSelf());
    EXPECT_FALSE(unit.Child(1).ActiveSelf());

    // Shown again, the red figure of another type takes the template's colour back.
    figures.ShowFigure(7, 5);
    EXPECT_EQ(text(1)->GetText(), "5");
    EXPECT_FLOAT_EQ(text(1)->GetColor().r, templateColor.r);
    EXPECT_FLOAT_EQ(text(1)->GetColor().g, templateColor.g);
    frames(49);

    unit.Child(1).Destroy(); // kept, then destroyed
    // The destroyed figure is freed in this frame, which leaves one child. The controller may
    // still have it noted as idle and has to pass over it at the next hit.
    frames(1);
    figures.GenerateFigurePrefabByTakeDamage(DamageType::Magic, 9);
    figures.GenerateFigurePrefabByTakeDamage(DamageType::Magic, 8);
    // The first hit takes the remaining idle figure; the second finds none and makes a copy, hence
    // 1 + 1 children.
    ASSERT_EQ(unit.ChildCount(), 2u); // the kept one and a new copy
    EXPECT_TRUE(unit.Child(0).ActiveSelf());
    EXPECT_TRUE(unit.Child(1).ActiveSelf());

    engine::GameObject& loose = scene.Instantiate(templ, &unit);
    // The copy starts inactive like its template and no controller starts its drop, so both are
    // done by hand.
    loose.SetActive(true);
    loose.GetComponent<engine::Animator>()->Play("DamageDrop");
    // A handle can be asked whether its object still exists, while the plain reference must not be
    // used once the figure is destroyed.
    const engine::Handle<engine::GameObject> looseFigure(loose);
    frames(49);
    EXPECT_FALSE(looseFigure.Alive());
    // The two figures of the controller have ended as well but are kept inactive, so they still
    // count; the loose one is gone.
    EXPECT_EQ(unit.ChildCount(), 2u);
}

} // namespace
} // namespace field_test
