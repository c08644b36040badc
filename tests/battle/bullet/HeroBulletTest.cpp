/*
 * Fires hero bullets into a battle scene, lets the engine run frames so that trigger contacts
 * happen, and checks what the monsters and the listeners saw. Fire gives a bullet its shot and
 * hooks its events to the journal, so a test can compare the order of events as well as hit points
 * and states. The last test calls the bullet's end of duration directly instead of running frames.
 */
#include "battle/bullet/HeroBullet.h"

#include "battle/BattleFixture.h"
#include "battle/bullet/BulletRecipe.h"
#include "battle/layers/GameLayers.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MonsterStates.h"
#include "battle/stats/CombatUnit.h"
#include "battle/stats/MakeUnit.h"
#include "core/gamemode/GameModeHandler.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

using namespace BulletRecipe;

// Constant and shared by the tests: one that needs another first-hit action, lifetime or end
// action changes a copy.
constexpr BulletRow kArea{61, Facing::Unrotated, {2, kNoSound},  1, Motion::Stands, 0, 1, 5,
                          0,  Action::None,      Action::Destroy};

class HeroBulletTest : public BattleFixture {
protected:
    // The 15 sets the expected numbers: multiplier 1 takes a monster from 100 to 85, and 0.5 gives
    // 7.5, which lands as 8.
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Physical, 15, 100, 0, 0, 10.0f, 2.0f));
    std::vector<std::string> journal;

    void SetUp() override {
        BattleFixture::SetUp();
        engine::Physics2D::Of(engine).SetLayerMatrix(GameLayers::Matrix());
    }

    // Listeners join after Spawn, so the journal holds what is raised from then on. Release lets
    // each subscription outlast the temporary that Subscribe returns.
    HeroBullet& Fire(BulletRow row, float multiplier, float stun = 0) {
        BulletShot shot(BulletTemplate(), *parents->HeroBulletTransPar.Get(), unit);
        shot.multiplier = multiplier;
        shot.stun = stun;
        HeroBullet& bullet = Spawn(row, std::move(shot));
        bullet.OnTriggerMonster.Subscribe([this](HeroBullet&) { journal.push_back("hit"); }).Release();
        bullet.OnMakeDamage.Subscribe([this](int d) { journal.push_back("damage " + std::to_string(d)); })
            .Release();
        return bullet;
    }
    int Hp(const CombatMonster& m) { return m.CombatUnit->Health.HP(); }
};

// Ten frames of unbroken overlap must cost one hit, 100 - 8 = 92; the second entry brings it to
// 84.
TEST_F(HeroBulletTest, AMonsterInsideIsHitOncePerEntry) {
    CombatMonster& monster = MakeMonster({0, 0, 0});
    HeroBullet& bullet = Fire(kArea, 0.5f);
    engine.RunFrames(10);
    EXPECT_EQ(Hp(monster), 92);
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "damage 8"}));
    // Out and in again: a second hit.
    monster.Owner().GetTransform().SetPosition({5, 0, 0});
    // Frames must run while the monster is outside, so that its return counts as a new entry.
    engine.RunFrames(2);
    monster.Owner().GetTransform().SetPosition({0.2f, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(Hp(monster), 84);
    (void)bullet;
}

// Two frames are about 0.03 s, well within the 0.5 s stun, so the state is still Dizziness when it
// is read.
TEST_F(HeroBulletTest, AZeroMultiplierStillStunsAndNotifies) {
    CombatMonster& monster = MakeMonster({0, 0, 0});
    Fire(kArea, 0, 0.5f);
    engine.RunFrames(2);
    EXPECT_EQ(Hp(monster), 100);
    EXPECT_EQ(monster.CurrentState()->Type(), CombatUnitState::Dizziness);
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "damage 0"}));
}

TEST_F(HeroBulletTest, NoStunForAStunnedMonsterOrAWallAttackerButTheDamageLands) {
    CombatMonster& stunned = MakeMonster({0, 0, 0});
    stunned.Stun(0.5f);
    // The state object itself is compared, not its type: a second stun that put a fresh Dizziness
    // in place would pass a type check.
    const auto* before = stunned.CurrentState();
    CombatMonster& atWall = MakeMonster({0.1f, 0, 0});
    atWall.SetState(std::make_unique<StateMonsterAttackGreatWall>(atWall));
    Fire(kArea, 1, 2);
    engine.RunFrames(2);
    EXPECT_EQ(stunned.CurrentState(), before);
    EXPECT_EQ(atWall.CurrentState()->Type(), CombatUnitState::AttackGreatWall);
    EXPECT_EQ(Hp(stunned), 85);
    EXPECT_EQ(Hp(atWall), 85);
}

TEST_F(HeroBulletTest, ShapesNotTaggedMonsterAreIgnored) {
    CombatMonster& notTagged = MakeMonster({0, 0, 0}, false, "Untagged");
    Fire(kArea, 1);
    engine.RunFrames(2);
    EXPECT_EQ(Hp(notTagged), 100);
    EXPECT_TRUE(journal.empty());
}

// Both monsters stand in the area, but the first hit destroys the bullet. Which one is hit is left
// open, so the sum is checked: 100 + 85 = 185.
TEST_F(HeroBulletTest, ADestroyedBulletHitsNoMoreAndItsLifetimeEntryDoesNothing) {
    CombatMonster& first = MakeMonster({0, 0, 0});
    CombatMonster& second = MakeMonster({0.05f, 0, 0});
    BulletRow once = kArea;
    once.firstHit = Action::Destroy;
    once.life = 0.1f;
    HeroBullet& bullet = Fire(once, 1);
    int destroyed = 0;
    bullet.OnDestroyMe
        .Subscribe([&](HeroBullet& b) {
            ++destroyed;
            b.Owner().Destroy(); // the registry's part
        })
        .Release();
    // Runs well past the 0.1 s lifetime, about 6 frames, so a lifetime entry that still acted
    // would raise the count to 2.
    engine.RunFrames(20);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Hp(first) + Hp(second), 185); // one of them hit, once
}

// The spawner's action is kept in the bullet; more actions of one kind run after it in the order added, each
// once per raise, and a follow-up's whole closure (handles and numbers) travels with a shot.
TEST_F(HeroBulletTest, ActionsOfOneKindRunInTheOrderAddedWithTheirWholeCaptures) {
    BulletRow custom = kArea;
    custom.atEnd = Action::Custom;
    BulletShot shot(BulletTemplate(), *parents->HeroBulletTransPar.Get(), unit);
    // The closure reads back the first handle and the last number, so a capture cut short when
    // copied or moved would show in the journal.
    struct Big {
        engine::Handle<engine::GameObject> parent;
        engine::Handle<engine::GameObject> other;
        engine::Handle<engine::GameObject> third;
        float numbers[2];
    };
    const Big big{engine::Handle<engine::GameObject>(*parents->HeroBulletTransPar.Get()), {}, {}, {0.5f, 2}};
    shot.onEnd = [this, big](HeroBullet&) {
        journal.push_back("spawner end " + std::string(big.parent.Get() ? "parent" : "none") + " " +
                          std::to_string(big.numbers[1]));
    };
    // Must be taken before the shot is moved into Spawn, which may leave onEnd empty.
    const BulletAction copied = shot.onEnd; // a copy of the pattern's action, as A6 shares its action
    HeroBullet& bullet = Spawn(custom, std::move(shot));
    bullet.SetFinishDurationAction([this](HeroBullet&) { journal.push_back("second end"); });
    bullet.SetFinishDurationAction(copied);
    bullet.SetFinishDurationAction({}); // nothing to add
    bullet.OnFinishDuration.Subscribe([this](HeroBullet&) { journal.push_back("listener"); }).Release();
    bullet.InvokeFinishDuration();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner end parent 2.000000", "second end",
                                                 "spawner end parent 2.000000", "listener"}));
}

} // namespace
} // namespace battle_test
