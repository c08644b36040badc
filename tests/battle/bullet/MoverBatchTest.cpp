#include "battle/bullet/MoverBatch.h"

#include "battle/bullet/MoveToTransform.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs an action in its Playing update (after the batch's pass).
class Spawner final : public IGameModeComponent {
public:
    std::function<void()> onPlaying;
    void PlayingUpdate() override {
        if (onPlaying)
            onPlaying();
    }
};

class MoverBatchTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    GameModeHandler& loop = scene.Create("GameModeHandler").AddComponent<GameModeHandler>();
    MoverBatch& batch = loop.Batch<MoverBatch>();
    Spawner& spawner = scene.Create("Spawner").AddComponent<Spawner>();

    void SetUp() override { loop.Reg(spawner); }

    // Moves up at 6 per second from (x, 0, 0).
    MoveToTransform& MakeMover(float x) {
        engine::GameObject& o = scene.Create("Bullet");
        o.GetTransform().SetPosition({x, 0, 0});
        MoveToTransform& mover = o.AddComponent<MoveToTransform>();
        mover.Init(6);
        mover.SetMoveDirectionUp();
        return mover;
    }
    static float Y(const MoveToTransform& mover) { return mover.Owner().GetTransform().Position().y; }
    // y after `steps` steps of one headless frame each, summed as the steps do.
    static float After(int steps) {
        float y = 0;
        for (int i = 0; i < steps; ++i)
            y += 1 * 6.0f * (1.0f / 60.0f);
        return y;
    }
};

TEST_F(MoverBatchTest, EachMoverStepsOncePerPlayingFrameAndOneAddedTwiceStepsTwice) {
    MoveToTransform& a = MakeMover(0);
    MoveToTransform& b = MakeMover(1);
    batch.Add(a);
    batch.Add(b);
    batch.Add(b);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(Y(a), After(3));
    EXPECT_FLOAT_EQ(Y(b), After(6));
    for (GameModes mode : {GameModes::Prepare, GameModes::Finish}) {
        loop.GameMode = mode;
        engine.RunFrames(2);
    }
    EXPECT_FLOAT_EQ(Y(a), After(3));
    EXPECT_EQ(a.Owner().GetTransform().Position().x, 0);
}

// The units' updates come after the pass: a bullet one of them fires is first moved next frame, as when it
// joined the walk itself. A destroyed bullet is dropped and the others go on in order.
TEST_F(MoverBatchTest, AMoverAddedDuringAWalkWaitsAFrameAndADestroyedOneIsDropped) {
    std::vector<MoveToTransform*> movers;
    for (int i = 0; i < 20; ++i) { // more than the pass fetches ahead
        movers.push_back(&MakeMover(static_cast<float>(i)));
        batch.Add(*movers.back());
    }
    MoveToTransform* late = nullptr;
    spawner.onPlaying = [&] {
        late = &MakeMover(-1);
        batch.Add(*late);
        for (int i : {0, 7, 19})
            movers[static_cast<std::size_t>(i)]->Owner().Destroy();
        spawner.onPlaying = nullptr;
    };
    engine.Tick();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(Y(*late), 0);
    EXPECT_EQ(batch.Size(), 21u);
    engine.Tick();
    EXPECT_EQ(batch.Size(), 18u);
    EXPECT_FLOAT_EQ(Y(*late), After(1));
    for (int i : {1, 6, 8, 18})
        EXPECT_FLOAT_EQ(Y(*movers[static_cast<std::size_t>(i)]), After(2)) << i;
}

// The pass looks at a mover's life only once its object's life changes have been counted: each change must
// reach the entry, the live ones stepping on (as before: an inactive bullet still moves) and a destroyed
// one dropped before its step.
TEST_F(MoverBatchTest, EveryLifeChangeOfTheObjectIsSeenBeforeItsStep) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> change;
        bool stepped;
    };
    const Case cases[] = {
        {"Deactivated", [](engine::GameObject& o) { o.SetActive(false); }, true},
        {"DeactivatedAndBack",
         [](engine::GameObject& o) {
             o.SetActive(false);
             o.SetActive(true);
         },
         true},
        {"ParentDeactivated", [](engine::GameObject& o) { o.Parent()->SetActive(false); }, true},
        {"Destroyed", [](engine::GameObject& o) { o.Destroy(); }, false},
        {"ParentDestroyed", [](engine::GameObject& o) { o.Parent()->Destroy(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& parent = scene.Create("Parent");
        const engine::Handle<engine::GameObject> parentLife(parent);
        MoveToTransform& mover = MakeMover(0);
        mover.Owner().SetParent(&parent, false);
        MoveToTransform& other = MakeMover(1);
        batch.Add(mover);
        batch.Add(other);
        engine.Tick();
        const std::size_t joined = batch.Size();
        engine::GameObject& object = mover.Owner();
        c.change(object);
        const float before = object.GetTransform().LocalPosition().y;
        spawner.onPlaying = [&] {
            if (c.stepped) {
                EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().y, before + After(1));
            }
            spawner.onPlaying = nullptr;
        };
        engine.Tick();
        EXPECT_EQ(batch.Size(), c.stepped ? joined : joined - 1);
        EXPECT_FLOAT_EQ(Y(other), After(2));
        if (c.stepped)
            object.Destroy();
        other.Owner().Destroy();
        if (engine::GameObject* alive = parentLife.Get())
            alive->Destroy();
        engine.Tick();
    }
}

// A mover destroyed after the pass is freed at the frame's end; a new object made before the next pass may
// take its place in memory and its mirror slot. The old entry must be dropped, never step the newcomer.
TEST_F(MoverBatchTest, AFreedMoversPlaceTakenByANewObjectIsNotStepped) {
    MoveToTransform& kept = MakeMover(1);
    batch.Add(kept);
    for (int round = 0; round < 3; ++round) {
        MoveToTransform& gone = MakeMover(0);
        batch.Add(gone);
        engine.Tick();
        const std::uint32_t slot = gone.Owner().GetTransform().KeepMirror();
        spawner.onPlaying = [&] {
            gone.Owner().Destroy();
            spawner.onPlaying = nullptr;
        };
        engine.Tick();
        engine::GameObject& newcomer = scene.Create("Newcomer");
        EXPECT_EQ(newcomer.GetTransform().KeepMirror(), slot); // the freed slot passes on
        engine.Tick();
        EXPECT_EQ(newcomer.GetTransform().Position().y, 0);
        EXPECT_EQ(batch.Size(), 1u);
        newcomer.Destroy();
    }
    EXPECT_FLOAT_EQ(Y(kept), After(9));
}

// The batch steps from its own copy of a mover's motion: every later change of speed or direction (and of
// parent) must reach it, and a copy of a joined mover is in no batch.
TEST_F(MoverBatchTest, ChangesAfterJoiningReachTheSteps) {
    struct Case {
        const char* name;
        std::function<void(MoveToTransform&)> change;
        engine::Vec3 after; // position after one step from (0, 0, 0), one step of 1/60 s
    };
    constexpr float kStep = 6.0f / 60.0f;
    const Case cases[] = {
        {"Speed", [](MoveToTransform& m) { m.SetMoveSpeed(12); }, {0, 2 * kStep, 0}},
        {"Down", [](MoveToTransform& m) { m.SetMoveDirectionDown(); }, {0, -kStep, 0}},
        {"Left", [](MoveToTransform& m) { m.SetMoveDirectionLeft(); }, {-kStep, 0, 0}},
        {"Right", [](MoveToTransform& m) { m.SetMoveDirectionRight(); }, {kStep, 0, 0}},
        {"Wild", [](MoveToTransform& m) { m.SetMoveWildDirection(true); }, {-kStep, 0, 0}},
        {"Aimed",
         [](MoveToTransform& m) {
             m.SetMoveToPosition({3, 4, 0});
         },
         {0.6f * kStep, 0.8f * kStep, 0}},
        {"Init", [](MoveToTransform& m) { m.Init(0); }, {0, 0, 0}},
        {"UnderAMovedParent",
         [this](MoveToTransform& m) {
             engine::GameObject& parent = scene.Create("Parent");
             parent.GetTransform().SetPosition({10, 0, 0});
             m.Owner().SetParent(&parent, true);
         },
         {0, kStep, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveToTransform& mover = MakeMover(0);
        batch.Add(mover);
        engine.Tick();
        mover.Owner().GetTransform().SetPosition({0, 0, 0});
        c.change(mover);
        engine.Tick();
        const engine::Vec3 at = mover.Owner().GetTransform().Position();
        EXPECT_NEAR(at.x, c.after.x, 1e-5f);
        EXPECT_NEAR(at.y, c.after.y, 1e-5f);
        mover.Owner().Destroy();
    }
    MoveToTransform& joined = MakeMover(0);
    batch.Add(joined);
    engine::GameObject& copy = scene.Instantiate(joined.Owner(), nullptr);
    copy.GetComponent<MoveToTransform>()->SetMoveDirectionDown(); // not the original's entry
    engine.Tick();
    EXPECT_FLOAT_EQ(Y(joined), After(1));
    EXPECT_EQ(copy.GetTransform().Position().y, 0);
}

// Many drops close the gaps; the kept movers' changes still reach their own entries, and a mover added again
// after that steps twice.
TEST_F(MoverBatchTest, AfterManyDropsTheKeptMoversStillTakeTheirChanges) {
    std::vector<MoveToTransform*> movers;
    for (int i = 0; i < 200; ++i) {
        movers.push_back(&MakeMover(static_cast<float>(i)));
        batch.Add(*movers.back());
    }
    for (std::size_t i = 0; i < movers.size(); ++i)
        if (i % 4 != 3)
            movers[i]->Owner().Destroy();
    engine.Tick();
    EXPECT_EQ(batch.Size(), 50u);
    for (std::size_t i = 3; i < movers.size(); i += 4) {
        movers[i]->Owner().GetTransform().SetPosition({0, 0, 0});
        movers[i]->SetMoveDirectionRight();
    }
    batch.Add(*movers[199]);
    engine.Tick();
    for (std::size_t i = 3; i < movers.size(); i += 4) {
        const engine::Vec3 at = movers[i]->Owner().GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, i == 199 ? 2 * (6.0f / 60.0f) : 6.0f / 60.0f) << i;
        EXPECT_EQ(at.y, 0) << i;
    }
}

} // namespace
