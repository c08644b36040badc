/*
 * Checks the damage arithmetic of CombatUnit and Health, and the values a unit starts with. A hit
 * picks the defence of its type, holds it to 0..90, takes the undefended share and truncates it;
 * hit points then stop at zero while the returned amount does not. The table reaches its defences
 * through equipment points on a unit, and a later test hands them straight to Health. The
 * remaining tests cover bullet damage, the Guid draw and the clamping of initial values.
 */
#include "battle/stats/CombatUnit.h"

#include "battle/stats/MakeUnit.h"
#include "engine/util/Guid.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct HitCase {
    const char* name;
    int physical; // defence sums before the clamp
    int magic;
    DamageType type;
    int damage;
    int hpMax;
    // The amount TakeDamage returns, which can exceed the points lost: a hit of 50 on a unit with
    // 20 returns 50 and leaves 0.
    int removed;
    int hpAfter;
};

class HitTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTable, RemovesTheUndefendedShareTruncated) {
    const HitCase& c = GetParam();
    // Defence sums outside 0..90 come from a base plus equipment points.
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 10, c.hpMax, 0, 0, 10.0f, 1.0f));
    // The unit is built with both defences at 0, so the added points are the whole sum: 130 acts
    // as 90, and a hit of 100 removes 10.
    unit.PhysicalDefense.AddEqPD(c.physical);
    unit.MagicDefense.AddEqMD(c.magic);

    EXPECT_EQ(unit.TakeDamage(c.type, c.damage), c.removed);
    EXPECT_EQ(unit.Health.HP(), c.hpAfter);
}

// GoogleTest builds the test names from the name field, so names must be unique and free of spaces
// and punctuation. In HugeHit the largest int rounds up to 2147483648 in single precision, which
// an int cannot hold, so the result has to be held at the maximum.
INSTANTIATE_TEST_SUITE_P(
    DamageModel, HitTable,
    ::testing::Values(
        HitCase{"Defence50", 50, 0, DamageType::Physical, 100, 1000, 50, 950},
        HitCase{"Defence30", 30, 0, DamageType::Physical, 100, 1000, 70, 930},
        // Single-precision products 39.999996 and 19.999998 (double arithmetic would give 40 at defence 60).
        HitCase{"Defence60JustBelow40", 60, 0, DamageType::Physical, 100, 1000, 39, 961},
        HitCase{"Defence80JustBelow20", 80, 0, DamageType::Physical, 100, 1000, 19, 981},
        HitCase{"Defence90", 90, 0, DamageType::Physical, 100, 1000, 10, 990},
        HitCase{"NoDefence", 0, 0, DamageType::Physical, 100, 1000, 100, 900},
        HitCase{"MagicUsesMagicDefence", 0, 60, DamageType::Magic, 100, 1000, 39, 961},
        HitCase{"PhysicalIgnoresMagicDefence", 0, 80, DamageType::Physical, 100, 1000, 100, 900},
        HitCase{"MagicIgnoresPhysicalDefence", 80, 0, DamageType::Magic, 100, 1000, 100, 900},
        HitCase{"HitOfOneOnAnyDefence", 10, 0, DamageType::Physical, 1, 1000, 0, 1000},
        HitCase{"HitOfTenOnNinety", 90, 0, DamageType::Physical, 10, 1000, 1, 999},
        HitCase{"DefenceSumAboveNinetyActsAsNinety", 130, 0, DamageType::Physical, 100, 1000, 10, 990},
        HitCase{"NegativeDefenceActsAsZero", -40, 0, DamageType::Physical, 100, 1000, 100, 900},
        HitCase{"MagicDefenceAboveNinety", 0, 200, DamageType::Magic, 100, 1000, 10, 990},
        HitCase{"UnknownTypeRemovesNothing", 0, 0, static_cast<DamageType>(2), 100, 1000, 0, 1000},
        HitCase{"NegativeHitRemovesNothing", 0, 0, DamageType::Physical, -50, 1000, 0, 1000},
        HitCase{"OverkillReportsTheComputedAmount", 0, 0, DamageType::Physical, 50, 20, 50, 0},
        HitCase{"HugeHit", 0, 0, DamageType::Physical, std::numeric_limits<int>::max(), 1000,
                std::numeric_limits<int>::max(), 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Defences handed straight to Health (the hero's and machine's own hit handlers) are held to 0..90 too,
// so no hit can heal.
TEST(DamageModel, DefencesPassedDirectlyAreClamped) {
    struct Case {
        int defence;
        int removed;
    } cases[] = {{150, 10}, {90, 10}, {-20, 100}, {std::numeric_limits<int>::min(), 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defence);
        Health health(1000);
        // Unclamped, a defence of 150 would give a share of -0.5 and the hit would add 50 points.
        EXPECT_EQ(health.TakeDamage(DamageType::Physical, 100, c.defence, 0), c.removed);
        EXPECT_EQ(health.TakeDamage(DamageType::Magic, 100, 0, c.defence), c.removed);
        // Both hits land on the same Health, one through each defence: at 150 they remove 10 each
        // and leave 980.
        EXPECT_EQ(health.HP(), 1000 - 2 * c.removed);
    }
}

TEST(DamageModel, HitPointsStopAtZeroAndAFallenUnitCanBeHitAgain) {
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 0, 100, 0, 0, 0.0f, 0.0f));
    EXPECT_EQ(unit.TakeDamage(DamageType::Physical, 100), 100);
    EXPECT_EQ(unit.Health.HP(), 0);
    // A unit at zero still computes and returns the full 30; its hit points simply stay at 0.
    EXPECT_EQ(unit.TakeDamage(DamageType::Magic, 30), 30);
    EXPECT_EQ(unit.Health.HP(), 0);
}

TEST(DamageModel, BulletDamageUsesTheFinalDamageAndIsKept) {
    struct Case {
        int finalDamage;
        float multiplier;
        // Halves go to the even neighbour: 7.5 gives 8, 12.5 gives 12 and 13.5 gives 14.
        // Truncation would fail the first case, and rounding halves up would fail the second.
        int expected;
    } cases[] = {{15, 0.5f, 8}, {25, 0.5f, 12}, {27, 0.5f, 14}, {10, 0.3f, 3}, {40, 1.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finalDamage << " x " << c.multiplier);
        // The final damage is reached through a layer, so the bullet reads the final value, not the base.
        CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Magic, 5, 100, 0, 0, 1.0f, 1.0f));
        // The base is 5 and the layer adds the rest, so 15 is 5 + 10. Reading the base alone would
        // give 2.5 before rounding instead of 7.5.
        unit.Damage.AddEqDamage(c.finalDamage - 5);
        EXPECT_EQ(unit.GetBulletDamage(c.multiplier), c.expected);
        // Reads the result kept by the call above, without passing the multiplier again, so the
        // order of the two matters.
        EXPECT_EQ(unit.Damage.BulletDamage(), c.expected);
    }
}

TEST(DamageModel, ConstructionDrawsAGuidAndCopiesTheData) {
    engine::Random random(42);
    CombatUnit unit(CombatUnitData(DamageType::Magic, 12, 340, 25, 35, 20.0f, 3.5f), random);
    CombatUnit other(CombatUnitData(DamageType::Magic, 12, 340, 25, 35, 20.0f, 3.5f), random);
    // A second generator with the same seed replays the draws. The unit was built first, so its
    // Guid must equal the first text drawn here; any earlier draw from the generator in the
    // constructor would break the match. The other unit draws later from the shared generator and
    // gets a different one.
    engine::Random same(42);
    EXPECT_EQ(unit.Guid, engine::NewGuidText(same));
    EXPECT_EQ(unit.Guid.size(), 36u);
    EXPECT_NE(unit.Guid, other.Guid);
    EXPECT_EQ(unit.DamageType, DamageType::Magic);
    EXPECT_EQ(unit.Damage.GetFinalDamage(), 12);
    EXPECT_EQ(unit.Health.GetFinalHPMax(), 340);
    EXPECT_EQ(unit.Health.HP(), 340);
    EXPECT_EQ(unit.PhysicalDefense.GetFinalPD(), 25);
    EXPECT_EQ(unit.MagicDefense.GetFinalMD(), 35);
    EXPECT_EQ(unit.AttackSpeed.GetFinalAS(), 20.0f);
    EXPECT_EQ(unit.RadarRadius.GetFinalRR(), 3.5f);
}

TEST(DamageModel, ConstructionClampsBadInitialValues) {
    // The wall: attack speed 0 and radar 0 become the lowest values.
    CombatUnit wall = MakeUnit(CombatUnitData(DamageType::Physical, 0, 5000, 0, 0, 0.0f, 0.0f));
    EXPECT_EQ(wall.AttackSpeed.GetFinalAS(), 1.0f);
    EXPECT_EQ(wall.RadarRadius.GetFinalRR(), 0.1f);

    // Each value lies outside its range. Together with the wall above, this pins attack speed to
    // 1..60 and radar radius to 0.1..10, while the defences are held to 0..90 and damage and
    // maximum do not go below 0.
    CombatUnit bad = MakeUnit(CombatUnitData(DamageType::Physical, -5, -100, 120, -3, 90.0f, 40.0f));
    EXPECT_EQ(bad.Damage.GetFinalDamage(), 0);
    EXPECT_EQ(bad.Health.GetFinalHPMax(), 0);
    EXPECT_EQ(bad.Health.HP(), 0); // starts at the clamped maximum, never negative
    EXPECT_EQ(bad.PhysicalDefense.GetFinalPD(), 90);
    EXPECT_EQ(bad.MagicDefense.GetFinalMD(), 0);
    EXPECT_EQ(bad.AttackSpeed.GetFinalAS(), 60.0f);
    EXPECT_EQ(bad.RadarRadius.GetFinalRR(), 10.0f);
}

} // namespace
