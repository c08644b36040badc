/*
 * Pins down how a unit's stats are built from a base value plus separate layers for stars, grades,
 * equipment and technology, and the bounds the final values keep to. Star and grade calls replace
 * their layer, equipment calls add up, and technology calls raise a count from which that layer is
 * worked out anew. Because equipment adds up, it has to be reset before it is applied again. Some
 * tests drive one stat type on its own, others a whole CombatUnit built from HeroData.
 */
#include "battle/stats/CombatUnit.h"

#include "battle/stats/MakeUnit.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// The six bonus fields of an equipment row.
struct Item {
    // Rows are filled by position in the tests below, so the order of these fields matters:
    // swapping two ints would still compile and give a unit the wrong bonus.
    int EqDamage = 0;
    int EqHealth = 0;
    int EqPhysicalDefense = 0;
    int EqMagicDefense = 0;
    float EqAttackSpeed = 0.0f;
    float EqRadarRadius = 0.0f;
};

// The base values behind the whole-unit tests. Changing one shifts their expected numbers, for
// example 36 damage = 21 + 10 + 5.
CombatUnitData HeroData() {
    return CombatUnitData(DamageType::Physical, 21, 300, 10, 5, 10.0f, 2.0f);
}

TEST(Layers, EveryDamageLayerChangesTheFinalValue) {
    Damage damage(21);
    damage.SetStarDamage(3, 0.5f); // 31.5 stored as 31
    EXPECT_EQ(damage.StarDamage(), 31);
    EXPECT_EQ(damage.GetFinalDamage(), 52);
    damage.SetStarDamage(2, 0.5f); // replaced, not added to
    EXPECT_EQ(damage.StarDamage(), 21);
    EXPECT_EQ(damage.GetFinalDamage(), 42);
    damage.SetGradeDamage(1, 0.2f); // 4.2
    EXPECT_EQ(damage.GetFinalDamage(), 46);
    damage.AddEqDamage(10);
    damage.AddEqDamage(5);
    EXPECT_EQ(damage.GetFinalDamage(), 61);
    damage.SetHeroTecDamage(2, 0.1f); // count 2: trunc(0.1 x 42)
    EXPECT_EQ(damage.TimesTecDamage(), 4);
    // The count runs on, 2 + 3 = 5, and the new amount takes the place of the earlier 4, so the
    // final value is 61 + 10 = 71 and not 75.
    damage.SetHeroTecDamage(3, 0.1f); // count 5: trunc(0.1 x 105)
    EXPECT_EQ(damage.TecTimes(), 5);
    EXPECT_EQ(damage.TimesTecDamage(), 10);
    EXPECT_EQ(damage.GetFinalDamage(), 71);
    // Without this reset the next call would count on from 5 to 9.
    damage.ResetTecDamage();
    damage.SetMachineTecDamage(4, 0.25f); // the count starts again: trunc(0.25 x 84)
    EXPECT_EQ(damage.TimesTecDamage(), 21);
    damage.ResetTecDamage();
    damage.ResetEqDamage();
    EXPECT_EQ(damage.TecTimes(), 0);
    // Base 21, star 21 and grade 4 remain; the two resets leave them alone.
    EXPECT_EQ(damage.GetFinalDamage(), 46);
    EXPECT_EQ(damage.TecDamage(), 0);
}

TEST(Layers, EveryHealthLayerChangesTheMaximum) {
    Health health(300);
    health.SetStarHPMax(2, 0.25f);
    EXPECT_EQ(health.GetFinalHPMax(), 450);
    health.SetGradeHPMax(3, 0.1f); // trunc(0.1 x 900) = 90
    EXPECT_EQ(health.GetFinalHPMax(), 540);
    health.AddEqHPMax(60);
    EXPECT_EQ(health.GetFinalHPMax(), 600);
    health.SetHeroTecHPMax(1, 0.5f);
    health.SetMachineTecHPMax(1, 0.5f); // the same count: 2 x 0.5 x 300
    EXPECT_EQ(health.TimesTecHPMax(), 300);
    EXPECT_EQ(health.GetFinalHPMax(), 900);
    health.ResetTecHPMax();
    health.RestEqHPMax();
    // Base 300, star 150 and grade 90 are left.
    EXPECT_EQ(health.GetFinalHPMax(), 540);
    EXPECT_EQ(health.HP(), 300); // none of this healed
}

TEST(Layers, DamageAndMaximumNeverFallBelowZeroNorOverflow) {
    CombatUnit unit = MakeUnit(HeroData());
    unit.Damage.AddEqDamage(-50);
    unit.Health.AddEqHPMax(-1000);
    // 21 - 50 is -29 and 300 - 1000 is -700; both are reported as 0.
    EXPECT_EQ(unit.Damage.GetFinalDamage(), 0);
    EXPECT_EQ(unit.Health.GetFinalHPMax(), 0);

    unit.ResetCombatUnitEq();
    unit.Damage.AddEqDamage(kIntMax);
    // In plain 32-bit arithmetic this second addition would wrap round to -2; the layer has to
    // stay at the limit instead.
    unit.Damage.AddEqDamage(kIntMax);
    unit.Health.AddEqHPMax(kIntMax);
    // Fills the star layers as well, so that the final sums, and not just one layer, go past the
    // limit.
    unit.UpdateCombatUnitByStar(kIntMax, 1000.0f);
    EXPECT_EQ(unit.Damage.EqDamage(), kIntMax);
    EXPECT_EQ(unit.Damage.GetFinalDamage(), kIntMax);
    EXPECT_EQ(unit.Health.GetFinalHPMax(), kIntMax);
    unit.Damage.SetHeroTecDamage(kIntMax, 1.0f);
    unit.Damage.SetHeroTecDamage(kIntMax, 1.0f);
    EXPECT_EQ(unit.Damage.TecTimes(), kIntMax);
}

TEST(Layers, StarAndGradeWriteDamageAndMaximumTogether) {
    CombatUnit unit = MakeUnit(HeroData());
    unit.UpdateCombatUnitByStar(2, 0.5f);
    unit.UpdateCombatUnitByGrade(1, 0.1f);
    EXPECT_EQ(unit.Damage.StarDamage(), 21);
    EXPECT_EQ(unit.Health.StarHPMax(), 300);
    EXPECT_EQ(unit.Damage.GradeDamage(), 2); // 2.1
    EXPECT_EQ(unit.Health.GradeHPMax(), 30);
    EXPECT_EQ(unit.Damage.GetFinalDamage(), 44);
    EXPECT_EQ(unit.Health.GetFinalHPMax(), 630);
}

TEST(Layers, ReappliedEquipmentDoesNotStack) {
    const std::vector<Item> items = {{10, 50, 20, 15, 30.0f, 25.0f}, {5, 0, 30, 0, 20.0f, 0.0f}};
    CombatUnit unit = MakeUnit(HeroData());
    auto equip = [&] {
        // Without the reset the second round would give 21 + 15 + 15 = 51 damage instead of 36.
        unit.ResetCombatUnitEq();
        for (const Item& item : items)
            unit.UpdateCombatUnitByEq(item);
    };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        equip();
        EXPECT_EQ(unit.Damage.GetFinalDamage(), 36);
        EXPECT_EQ(unit.Health.GetFinalHPMax(), 350);
        EXPECT_EQ(unit.PhysicalDefense.GetFinalPD(), 60);
        EXPECT_EQ(unit.MagicDefense.GetFinalMD(), 20);
        EXPECT_EQ(unit.AttackSpeed.GetFinalAS(), 15.0f); // 10 + 10 x 50 %
        EXPECT_EQ(unit.RadarRadius.GetFinalRR(), 2.5f);  // 2 + 2 x 25 %
    }

    unit.ResetCombatUnitEq();
    EXPECT_EQ(unit.Damage.GetFinalDamage(), 21);
    EXPECT_EQ(unit.Health.GetFinalHPMax(), 300);
    EXPECT_EQ(unit.PhysicalDefense.GetFinalPD(), 10);
    EXPECT_EQ(unit.MagicDefense.GetFinalMD(), 5);
    EXPECT_EQ(unit.AttackSpeed.GetFinalAS(), 10.0f);
    EXPECT_EQ(unit.RadarRadius.GetFinalRR(), 2.0f);
    EXPECT_EQ(unit.AttackSpeed.EqAS(), 0.0f);
}

// Item bonuses add up with the base before the clamp: 10 + 30 + 40 gives 80, while 50 + 50 is cut
// to 90. The case with two kIntMax items also shows that the sum does not wrap into a negative
// value.
TEST(Layers, DefencesAreClampedToNinetyPercent) {
    struct Case {
        int base;
        std::vector<int> items;
        int expected;
    } cases[] = {
        {10, {}, 10},  {10, {30, 40}, 80},           {50, {50}, 90},
        {0, {-20}, 0}, {90, {kIntMax, kIntMax}, 90}, {20, {-10}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        PhysicalDefense pd(c.base);
        MagicDefense md(c.base);
        for (int item : c.items) {
            pd.AddEqPD(item);
            md.AddEqMD(item);
        }
        EXPECT_EQ(pd.GetFinalPD(), c.expected);
        EXPECT_EQ(md.GetFinalMD(), c.expected);
        pd.ResetEqPD();
        md.ResetEqMD();
        // With the items gone the final value is the clamped base again, even where the items had
        // pushed it to 90.
        EXPECT_EQ(pd.GetFinalPD(), std::clamp(c.base, 0, 90));
        EXPECT_EQ(md.GetFinalMD(), std::clamp(c.base, 0, 90));
    }
}

// Percentages add up before they scale the base: 30 and 20 make 10 x 1.5 = 15, where one after the
// other would give 15.6. The clamp comes after the scaling, so 50 x 1.5 = 75 ends at 60 and 10 x
// 0.05 = 0.5 at 1. A NaN base lands on the lower bound.
TEST(Layers, AttackSpeedIsClampedToOneAndSixty) {
    struct Case {
        float base;
        std::vector<float> percents;
        float expected;
    } cases[] = {
        {0.0f, {}, 1.0f},          {0.5f, {}, 1.0f},
        {70.0f, {}, 60.0f},        {10.0f, {50.0f}, 15.0f},
        {50.0f, {50.0f}, 60.0f},   {10.0f, {30.0f, 20.0f}, 15.0f},
        {10.0f, {-95.0f}, 1.0f},   {10.0f, {0.0f}, 10.0f},
        {std::nanf(""), {}, 1.0f}, {std::numeric_limits<float>::infinity(), {}, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        AttackSpeed speed(c.base);
        for (float percent : c.percents)
            speed.AddEqAS(percent);
        EXPECT_EQ(speed.GetFinalAS(), c.expected);
    }
}

// Scaling comes before the clamp here too: 8 x 1.5 = 12 is cut to 10, and -100 % takes 1 to 0,
// which is raised to 0.1.
TEST(Layers, RadarRadiusIsClampedToATenthAndTen) {
    struct Case {
        float base;
        std::vector<float> percents;
        float expected;
    } cases[] = {
        {0.0f, {}, 0.1f},       {12.0f, {}, 10.0f},      {2.0f, {50.0f}, 3.0f},
        {8.0f, {50.0f}, 10.0f}, {1.0f, {-100.0f}, 0.1f}, {std::nanf(""), {}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        RadarRadius radar(c.base);
        for (float percent : c.percents)
            radar.AddEqRR(percent);
        EXPECT_EQ(radar.GetFinalRR(), c.expected);
    }
}

// The final speed has to follow the reset itself, since no further item is applied afterwards that
// could bring it up to date.
TEST(Layers, RemovingTheLastSpeedItemRestoresTheBase) {
    CombatUnit unit = MakeUnit(HeroData());
    unit.UpdateCombatUnitByEq(Item{0, 0, 0, 0, 50.0f, 0.0f});
    EXPECT_EQ(unit.AttackSpeed.GetFinalAS(), 15.0f);
    unit.ResetCombatUnitEq();
    EXPECT_EQ(unit.AttackSpeed.GetFinalAS(), 10.0f);
}

TEST(Layers, NonFinitePercentagesAreIgnoredAndLogged) {
    auto capture = engine::LogCapture::Start();
    AttackSpeed speed(10.0f);
    RadarRadius radar(2.0f);
    // A finite bonus goes in first, so the test also shows that a bad value leaves the earlier sum
    // alone: 10 x 1.2 = 12 and 2 x 1.2 = 2.4.
    speed.AddEqAS(20.0f);
    radar.AddEqRR(20.0f);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        speed.AddEqAS(bad);
        radar.AddEqRR(bad);
    }
    EXPECT_EQ(speed.GetFinalAS(), 12.0f);
    EXPECT_EQ(radar.GetFinalRR(), 2.4f);
    // Two bad values into two stats, one warning for each.
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning, "non-finite"), 4);
}

} // namespace
