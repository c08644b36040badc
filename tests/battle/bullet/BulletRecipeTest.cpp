/*
 * Spawns hero bullets from a BulletRow, the fixed part of a recipe, and a BulletShot, the part
 * that varies per firing, and checks what the bullet takes from each. Looks, sounds and size come
 * from the row, damage from the firing unit and the shot's multiplier, and aim from the shot's
 * points or target. Movement and life are checked by running engine frames in a chosen game mode.
 */
#include "battle/bullet/BulletRecipe.h"

#include "battle/BattleFixture.h"
#include "battle/bullet/HeroBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "battle/layers/GameLayers.h"
#include "battle/stats/CombatUnit.h"
#include "battle/stats/MakeUnit.h"
#include "core/gamemode/GameModeHandler.h"
#include "engine/trigger2d/CircleCollider.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

using namespace BulletRecipe;

class BulletRecipeTest : public BattleFixture {
protected:
    CombatUnit unit = MakeUnit(CombatUnitData(DamageType::Magic, 15, 100, 0, 0, 10.0f, 2.0f));

    // Fires the fixture's unit, whose final damage is 15, with no hero set; tests fill in the
    // remaining fields before Spawn.
    BulletShot Shot(engine::Vec3 at = {}) {
        BulletShot shot{BulletTemplate(), *parents->HeroBulletTransPar.Get(), unit};
        shot.spawnPoint = at;
        return shot;
    }
    // Frames of 1/60 s in the given mode.
    void Run(int frames, GameModes mode = GameModes::Playing) {
        // The mode stays set after the call, so frames run later without Run() keep it.
        modes->GameMode = mode;
        engine.RunFrames(frames);
    }
};

// The base row that other tests copy and change: it climbs 2 units a second, lives 0.5 s and
// leaves its second sound slot empty.
constexpr BulletRow kRising{83,   Facing::Unrotated, {34, kNoSound}, 0.3f, Motion::Up, 2, 0.5f, 0.5f,
                            0.3f, Action::None,      Action::Destroy};

TEST_F(BulletRecipeTest, ABulletIsArmedSizedAimedAndLooksAndSoundsAsItsRow) {
    const BulletRow facing{61, Facing::Aimed, {22, 46},       1, Motion::Stands, 0, 2, 0.2f,
                           0,  Action::None,  Action::Destroy};
    BulletShot shot = Shot({1, -100, 0});
    shot.facingFrom = {1, -101, -3};
    shot.facingTo = {2, -100, 0};
    // From (1, -101) to (2, -100) is 1 right and 1 up, hence 45 degrees; the difference of 3 in z
    // has no part in it.
    HeroBullet& bullet = Spawn(facing, shot);

    EXPECT_EQ(bullet.Owner().Parent(), parents->HeroBulletTransPar.Get());
    EXPECT_EQ(EffectOf(bullet.Owner()), (std::pair<int, float>{61, 45}));
    EXPECT_FLOAT_EQ(bullet.Owner().GetTransform().RotationZ(), 0); // the bullet itself is unrotated
    EXPECT_EQ(Played(), (std::vector<std::string>{"Move22", "Move46"}));
    EXPECT_EQ(bullet.DamageType(), DamageType::Magic);
    EXPECT_EQ(bullet.BulletDamage(), 15);
    EXPECT_FLOAT_EQ(bullet.Owner().GetComponent<engine::CircleCollider>()->WorldRadius(), 1.0f);
    EXPECT_EQ(bullet.Owner().Layer(), GameLayers::HeroBullet);
    EXPECT_FLOAT_EQ(bullet.DizTime(), 0);
    EXPECT_EQ(bullet.Hero(), nullptr);
}

TEST_F(BulletRecipeTest, FacingsOfTheRows) {
    const std::pair<Facing, float> cases[] = {{Facing::Unrotated, 0}, {Facing::Up, 90},
                                              {Facing::Down, -90},    {Facing::Left, 180},
                                              {Facing::Right, 0},     {Facing::Aimed, 180}};
    for (auto [facing, rotation] : cases) {
        SCOPED_TRACE(rotation);
        BulletRow row = kRising;
        row.facing = facing;
        BulletShot shot = Shot();
        // Set for each case but read only by Aimed, where a point to the left gives 180; Right
        // still gives 0.
        shot.facingTo = {-1, 0, 0};
        EXPECT_FLOAT_EQ(EffectOf(Spawn(row, shot).Owner()).second, rotation);
    }
}

TEST_F(BulletRecipeTest, DamageIsFinalDamageTimesTheMultiplierRoundedHalfToEven) {
    struct Case {
        int finalDamage;
        float multiplier;
        int damage;
    };
    // The halves show the rounding: 7.5 goes up to 8, 12.5 down to 12 and 13.5 up to 14, each to
    // the even neighbour. A multiplier of 0 gives 0, with no minimum damage.
    const Case cases[] = {{15, 0.5f, 8}, {25, 0.5f, 12}, {27, 0.5f, 14}, {10, 0.3f, 3}, {40, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finalDamage);
        // A unit of its own per case, because the loop raises its damage after the shot.
        CombatUnit firing =
            MakeUnit(CombatUnitData(DamageType::Physical, c.finalDamage, 100, 0, 0, 10.0f, 2.0f));
        BulletShot shot{BulletTemplate(), *parents->HeroBulletTransPar.Get(), firing};
        shot.multiplier = c.multiplier;
        HeroBullet& bullet = Spawn(kRising, shot);
        EXPECT_EQ(bullet.BulletDamage(), c.damage);
        firing.Damage.AddEqDamage(100); // later changes do not reach a bullet in flight
        EXPECT_EQ(bullet.BulletDamage(), c.damage);
    }
}

TEST_F(BulletRecipeTest, BulletsMoveOnlyInPlayingFramesWhileTheirLifeRunsInEveryMode) {
    HeroBullet& rising = Spawn(kRising, Shot({0, -106.5f, 0}));
    int ended = 0;
    rising.OnDestroyMe.Subscribe([&](HeroBullet&) { ++ended; }).Release();
    EXPECT_FLOAT_EQ(rising.DizTime(), 0.3f);

    // 15 frames use up 0.25 s of the life without moving the bullet.
    Run(15, GameModes::Prepare);
    EXPECT_FLOAT_EQ(rising.Owner().GetTransform().Position().y, -106.5f);
    // 12 frames are 0.2 s, which at speed 2 gives the 0.4 climbed; 0.45 s of the 0.5 s life is now
    // spent.
    Run(12);
    EXPECT_NEAR(rising.Owner().GetTransform().Position().y, -106.5f + 0.4f, 1e-3f);
    EXPECT_EQ(ended, 0);
    // Brings the total to 31 frames, about 0.517 s, just past the life.
    Run(4, GameModes::Finish); // the life of 0.5 s ends in a Finish frame: the end action still runs
    EXPECT_EQ(ended, 1);
}

TEST_F(BulletRecipeTest, AimedMotionFliesTowardTheTargetOrThePoint) {
    BulletRow flying = kRising;
    flying.motion = Motion::Aimed;
    engine::GameObject& target = engine.ActiveScene().Create("Target");
    // At distance 5 from the origin, so the unit direction is (0.6, 0.8); the point (-3, 4) below
    // gives (-0.6, 0.8) in the same way.
    target.GetTransform().SetPosition({3, 4, 0});
    BulletShot atObject = Shot();
    atObject.aimTarget = &target;
    EXPECT_FLOAT_EQ(Spawn(flying, atObject).MoveToTransform->TargetDirection().y, 0.8f);
    BulletShot atPoint = Shot();
    atPoint.aimPoint = {-3, 4, 0};
    EXPECT_FLOAT_EQ(Spawn(flying, atPoint).MoveToTransform->TargetDirection().x, -0.6f);
    BulletShot overridden = Shot();
    // A motion set on the shot wins over the row's, which is Up here.
    overridden.motion = Motion::Left;
    EXPECT_FLOAT_EQ(Spawn(kRising, overridden).MoveToTransform->TargetDirection().x, -1);
}

TEST_F(BulletRecipeTest, CustomActionsRunAtTheFirstHitAndAtTheEnd) {
    BulletRow orb = kRising;
    orb.firstHit = Action::Custom;
    orb.atEnd = Action::Custom;
    BulletShot shot = Shot();
    std::vector<std::string> journal;
    shot.onFirstHit = [&](HeroBullet&) { journal.push_back("hit"); };
    shot.onEnd = [&](HeroBullet&) { journal.push_back("end"); };
    HeroBullet& bullet = Spawn(orb, shot);
    // Raised by hand, so the first hit needs no monster or contact.
    bullet.OnTriggerMonster.Raise(bullet);
    // 31 frames outlast the 0.5 s life by one, which brings on the end action.
    Run(31);
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "end"}));
}

} // namespace
} // namespace battle_test
