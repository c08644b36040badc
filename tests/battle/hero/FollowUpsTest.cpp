/*
 * Checks the second bullet that some patterns leave behind when their first one ends. The tests
 * fire an orb or an area, end it by contact, by expiry or by both, and look for the blast among
 * the bullet parent's children by effect number. Destroyed children are skipped, since they can
 * still be listed there.
 */
#include "battle/hero/HeroBulletSpawner.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/hero/HeroFixture.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

class FollowUpsTest : public HeroFixture {
protected:
    int Made(int effect) {
        int n = 0;
        for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
            if (!child->IsDestroyed() && EffectOf(*child).first == effect)
                ++n;
        return n;
    }
    // Returns the last match in child order, or null when no live bullet has the effect.
    HeroBullet* Last(int effect) {
        HeroBullet* found = nullptr;
        for (engine::GameObject* child : parents->HeroBulletTransPar->Children())
            if (!child->IsDestroyed() && EffectOf(*child).first == effect)
                found = child->GetComponent<HeroBullet>();
        return found;
    }
};

TEST_F(FollowUpsTest, AnOrbTouchingTwoMonstersInOnePassMakesOneBlast) {
    CombatHero& hero = Spawn(HeroOfClass(CombatHeroClass::FaShi), {0, -101, -3});
    CombatMonster& target = MakeMonster({0, -100, 0});
    MakeMonster({0.02f, -100, 0});
    hero.HeroBulletSpawner->SpawnBulletA6(hero, target);
    HeroBullet* orb = Last(2);
    ASSERT_NE(orb, nullptr);
    // Halfway between monsters 0.02 apart, the orb meets both in one pass, so two contacts compete
    // to end it.
    orb->Owner().GetTransform().SetPosition({0.01f, -100, 0}); // on both at once
    RunFrames(3);
    EXPECT_EQ(Made(195), 1);
    EXPECT_EQ(Made(2), 0);
}

TEST_F(FollowUpsTest, AnOrbWhoseHitAndExpiryShareAFrameMakesOneBlast) {
    CombatHero& hero = Spawn(HeroOfClass(CombatHeroClass::FaShi), {0, -101, -3});
    CombatMonster& target = MakeMonster({3, -100, 0});
    hero.HeroBulletSpawner->SpawnBulletA6(hero, target);
    HeroBullet* orb = Last(2);
    // Expiry and hit are raised back to back with no frame between them, so the second must find
    // the orb already finished.
    orb->InvokeFinishDuration();
    orb->OnTriggerMonster.Raise(*orb);
    RunFrames(1);
    EXPECT_EQ(Made(195), 1);
}

TEST_F(FollowUpsTest, ABlastAfterItsHeroDiedFiresWithTheRunHerosNumbersAndCreditsNoHero) {
    const int id = HeroOfClass(CombatHeroClass::TongShuai);
    CombatHero& hero = Spawn(id, {0, -101, -3});
    CombatMonster& target = MakeMonster({3, -100, 0});
    hero.HeroBulletSpawner->SpawnBulletA10(hero, target);
    HeroBullet* area = Last(40);
    ASSERT_NE(area, nullptr);
    // Read while the hero lives, to compare with the blast that appears after its death.
    const int damage = area->BulletDamage();
    hero.Owner().Destroy();
    RunFrames(40); // the area's 0.5 s end
    HeroBullet* blast = Last(8);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->Hero(), nullptr);
    EXPECT_EQ(blast->BulletDamage(), damage); // half the run hero's final damage again
    EXPECT_FLOAT_EQ(blast->Owner().GetTransform().Position().x, 3);
}

} // namespace
} // namespace battle_test
