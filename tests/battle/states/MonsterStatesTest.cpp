/*
 * Drives monsters through their stun, march and attack states and checks which state is current
 * and when the attack clock starts again. The tests act through Stun, the radar and the SetState
 * calls, let frames pass with PlayingFrame, and read back the current state. The clock belongs to
 * the monster and is shared by its attack states, so tests advance it by hand with RepeatUpdate to
 * tell a restart from a clock that ran on.
 */
#include "battle/states/MonsterStates.h"
#include "battle/bullet/MoveToTransform.h"
#include "battle/field/FieldFixture.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/monsterbullet/MonsterBullet.h"
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/states/ActivityStateMachine.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/CircleCollider.h"
#include "support/AllocationCount.h"

#include <gtest/gtest.h>

namespace field_test {
namespace {

class MonsterStatesTest : public FieldFixture {
protected:
    CombatUnitState TypeOf(const CombatMonster& monster) { return monster.CurrentState()->Type(); }

    // Every call creates a separate tagged object, so two targets can be in the radar at once.
    ToBeMonsterTargetUnit& MakeTarget() {
        engine::GameObject& object = engine.ActiveScene().Create("Hero");
        object.SetTag("Hero");
        return object.AddComponent<ToBeMonsterTargetUnit>();
    }
};

TEST_F(MonsterStatesTest, AStunCountsCappedFramesThenTheRadarChoosesOnTheFrameAfter) {
    struct Case {
        float dizTime;
        int limit;
        int frames; // counted frames during which the monster stays stunned
    };
    // The stun time is capped at the limit and then counted as 100 frames a second: 2.5 is cut to
    // 2 and gives 200 frames, while 0.5 stays and gives 50. A limit of 0 counts no frames, yet the
    // stun is still entered and ends on the first frame played.
    for (const Case c : {Case{2.5f, 2, 200}, Case{0.5f, 2, 50}, Case{1.0f, 2, 100}, Case{0.25f, 0, 0}}) {
        SCOPED_TRACE(c.dizTime);
        design->config.DiznessLimitValue = c.limit;
        CombatMonster& monster = MakeMonster();
        monster.Stun(c.dizTime);
        ASSERT_EQ(TypeOf(monster), CombatUnitState::Dizziness);
        for (int frame = 0; frame < c.frames; ++frame)
            PlayingFrame(monster);
        // Both sides of the boundary are checked: still stunned after the last counted frame, and
        // marching one frame later because the radar has no target.
        EXPECT_EQ(TypeOf(monster), CombatUnitState::Dizziness);
        PlayingFrame(monster);
        EXPECT_EQ(TypeOf(monster), CombatUnitState::Move);
    }
}

TEST_F(MonsterStatesTest, ZeroStunTimeARunningStunAndAWallAttackerRefuseAStun) {
    CombatMonster& monster = MakeMonster();
    monster.Stun(0);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Move);

    monster.Stun(0.5f);
    for (int frame = 0; frame < 30; ++frame)
        PlayingFrame(monster);
    monster.Stun(2); // would restart at 200 frames
    const auto* diz = dynamic_cast<const StateMonsterDiz*>(monster.CurrentState());
    ASSERT_NE(diz, nullptr);
    // 50 frames less the 30 played leave 20, so the second stun neither restarted the count nor
    // added to it.
    EXPECT_FLOAT_EQ(diz->IdleTime(), 20);

    // This replaces the running stun, so the refusal below comes from the wall attack and not from
    // a stun in progress.
    monster.SetState(std::make_unique<StateMonsterAttackGreatWall>(monster));
    monster.Stun(1);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::AttackGreatWall);
}

TEST_F(MonsterStatesTest, PausedFramesDoNotCountTowardsTheStun) {
    CombatMonster& monster = MakeMonster();
    monster.Stun(0.5f);
    // With the scale at 0 these are paused frames. If they counted, the 50-frame stun would be
    // over before the scale is restored.
    engine.GetTime().SetScale(0);
    for (int frame = 0; frame < 100; ++frame)
        PlayingFrame(monster);
    engine.GetTime().SetScale(1);
    for (int frame = 0; frame < 50; ++frame)
        PlayingFrame(monster);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Dizziness);
    PlayingFrame(monster);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Move);
}

TEST_F(MonsterStatesTest, AMonsterRestartsItsClockAtEveryChoiceAndReturnsToTheMarchWhenItsListEmpties) {
    CombatMonster& monster = MakeMonster();
    ToBeMonsterTargetUnit& first = MakeTarget();
    ToBeMonsterTargetUnit& second = MakeTarget();
    monster.MonsterRadar->RadarAdd(first);
    ASSERT_EQ(TypeOf(monster), CombatUnitState::Attack);
    monster.BulletSpawnerTimerTrigger->RepeatUpdate(1.5f);
    // A 2-second interval less 1.5 leaves 0.5, so a restart shows as a jump back to 2.0.
    ASSERT_FLOAT_EQ(monster.BulletSpawnerTimerTrigger->TimeLeft(), 0.5f);

    monster.MonsterRadar->RadarAdd(second);
    EXPECT_FLOAT_EQ(monster.BulletSpawnerTimerTrigger->TimeLeft(), 2.0f); // a fresh full interval

    first.RemoveTargetList(); // dies: the circle drops it and chooses again
    EXPECT_EQ(monster.MonsterRadar->TargetCount(), 1u);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Attack);
    // The first loss left one target and the monster stayed in Attack; this one empties the list,
    // which sends it back to the march.
    second.FeiJiangSkill(); // jumps away
    EXPECT_EQ(monster.MonsterRadar->TargetCount(), 0u);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Move);
}

// The attack clock lies in the monster: turning to a hero, to the march and to the wall, again and again,
// takes nothing from the heap.
TEST_F(MonsterStatesTest, AttackStatesAndTheirClockTakeNoHeap) {
    using engine::testing_support::AllocationCount;
    if (!AllocationCount::Available())
        GTEST_SKIP() << "needs the address sanitizer's allocation hook";
    CombatMonster& monster = MakeMonster();
    // The monster is built before counting starts, so its own allocations are left out and just
    // the thirty state changes and ten clock updates are measured.
    const std::uint64_t before = AllocationCount::Seen();
    AllocationCount::Count(true);
    for (int round = 0; round < 10; ++round) {
        monster.SetStateAttack();
        monster.BulletSpawnerTimerTrigger->RepeatUpdate(0.5f);
        monster.SetStateMove();
        monster.SetStateAttackGreatWall();
    }
    // Counting stops before the checks, so nothing they allocate can enter the difference.
    AllocationCount::Count(false);
    EXPECT_EQ(AllocationCount::Seen() - before, 0u);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::AttackGreatWall);
    EXPECT_FLOAT_EQ(monster.BulletSpawnerTimerTrigger->TimeLeft(), 2.0f);
}

// The clock is kept across a life's attack states and counts afresh at each: it fires once per full interval
// after the last entry, at the target of the last entered state (a hero to the right, the wall below).
TEST_F(MonsterStatesTest, EveryAttackEntryRestartsTheClockForItsOwnTarget) {
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject& bulletTemplate = scene.Create("MonsterBullet");
    bulletTemplate.SetActive(false);
    bulletTemplate.AddComponent<engine::CircleCollider>(0.5f);
    bulletTemplate.AddComponent<MoveToTransform>();
    bulletTemplate.AddComponent<MonsterBullet>();
    CombatMonster& monster = MakeMonster();
    auto& spawner =
        scene.Create("MonsterBulletSpawner", &monster.Owner()).AddComponent<MonsterBulletSpawner>();
    // Both links, template to spawner and spawner to monster, are in place before Init and before
    // the clock can fire.
    spawner.MonsterBullet = &bulletTemplate;
    monster.MonsterBulletSpawner = &spawner;
    monster.Init(1);
    ToBeMonsterTargetUnit& hero = MakeTarget();
    hero.Owner().GetTransform().SetPosition({1, 0, 0});
    auto clock = [&]() -> BulletSpawnerTimerTrigger& { return *monster.BulletSpawnerTimerTrigger; };
    // Needs at least one bullet, since back() on an empty list is undefined; the size asserts
    // before each use ensure it.
    auto lastDirection = [&] { return run->bullets.back()->MoveToTransform->TargetDirection(); };

    monster.MonsterRadar->RadarAdd(hero);
    clock().RepeatUpdate(1.5f);
    // A stun of 0.01 counts one frame and the second frame ends it. The hero is still in the
    // radar, so Attack is entered anew and the 1.5 seconds already run are dropped.
    monster.Stun(0.01f);
    PlayingFrame(monster);
    PlayingFrame(monster);
    ASSERT_EQ(TypeOf(monster), CombatUnitState::Attack);
    EXPECT_FLOAT_EQ(clock().TimeLeft(), 2.0f);
    // 1.75 and 0.25 make up the full 2.0. Had the 1.5 from before the stun been kept, the clock
    // would have fired in this first step.
    clock().RepeatUpdate(1.75f);
    EXPECT_TRUE(run->bullets.empty());
    clock().RepeatUpdate(0.25f);
    ASSERT_EQ(run->bullets.size(), 1u);
    EXPECT_FLOAT_EQ(lastDirection().x, 1);

    clock().RepeatUpdate(1.0f);
    // One second into the interval, entering the wall attack sets the clock back to 2.0, and the
    // next bullet flies down instead of right.
    monster.SetStateAttackGreatWall();
    EXPECT_FLOAT_EQ(clock().TimeLeft(), 2.0f);
    clock().RepeatUpdate(2.0f);
    ASSERT_EQ(run->bullets.size(), 2u);
    EXPECT_FLOAT_EQ(lastDirection().y, -1);
}

TEST_F(MonsterStatesTest, AStateReplacedInsideItsOwnUpdateLivesUntilTheUpdateReturns) {
    // The stun's last frame replaces the stun by Move from inside StateMonsterDiz::StateUpdate.
    CombatMonster& monster = MakeMonster();
    // One frame is counted, so the second is the one whose update replaces its own state. Freeing
    // the stun at once would leave the rest of that update running on a destroyed object.
    monster.Stun(0.01f);
    PlayingFrame(monster);
    PlayingFrame(monster);
    EXPECT_EQ(TypeOf(monster), CombatUnitState::Move);
}

} // namespace
} // namespace field_test
