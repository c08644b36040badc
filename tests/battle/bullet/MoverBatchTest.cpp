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

} // namespace
