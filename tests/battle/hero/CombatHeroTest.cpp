/*
 * Drives combat heroes through spawning, attacking, casting a skill and dying, mostly by stepping
 * the engine frame by frame. A hero on the field shares its stats object with the run's hero, so
 * damage, equipment and events can reach it through either side. The attack clock and the skill
 * cooldown advance in Playing frames, which is why several tests mix in frames of other modes.
 * Timing tests set the hero's roster row before spawning it, then count bullets, sounds or
 * remaining time.
 */
#include "battle/hero/CombatHero.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/hero/HeroFixture.h"
#include "core/timers/TimerTriggers.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <set>

namespace battle_test {
namespace {

// Adds bullet counting to the hero fixture. Bullets leave the run's registry when they end, so the
// ids are gathered in a set around each tick and a bullet counts once however long it lives.
class CombatHeroTest : public HeroFixture {
protected:
    std::set<engine::ObjectId> seen;
    // The hero-side bullets made so far (seen in the run's registry after each frame).
    int Bullets() { return static_cast<int>(seen.size()); }
    void Frames(int frames, GameModes mode = GameModes::Playing, float dt = 1.0f / 60) {
        modes->GameMode = mode;
        for (int i = 0; i < frames; ++i) {
            // Looking before the tick as well catches bullets that were made between calls and may
            // end during this tick.
            Watch();
            engine.Tick(dt);
            Watch();
        }
    }
    void Watch() {
        for (HeroBullet* bullet : Run().HeroBulletManager.heroBulletList())
            seen.insert(bullet->Owner().Id());
    }
};

TEST_F(CombatHeroTest, SpawningAHeroNotInTheRosterThrowsBeforeAnythingIsMade) {
    // The child count is taken first so the last check can show that the failed spawn left no
    // object under the hero parent.
    const std::size_t before = parents->HeroTransPar->Children().size();
    try {
        playerSpawner->SpawnCombatHero(999, 0, 0, 0);
        // FAIL is reached when nothing was thrown, and it leaves the test at once.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("999"), std::string::npos);
    }
    EXPECT_EQ(parents->HeroTransPar->Children().size(), before);
}

TEST_F(CombatHeroTest, InitSharesTheRunHerosStatsAndStartsIdleAtFullHealth) {
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    Run().StageHeroManager.AddStageHeroList(id);
    StageHero& stageHero = *Run().StageHeroManager.GetStageHero(id);
    stageHero.CombatUnit->Health.TakeDamageBySelf(-50);
    CombatHero& hero = Spawn(id, {0.5f, -104, 7});
    // Comparing the pointers proves that the stats are one shared object and not an equal copy.
    EXPECT_EQ(hero.CombatUnit.get(), stageHero.CombatUnit.get());
    EXPECT_EQ(hero.CombatUnit->Health.HP(), hero.CombatUnit->Health.FinalHPMax());
    // The spawn point asked for z 7, yet the hero stands at -3: the depth does not follow the
    // argument.
    EXPECT_FLOAT_EQ(hero.Owner().GetTransform().Position().z, -3);
    EXPECT_EQ(hero.ActivityStateMachine().State()->Type(), CombatUnitState::Idle);
    EXPECT_EQ(hero.BulletSpawnerTimerTrigger(), nullptr);
    EXPECT_EQ(hero.Owner().Parent(), parents->HeroTransPar.Get());
    EXPECT_NE(hero.HeroBulletSpawner->PassiveClock(509), nullptr);
    EXPECT_EQ(hero.SkillController->ConsumeEnegry->GetText(),
              std::to_string(stageHero.HeroBaseInfo.ConsumeEnergy));
}

TEST_F(CombatHeroTest, TheAttackClockRunsOnlyInPlayingFramesAndRestartsWhenTheRangeRefills) {
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    // The interval fits 30 divided by the attack speed: 10 gives 3 s here, and 30 gives 1 s in the
    // long-frame test.
    Row(id).InitAttackSpeed = 10; // a 3 s clock
    Row(id).InitRadarRadius = 1;
    CombatHero& hero = Spawn(id, {0, -101, -3});
    CombatMonster& monster = MakeMonster({0.3f, -101, 0});
    Frames(1, GameModes::Prepare); // the radar sees it (contacts come in every mode)
    ASSERT_EQ(hero.ActivityStateMachine().State()->Type(), CombatUnitState::Attack);
    ASSERT_NE(hero.BulletSpawnerTimerTrigger(), nullptr);
    EXPECT_FLOAT_EQ(hero.BulletSpawnerTimerTrigger()->Interval(), 3);
    Frames(60, GameModes::Prepare);
    Frames(60, GameModes::Finish);
    // 178 frames are 2.97 s, just short of the interval; three more make 3.02 s, which leaves room
    // for rounding in the summed frame times. Had the 120 frames of Prepare and Finish counted,
    // the shot would have come already.
    Frames(178);
    EXPECT_EQ(Bullets(), 0);
    Frames(3);
    EXPECT_EQ(Bullets(), 1); // 3.0 s of Playing
    // Out of range: idle drops the clock; back in: a full wait again.
    monster.Owner().GetTransform().SetPosition({5, -101, 0});
    Frames(2);
    EXPECT_EQ(hero.BulletSpawnerTimerTrigger(), nullptr);
    monster.Owner().GetTransform().SetPosition({0.3f, -101, 0});
    // 170 frames are 2.83 s, short of a full wait, and the next 15 bring the total to 3.08 s.
    Frames(170);
    EXPECT_EQ(Bullets(), 1);
    Frames(15);
    EXPECT_EQ(Bullets(), 2);
}

// The clock lies in the hero: turning idle and back to the attack, again and again, takes nothing from the
// heap, and each return makes a fresh full clock.
TEST_F(CombatHeroTest, IdleAndAttackAgainTakeNoHeap) {
    using engine::testing_support::AllocationCount;
    if (!AllocationCount::Available())
        GTEST_SKIP() << "needs the address sanitizer's allocation hook";
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    Row(id).InitAttackSpeed = 10; // a 3 s clock
    CombatHero& hero = Spawn(id, {0, -101, -3});
    // This first switch to the attack happens outside the counted stretch, so one-time set-up in
    // it does not matter.
    hero.SetStateAttack();
    // Using up 1 s leaves 2 s on the clock, so the 3 s read at the end can come only from a
    // restarted clock.
    hero.BulletSpawnerTimerTrigger()->RepeatUpdate(1);
    const std::uint64_t before = AllocationCount::Seen();
    AllocationCount::Count(true);
    for (int round = 0; round < 10; ++round) {
        hero.SetStateIdle();
        hero.SetStateAttack();
    }
    AllocationCount::Count(false);
    EXPECT_EQ(AllocationCount::Seen() - before, 0u);
    ASSERT_NE(hero.BulletSpawnerTimerTrigger(), nullptr);
    EXPECT_FLOAT_EQ(hero.BulletSpawnerTimerTrigger()->TimeLeft(), 3);
}

TEST_F(CombatHeroTest, ALongFrameFiresOnce) {
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    Row(id).InitAttackSpeed = 30; // 1 s
    CombatHero& hero = Spawn(id, {0, -101, -3});
    MakeMonster({0.3f, -101, 0});
    Frames(1);
    // Throws away the sounds of the first frame so that the next check sees those of the long
    // frame alone.
    Played();
    // The frame lasts five intervals, yet one shot is expected and a full second is left
    // afterwards: the surplus time is dropped, not paid out in later shots.
    Frames(1, GameModes::Playing, 5.0f);
    EXPECT_EQ(Played(), std::vector<std::string>{"Move2"}); // one A1, then the clock starts afresh
    EXPECT_FLOAT_EQ(hero.BulletSpawnerTimerTrigger()->TimeLeft(), 1);
    (void)hero;
}

TEST_F(CombatHeroTest, CastingSpendsEnergyHidesTheButtonAndCoolsDownInPlayingFramesOnly) {
    const int id = HeroOfClass(CombatHeroClass::DaDun);
    Row(id).ConsumeEnergy = 4;
    Row(id).SkillCooldown = 2;
    CombatHero& hero = Spawn(id, {0, -101, -3});
    Listen({"showTips"});
    // Tops the energy up to exactly 10, so one cast at cost 4 leaves 6 and a second paid cast
    // would leave 2.
    energy->AddCurrentEnergy(10 - energy->CurrentEnergy);
    hero.SkillAttack();
    hero.SkillAttack(); // on cooldown: nothing
    EXPECT_EQ(energy->CurrentEnergy, 6);
    EXPECT_TRUE(hero.IsSkillOnCooldown());
    EXPECT_FALSE(hero.SkillController->SkillButton->Owner().ActiveSelf());
    // 200 frames are more than the 121 that end the cooldown in Playing, so a countdown running in
    // Prepare would show here.
    RunFrames(200, GameModes::Prepare);
    EXPECT_TRUE(hero.IsSkillOnCooldown());
    RunFrames(121);
    EXPECT_FALSE(hero.IsSkillOnCooldown());
    EXPECT_TRUE(hero.SkillController->SkillButton->Owner().ActiveSelf());

    // With no energy the cast must send its tip and stop before the cooldown starts.
    energy->ConsumeEnergy(energy->CurrentEnergy);
    journal->clear();
    hero.SkillAttack();
    EXPECT_EQ(*journal, (std::vector<std::string>{"showTips:38"}));
    EXPECT_FALSE(hero.IsSkillOnCooldown());
}

TEST_F(CombatHeroTest, Piece507MakesTheSkillOneCheaperAtOnceAndTakingItOffRestoresTheCost) {
    const int id = HeroOfClass(CombatHeroClass::DaDun);
    Row(id).ConsumeEnergy = 4;
    CombatHero& hero = Spawn(id, {0, -101, -3});
    StageHero& card = *Run().StageHeroManager.GetStageHero(id);
    EXPECT_EQ(hero.SkillController->ConsumeEnegry->GetText(), "4");
    card.AddEq(507); // while the hero stands on the field
    EXPECT_EQ(hero.SkillController->ConsumeEnegry->GetText(), "3");
    energy->AddCurrentEnergy(10 - energy->CurrentEnergy);
    hero.SkillAttack();
    // 10 - 3 = 7 shows that the cast charges the reduced cost and that the label is not the only
    // thing that changed.
    EXPECT_EQ(energy->CurrentEnergy, 7);
    card.RemoveEq(card.GetEqList().front());
    EXPECT_EQ(hero.SkillController->ConsumeEnegry->GetText(), "4");
}

TEST_F(CombatHeroTest, SetSkillCooldownFalseClearsOnlyTheFlag) {
    const int id = HeroOfClass(CombatHeroClass::DaDun);
    Row(id).SkillCooldown = 20;
    CombatHero& hero = Spawn(id, {0, -101, -3});
    energy->AddCurrentEnergy(10);
    hero.SkillAttack();
    // Clearing the flag leaves the button hidden and the countdown object in place, so the flag
    // alone does not tell whether the cooldown display has finished.
    hero.SetSkillCooldownFalse();
    EXPECT_FALSE(hero.IsSkillOnCooldown());
    EXPECT_FALSE(hero.SkillController->SkillButton->Owner().ActiveSelf());
    EXPECT_NE(hero.HeroCooldownHandler->Countdown(), nullptr);
}

TEST_F(CombatHeroTest, AHeroDiesOnceAtZeroHitPoints) {
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    CombatHero& hero = Spawn(id, {0, -101, -3});
    int deaths = 0;
    hero.OnDie.Subscribe([&](CombatHero&) { ++deaths; }).Release();
    int dropped = 0;
    hero.ToBeMonsterTargetUnit->OnDie.Subscribe([&](ToBeMonsterTargetUnit&) { ++dropped; }).Release();
    const int hp = hero.CombatUnit->Health.HP();
    // This hit must cost exactly one point, because the next amount, hp - 2, relies on hp - 1
    // being left.
    hero.TakeDamage(DamageType::Physical, 1);
    EXPECT_EQ(deaths, 0);
    hero.CombatUnit->Health.TakeDamageBySelf(hp - 2); // leaves 1
    hero.TakeDamageBySelf(1);                         // exactly 0
    hero.TakeDamage(DamageType::Physical, 50);        // a second hit in the same step
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(hero.IsDead());
}

TEST_F(CombatHeroTest, OnlyTheLiveUnitOfARunHeroReacts) {
    const int id = HeroOfClass(CombatHeroClass::ZhanShi);
    CombatHero& first = Spawn(id, {0, -101, -3});
    engine::Handle<CombatHero> firstHandle(first);
    first.Owner().Destroy();
    // The frame lets the destruction take effect before a second unit of the same run hero is
    // spawned.
    RunFrames(1);
    ASSERT_FALSE(firstHandle.Alive());
    CombatHero& second = Spawn(id, {0, -101, -3});
    CombatMonster& monster = MakeMonster({0.3f, -101, 0});
    RunFrames(1);
    ASSERT_EQ(second.HeroRadar->TargetList().size(), 1u);
    // The energy event, the shared health and the monster list are three routes by which a
    // leftover subscription could still call into the destroyed first unit.
    Game::SendEvent(GameEvents::Stage_StageHeroConsumeEnergy_Updat);
    second.CombatUnit->TakeDamage(DamageType::Physical, 5); // the shared Health
    // The monster still stands in range, so the emptied target list and the return to idle come
    // from this notice and not from movement.
    Run().MonsterManager.OnRemoveList.Raise(monster);       // a monster leaves the field
    EXPECT_TRUE(second.HeroRadar->TargetList().empty());
    EXPECT_EQ(second.ActivityStateMachine().State()->Type(), CombatUnitState::Idle);
}

} // namespace
} // namespace battle_test
