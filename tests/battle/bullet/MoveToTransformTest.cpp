/*
 * Checks how a mover picks its direction and what one step does to its position. No game loop
 * runs: each test sets a direction and calls Move with a time of its own, so the expected offset
 * is direction times speed times time. Aiming, fixed directions and steps under parents that are
 * moved, turned, scaled or swapped are covered.
 */
#include "battle/bullet/MoveToTransform.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MoveToTransformTest : public ::testing::Test {
protected:
    // Each call adds another object to the same scene, so the cases of one test run beside the
    // movers of earlier ones.
    MoveToTransform& MakeMover(engine::Vec3 at, float speed) {
        engine::GameObject& o = engine.ActiveScene().Create("Bullet");
        o.GetTransform().SetPosition(at);
        MoveToTransform& mover = o.AddComponent<MoveToTransform>();
        mover.Init(speed);
        return mover;
    }
    engine::Engine engine;
};

// The direction is the expected result and need not have length 1: a difference in depth shortens
// it.
struct AimCase {
    const char* name;
    engine::Vec3 from;
    engine::Vec3 to;
    engine::Vec2 direction;
};

// Diagonal: the offset (3, 4) has length 5, which gives (0.6, 0.8). An offset of 0.000005 would
// normalise to (1, 0) but counts as being on the target, so the direction is zero.
TEST_F(MoveToTransformTest, AimDividesThePlanarOffsetByTheThreeDimensionalLength) {
    const AimCase cases[] = {
        {"Right", {0, 0, 0}, {2, 0, 0}, {1, 0}},
        {"Diagonal", {1, 1, 0}, {4, 5, 0}, {0.6f, 0.8f}},
        // Depth 1 at planar distance 1: 1 / sqrt(2) of the speed.
        {"DepthDifferenceSlowsTheFlight", {0, 0, 0}, {1, 0, 1}, {0.70710677f, 0}},
        // The same x and y at another depth: no direction at all.
        {"SamePlanarPointOtherDepth", {3, 4, 0}, {3, 4, -3}, {0, 0}},
        {"OnTheTarget", {3, 4, 0}, {3, 4, 0}, {0, 0}},
        {"WithinTheTolerance", {0, 0, 0}, {0.000005f, 0, 0}, {0, 0}},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveToTransform& mover = MakeMover(c.from, 1);
        mover.SetMoveToPosition(c.to);
        EXPECT_NEAR(mover.TargetDirection().x, c.direction.x, 1e-6f);
        EXPECT_NEAR(mover.TargetDirection().y, c.direction.y, 1e-6f);

        // Aiming at an object standing on the same point must give the same direction as aiming at
        // the point.
        engine::GameObject& target = engine.ActiveScene().Create("Target");
        target.GetTransform().SetPosition(c.to);
        mover.SetMoveToTarget(target, false);
        EXPECT_NEAR(mover.TargetDirection().x, c.direction.x, 1e-6f);
        EXPECT_NEAR(mover.TargetDirection().y, c.direction.y, 1e-6f);
    }
}

// 0.707 * 2 * 0.5 gives 0.707 in x. The target lies at depth -2, yet the mover stays at -3, since
// depth counts in the length but not in the step.
TEST_F(MoveToTransformTest, AStepMovesBySpeedTimesTimeAndKeepsTheDepth) {
    MoveToTransform& mover = MakeMover({0, 0, -3}, 2);
    mover.SetMoveToPosition({1, 0, -2}); // direction (0.707, 0)
    mover.Move(0.5f);
    const engine::Vec3 at = mover.Owner().GetTransform().Position();
    EXPECT_NEAR(at.x, 0.70710677f, 1e-5f);
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_FLOAT_EQ(at.z, -3);
}

// A step is in world space whatever the parents do; under parents that change nothing (the field's) it gives
// the same numbers as the walk through them.
TEST_F(MoveToTransformTest, AStepUnderParentsMovesInWorldSpace) {
    struct Case {
        const char* name;
        engine::Vec3 position, euler, scale;
    };
    const Case cases[] = {
        {"AtTheOrigin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {"Moved", {1.5f, -2, 0}, {0, 0, 0}, {1, 1, 1}},
        {"Turned", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}},     {"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1}},
        {"DeeperOnly", {0, 0, 3}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene& scene = engine.ActiveScene();
        engine::GameObject& root = scene.Create("Root");
        engine::GameObject& parent = scene.Create("Parent", &root);
        parent.GetTransform().SetLocalPosition(c.position);
        parent.GetTransform().SetLocalEuler(c.euler);
        parent.GetTransform().SetLocalScale(c.scale);
        engine::GameObject& o = scene.Create("Bullet", &parent);
        // Set in world space after the parent's transform, so each case starts at the same place
        // whatever its parent does.
        o.GetTransform().SetPosition({0.3f, -101.2f, 0});
        // Read back rather than assumed, because the way through a turned or scaled parent can
        // round the numbers.
        const engine::Vec3 start = o.GetTransform().Position();
        MoveToTransform& mover = o.AddComponent<MoveToTransform>();
        mover.Init(2);
        mover.SetMoveDirectionUp();
        mover.Move(0.25f);
        const engine::Vec3 at = o.GetTransform().Position();
        EXPECT_NEAR(at.x, start.x, 1e-5f);
        // The tolerance is wider than for x: near -101 neighbouring floats lie about 0.000008
        // apart.
        EXPECT_NEAR(at.y, start.y + 0.5f, 1e-4f);
        EXPECT_NEAR(at.z, start.z, 1e-5f);
        // With parents that change nothing, the result must match to the last bit, in world and
        // local position alike, so the expected value is summed with the same float operations as
        // a step: 1 * 2 * 0.25 = 0.5.
        if (std::string(c.name) == "AtTheOrigin") {
            engine::Vec3 expected = start;
            expected.y += 1.0f * 2 * 0.25f;
            EXPECT_EQ(at.y, expected.y);
            EXPECT_EQ(o.GetTransform().LocalPosition().y, expected.y);
        }
    }
}

// What a step knows of its parents from the last one must not outlive a change of them: after a step under
// parents that change nothing, each change below comes before the next step, which still moves in world
// space.
TEST_F(MoveToTransformTest, AStepFollowsParentsThatChangeBetweenSteps) {
    // Carries the objects of a case to its change function, which is a plain function pointer and
    // so can capture nothing.
    struct Parents {
        engine::GameObject *root, *parent, *other, *o;
    };
    struct Case {
        const char* name;
        void (*change)(Parents&);
    };
    const Case cases[] = {
        {"OwnParentChanged", [](Parents& p) { p.o->SetParent(p.other); }},
        {"ParentTurned",
         [](Parents& p) {
             p.parent->GetTransform().SetLocalEuler({0, 0, 90});
         }},
        {"ParentScaled",
         [](Parents& p) {
             p.parent->GetTransform().SetLocalScale({2, 0.5f, 1});
         }},
        {"ParentMovedUnderATurnedOne", [](Parents& p) { p.parent->SetParent(p.other); }},
        {"MadeARoot", [](Parents& p) { p.o->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene& scene = engine.ActiveScene();
        Parents p{};
        p.root = &scene.Create("Root");
        p.parent = &scene.Create("Parent", p.root);
        p.other = &scene.Create("Other");
        p.other->GetTransform().SetLocalPosition({1, 2, 0});
        // Turned by 90 degrees, this parent maps local up onto the world's x axis, so a step
        // wrongly taken in local space would show in x instead of y.
        p.other->GetTransform().SetLocalEuler({0, 0, 90});
        p.o = &scene.Create("Bullet", p.parent);
        MoveToTransform& mover = p.o->AddComponent<MoveToTransform>();
        mover.Init(2);
        mover.SetMoveDirectionUp();
        // The step before the change gives the mover something to remember about its parents;
        // without it the case would not test stale knowledge.
        mover.Move(0.25f);
        c.change(p);
        // Taken after the change, since turning or scaling a parent can itself move the bullet.
        // What is measured is the second step alone: 2 * 0.25 = 0.5 upwards.
        const engine::Vec3 start = p.o->GetTransform().Position();
        mover.Move(0.25f);
        const engine::Vec3 at = p.o->GetTransform().Position();
        EXPECT_NEAR(at.x, start.x, 1e-5f);
        EXPECT_NEAR(at.y, start.y + 0.5f, 1e-5f);
    }
}

TEST_F(MoveToTransformTest, FixedDirections) {
    // Holds a pointer to the member function that sets the direction, so one loop can run all
    // four.
    struct Case {
        const char* name;
        void (MoveToTransform::*set)();
        engine::Vec2 direction;
    };
    const Case cases[] = {
        {"Up", &MoveToTransform::SetMoveDirectionUp, {0, 1}},
        {"Down", &MoveToTransform::SetMoveDirectionDown, {0, -1}},
        {"Left", &MoveToTransform::SetMoveDirectionLeft, {-1, 0}},
        {"Right", &MoveToTransform::SetMoveDirectionRight, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveToTransform& mover = MakeMover({0, 0, 0}, 0.5f);
        (mover.*c.set)();
        // Speed 0.5 for 2 seconds covers a distance of 1, so the position reached equals the
        // direction.
        mover.Move(2);
        const engine::Vec3 at = mover.Owner().GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, c.direction.x);
        EXPECT_FLOAT_EQ(at.y, c.direction.y);
    }
    // True means left and false right; the second call must replace the first direction.
    MoveToTransform& wild = MakeMover({0, 0, 0}, 1);
    wild.SetMoveWildDirection(true);
    EXPECT_FLOAT_EQ(wild.TargetDirection().x, -1);
    wild.SetMoveWildDirection(false);
    EXPECT_FLOAT_EQ(wild.TargetDirection().x, 1);
}

} // namespace
