/*
 * Records the notifications a Health sends and compares them with expected lists, so amounts,
 * ratios and order are checked together. A Listener turns three separate events into one list of
 * Note values, and the small builder functions make the expected notes in the same form. Hits,
 * costs, heals and changes of the maximum are then run against it. Where a test first lowers the
 * hit points, it creates the Listener afterwards, so the setup leaves no notes.
 */
#include "battle/stats/Health.h"

#include "battle/stats/MakeUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// One further from zero than the largest int, so plain negation would overflow when it is used as
// a percentage.
constexpr int kIntMin = std::numeric_limits<int>::min();

// One notification as a listener saw it.
struct Note {
    enum Kind { Take, Restore, Changed } kind;
    int type = 0; // Take only
    int amount = 0;
    float ratio = 0.0f; // Changed only

    // Compares each member exactly, the float included, so expected ratios are written as the same
    // single-precision division, such as 161.0f / 200.0f, and not as rounded decimals.
    bool operator==(const Note&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print lists that differ. The
// names must stay in the order of Kind, because the kind is the index.
void PrintTo(const Note& n, std::ostream* os) {
    static const char* names[] = {"Take", "Restore", "Changed"};
    *os << names[n.kind] << "(" << n.type << ", " << n.amount << ", " << n.ratio << ")";
}

Note Take(DamageType type, int amount) {
    // Kept as a number, so a type outside the named ones, such as 7, can be recorded and compared
    // too.
    return {Note::Take, static_cast<int>(type), amount, 0.0f};
}
Note Restore(int amount) {
    return {Note::Restore, 0, amount, 0.0f};
}
Note Changed(float ratio) {
    return {Note::Changed, 0, 0, ratio};
}

// Records the three notifications of one Health in the order they arrive.
class Listener {
public:
    // The callbacks capture this, so a Listener must stay where it was built; a copy would not
    // receive the notes of the original's subscriptions.
    explicit Listener(Health& health)
        : _take(health.OnTakeDamage.Subscribe(
              [this](DamageType type, int amount) { notes.push_back(Take(type, amount)); })),
          _restore(health.OnRestoreHP.Subscribe([this](int amount) { notes.push_back(Restore(amount)); })),
          _changed(
              health.OnHealthChanged.Subscribe([this](float ratio) { notes.push_back(Changed(ratio)); })) {}

    // Declared before the subscriptions, so it exists before a callback can be registered and is
    // destroyed after them.
    std::vector<Note> notes;

private:
    engine::Subscription _take;
    engine::Subscription _restore;
    engine::Subscription _changed;
};

TEST(Health, HitNotifiesTheAmountThenTheRatio) {
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 0, 200, 60, 0, 1.0f, 1.0f));
    Listener listener(unit.Health);

    // With defence 60 the single-precision product falls just below 40 and is truncated to 39,
    // leaving 161.
    EXPECT_EQ(unit.TakeDamage(DamageType::Physical, 100), 39);
    // An unknown type removes nothing but still sends both notifications, with amount 0 and an
    // unchanged ratio.
    EXPECT_EQ(unit.TakeDamage(static_cast<DamageType>(7), 100), 0);
    EXPECT_EQ(unit.Health.TakeDamage(DamageType::Magic, 500, 0, 0), 500); // more than is left

    std::vector<Note> expected = {
        Take(DamageType::Physical, 39), Changed(161.0f / 200.0f),     Take(static_cast<DamageType>(7), 0),
        Changed(161.0f / 200.0f),       Take(DamageType::Magic, 500), Changed(0.0f),
    };
    EXPECT_EQ(listener.notes, expected);
    EXPECT_EQ(unit.Health.HP(), 0);
}

struct CostCase {
    const char* name;
    int hpMax;
    int hpBefore;
    // Positive values are points and negative ones a percentage of the maximum: -10 with a maximum
    // of 95 is 9.5, cut to 9, which leaves 86.
    int cost;
    int hpAfter;
};

class CostTable : public ::testing::TestWithParam<CostCase> {};

TEST_P(CostTable, PaysPointsOrAPercentageOfTheMaximumWithoutDefence) {
    const CostCase& c = GetParam();
    // Defences at their highest: a cost ignores them.
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 0, c.hpMax, 90, 90, 1.0f, 1.0f));
    // Brings the unit down to hpBefore; for a unit that starts full this is a cost of 0.
    unit.TakeDamageBySelf(c.hpMax - c.hpBefore);
    Listener listener(unit.Health);

    unit.TakeDamageBySelf(c.cost);

    EXPECT_EQ(unit.Health.HP(), c.hpAfter);
    std::vector<Note> expected = {Take(DamageType::Physical, c.cost),
                                  Changed(static_cast<float>(c.hpAfter) / static_cast<float>(c.hpMax))};
    EXPECT_EQ(listener.notes, expected); // the argument as given, negative for a percentage
}

INSTANTIATE_TEST_SUITE_P(Health, CostTable,
                         ::testing::Values(CostCase{"Points", 100, 100, 30, 70},
                                           CostCase{"TenPercentOf95RemovesNine", 95, 95, -10, 86},
                                           CostCase{"MoreThanIsLeftStopsAtZero", 100, 20, 30, 0},
                                           CostCase{"PercentageAboveAHundred", 100, 100, -150, 0},
                                           CostCase{"Nothing", 100, 60, 0, 60},
                                           CostCase{"LargestPoints", 100, 100, kIntMax, 0},
                                           CostCase{"SmallestPercentage", 100, 100, kIntMin, 0}),
                         [](const ::testing::TestParamInfo<CostCase>& info) {
                             return std::string(info.param.name);
                         });

struct HealCase {
    const char* name;
    int hpMax;
    int hpBefore;
    // Read like a cost: positive is points, negative a percentage of the maximum, so -20 of 150 is
    // 30 and takes 50 to 80.
    int heal;
    int hpAfter;
    int reported; // the amount asked for, before the cap
};

class HealTable : public ::testing::TestWithParam<HealCase> {};

TEST_P(HealTable, HealsUpToTheMaximumAndReportsTheAmountAskedFor) {
    const HealCase& c = GetParam();
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 0, c.hpMax, 0, 0, 1.0f, 1.0f));
    unit.TakeDamageBySelf(c.hpMax - c.hpBefore);
    Listener listener(unit.Health);

    unit.AddHp(c.heal);

    EXPECT_EQ(unit.Health.HP(), c.hpAfter);
    // The uncapped amount comes first: healing 90 by 30 reports 30 and then a ratio of 1, though
    // just 10 points were gained.
    std::vector<Note> expected = {Restore(c.reported),
                                  Changed(static_cast<float>(c.hpAfter) / static_cast<float>(c.hpMax))};
    EXPECT_EQ(listener.notes, expected);
}

// 99 plus the largest int does not fit an int, so the cap has to apply without forming that sum in
// one. The smallest percentage of 100 comes to 2147483648, one more than an int holds, so the
// reported amount is held at kIntMax.
INSTANTIATE_TEST_SUITE_P(
    Health, HealTable,
    ::testing::Values(HealCase{"CappedAtTheMaximum", 100, 90, 30, 100, 30},
                      HealCase{"BelowTheMaximum", 100, 40, 30, 70, 30},
                      HealCase{"TwentyPercentOf150", 150, 50, -20, 80, 30},
                      HealCase{"FromZero", 100, 0, 1, 1, 1},
                      HealCase{"LargestPointsDoNotOverflow", 100, 99, kIntMax, 100, kIntMax},
                      HealCase{"SmallestPercentageIsSafe", 100, 10, kIntMin, 100, kIntMax}),
    [](const ::testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

TEST(Health, MaximumChangesLeaveHitPointsAndReportTheRatio) {
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 0, 100, 0, 0, 1.0f, 1.0f));
    Listener listener(unit.Health);

    unit.UpdateCombatUnitByStar(1, 0.5f); // maximum 150: no heal
    EXPECT_EQ(unit.Health.HP(), 100);
    unit.Health.RestEqHPMax();    // unchanged maximum still reports
    unit.Health.AddEqHPMax(-100); // maximum 50: HP is not cut
    EXPECT_EQ(unit.Health.HP(), 100);
    unit.AddHp(10); // a heal never lowers HP left above the maximum
    EXPECT_EQ(unit.Health.HP(), 100);
    // The one step here that lowers the hit points: it sets them to the current maximum of 50, so
    // the ratio becomes 1.
    unit.Health.ResetHP();
    EXPECT_EQ(unit.Health.HP(), 50);

    // Five calls give six notes, because the heal sends two even though it changes nothing. A
    // ratio can exceed 1, as 100 / 50 does here, so a listener cannot count on 0..1.
    std::vector<Note> expected = {
        Changed(100.0f / 150.0f), Changed(100.0f / 150.0f),
        Changed(100.0f / 50.0f),  Restore(10),
        Changed(100.0f / 50.0f),  Changed(1.0f),
    };
    EXPECT_EQ(listener.notes, expected);
}

TEST(Health, EveryMaximumLayerReportsOnce) {
    Health health(100);
    Listener listener(health);
    health.SetStarHPMax(1, 0.1f);
    health.SetGradeHPMax(1, 0.1f);
    health.AddEqHPMax(5);
    health.RestEqHPMax();
    health.SetHeroTecHPMax(1, 0.1f);
    health.SetMachineTecHPMax(1, 0.1f);
    health.ResetTecHPMax();
    // One note for each of the seven calls; the last reports once although a hero and a machine
    // layer were set before it.
    EXPECT_EQ(listener.notes.size(), 7u);
    for (const Note& note : listener.notes)
        EXPECT_EQ(note.kind, Note::Changed);
}

TEST(Health, AZeroMaximumReportsThePlainQuotient) {
    Health health(0);
    Listener listener(health);
    health.AddHP(5);
    // Stops the test unless both the heal and the ratio arrived, since the check below reads the
    // second note by index.
    ASSERT_EQ(listener.notes.size(), 2u);
    EXPECT_EQ(health.HP(), 0);
    // NaN is unequal even to itself, so comparing with an expected note could not succeed here.
    EXPECT_TRUE(std::isnan(listener.notes[1].ratio)); // 0 / 0; nothing special is done with it
}

} // namespace
