/*
 * Checks how a hero's radar keeps its list of monsters in range and picks a target from it.
 * Monsters are put in and taken out by direct calls, without physics, so the order of the entries
 * is fully known. The random choice uses a stream shared by the whole class, which tests replace
 * with scripted draws and the fixture resets afterwards.
 */
#include "battle/hero/HeroRadar.h"

#include "battle/hero/CombatHero.h"
#include "battle/monster/CombatMonster.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

class HeroRadarTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // The members are initialised in this order and each needs the one before: the engine, the
    // hero's object, the hero, then the radar as a child of that object.
    engine::GameObject& heroObject = engine.ActiveScene().Create("Hero");
    CombatHero& hero = heroObject.AddComponent<CombatHero>();
    HeroRadar& radar = engine.ActiveScene().Create("HeroRadar", &heroObject).AddComponent<HeroRadar>();

    void SetUp() override { radar.Init(hero); }
    void TearDown() override { HeroRadar::SetRandom(nullptr); } // the class-wide stream outlives the test

    CombatMonster& Monster(const char* name, bool boss = false, bool chief = false) {
        CombatMonster& monster = engine.ActiveScene().Create(name).AddComponent<CombatMonster>();
        monster.MonsterBaseInfo.IsBoss = boss;
        monster.MonsterBaseInfo.IsChief = chief;
        return monster;
    }
    // Turns a missing target into "none", so a failed check prints names and a null is never
    // followed.
    static std::string NameOf(const CombatMonster* m) { return m ? m->Owner().Name() : "none"; }
};

// The list grows from a, b to a, b, chief1, chief2, boss. The target moves from a to chief1 to
// boss, so rank comes before age, and age decides within a rank.
TEST_F(HeroRadarTest, GetTargetPrefersTheEarliestBossThenChief) {
    CombatMonster& a = Monster("a");
    CombatMonster& b = Monster("b");
    CombatMonster& chief1 = Monster("chief1", false, true);
    CombatMonster& chief2 = Monster("chief2", false, true);
    CombatMonster& boss = Monster("boss", true);
    EXPECT_EQ(radar.GetTarget(), nullptr);
    for (CombatMonster* m : {&a, &b})
        radar.RadarAdd(*m);
    EXPECT_EQ(NameOf(radar.GetTarget()), "a");
    radar.RadarAdd(chief1);
    radar.RadarAdd(chief2);
    EXPECT_EQ(NameOf(radar.GetTarget()), "chief1");
    radar.RadarAdd(boss);
    EXPECT_EQ(NameOf(radar.GetTarget()), "boss");
}

TEST_F(HeroRadarTest, DestroyedAndRecycledEntriesAreDroppedBeforeAChoice) {
    CombatMonster& gone = Monster("gone");
    CombatMonster& pooled = Monster("pooled");
    radar.RadarAdd(gone);
    radar.RadarAdd(pooled);
    gone.Owner().Destroy();
    pooled.Owner().BumpPoolGeneration(); // back in the pool, perhaps out again in its next life
    EXPECT_EQ(radar.GetTarget(), nullptr);
    EXPECT_TRUE(radar.TargetList().empty());
    // Added again, the same object counts as a new entry of its present generation, so it can be
    // chosen although its earlier entry was dropped.
    radar.RadarAdd(pooled);
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // Draw 0 picks the first entry, here the only one.
    scripted->Push(0);
    HeroRadar::SetRandom(std::move(scripted));
    EXPECT_EQ(NameOf(radar.GetTargetRandom()), "pooled");
    pooled.Owner().Destroy();
    EXPECT_EQ(radar.GetTargetRandom(), nullptr);
}

// The list a, b, a becomes b, a: one removal takes one entry, so a monster seen through two shapes
// stays listed until both have left.
TEST_F(HeroRadarTest, RemoveTakesTheFirstEntryAndListsKeepDuplicates) {
    CombatMonster& a = Monster("a");
    CombatMonster& b = Monster("b");
    radar.RadarAdd(a);
    radar.RadarAdd(b);
    radar.RadarAdd(a); // a second shape of a
    radar.RadarRemove(a);
    ASSERT_EQ(radar.TargetList().size(), 2u);
    EXPECT_EQ(NameOf(radar.TargetList()[0].Get()), "b");
    EXPECT_EQ(NameOf(radar.TargetList()[1].Get()), "a");
    // Removing a monster that was never listed changes nothing.
    radar.RadarRemove(Monster("absent"));
    EXPECT_EQ(radar.TargetList().size(), 2u);
}

TEST_F(HeroRadarTest, RandomTargetIsUniformOverEntries) {
    CombatMonster& a = Monster("a");
    CombatMonster& b = Monster("b");
    radar.RadarAdd(a);
    radar.RadarAdd(b);
    radar.RadarAdd(a);
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // The draws are indices into a, b, a, so 2 gives a and 1 gives b. The doubled monster holds
    // two of the three places and is twice as likely.
    scripted->Push(2);
    scripted->Push(1);
    HeroRadar::SetRandom(std::move(scripted));
    EXPECT_EQ(NameOf(radar.GetTargetRandom()), "a");
    EXPECT_EQ(NameOf(radar.GetTargetRandom()), "b");
}

} // namespace
