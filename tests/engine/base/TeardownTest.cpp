#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Engine.h"
#include "engine/base/FrameSystem.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Task.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A module first used from inside a callback (the first of its kind, like the first sound).
template <int N> struct LateModule : IFrameSystem {
    void Run(Engine&) override {}
};

template <int... N> void AddLateModules(Engine& engine, std::integer_sequence<int, N...>) {
    (engine.AddSystem<LateModule<N>>(FramePhase::Present), ...);
}

// The destroy flush while a before-free hook's callback adds the first system of a kind. The exit also
// starts a few more modules, so the system list surely grows past what it had room for.
TEST(Teardown, AMonsterDyingIntoTheWallsExitCallbackThatPlaysTheFirstSound) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    auto journal = test::NewContactJournal();
    GameObject& wall = scene.Create("GreatWall");
    wall.AddComponent<BoxCollider>(Vec2{4, 1});
    AudioSource& hitSound = wall.AddComponent<AudioSource>("hit");
    auto& wallLog = wall.AddComponent<test::ContactLog>(journal);
    GameObject& monster = scene.Create("Monster");
    monster.AddComponent<CircleCollider>(0.5f);
    monster.AddComponent<test::ContactLog>(journal);
    wallLog.onExit = [&](test::ContactLog&, Collider&) {
        hitSound.Play();
        AddLateModules(engine, std::make_integer_sequence<int, 16>());
    };
    engine.Tick();
    engine.AddSystem<LateModule<-1>>(FramePhase::Animations); // a module after the trigger pass's
    ASSERT_EQ(engine.FindSystem<AudioSystem>(), nullptr);

    monster.Destroy();       // dies after this frame's trigger pass (in an Update)
    engine.FlushDestroyed(); // the flush delivers the wall's exit; the sound adds the audio system under the
                             // walk

    EXPECT_EQ(journal->back(), "GreatWall exit Monster");
    ASSERT_NE(engine.FindSystem<AudioSystem>(), nullptr);
    EXPECT_TRUE(hitSound.IsPlaying());
}

// A component whose busy count a task's local guard holds while the task waits.
class Gate : public Component {
public:
    int busy = 0;
};

struct BusyGuard {
    Gate& gate;
    Handle<Gate> seen;
    bool* existedAtEnd;
    explicit BusyGuard(Gate& g, bool* existed) : gate(g), seen(g), existedAtEnd(existed) { ++gate.busy; }
    ~BusyGuard() {
        *existedAtEnd = seen.Alive();
        --gate.busy; // touches the object: it must still be there
    }
};

Task<> HoldsTheGate(Gate* gate, Promise<> never, bool* existedAtEnd) {
    BusyGuard guard(*gate, existedAtEnd);
    co_await never.GetTask();
}

TEST(Teardown, ASceneLoadEndsASuspendedTaskWhileTheObjectsItsLocalsTouchStillExist) {
    Engine engine;
    engine.GetScenes().Register("Login", [](Scene&) {});
    Gate& gate = engine.ActiveScene().Create("Field").AddComponent<Gate>();
    Promise<> never;
    bool existedAtEnd = false;
    Task<> task = HoldsTheGate(&gate, never, &existedAtEnd); // under the scene's life
    ASSERT_EQ(gate.busy, 1);
    engine.GetScenes().LoadScene("Login");
    engine.Tick();
    EXPECT_TRUE(existedAtEnd);
    EXPECT_TRUE(task.Cancelled());
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
}

TEST(Teardown, TearDownEndsTheFramesBeforeItFreesTheObjects) {
    Engine engine;
    Gate& gate = engine.ActiveScene().Create("Field").AddComponent<Gate>();
    Promise<> never;
    bool existedAtEnd = false;
    Task<> task = HoldsTheGate(&gate, never, &existedAtEnd);
    engine.TearDown();
    EXPECT_TRUE(existedAtEnd);
    EXPECT_TRUE(task.Cancelled());
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0);
}

} // namespace
} // namespace engine
