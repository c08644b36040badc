/*
 * Checks that freeing the game's services ends waiting tasks while the scene's objects still
 * exist. A coroutine suspended on a promise that is not fulfilled holds a guard on a component;
 * the guard's destructor records whether the component was still there, and the scene must be
 * empty afterwards.
 */
#include "app/GameServices.h"
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/routine/Task.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::testing_support::GameRun;
using engine::testing_support::TempFolder;

// A component whose busy count a waiting task's local holds; the local's destructor touches it.
class Gate : public engine::Component {
public:
    int busy = 0;
};

struct BusyGuard {
    Gate& gate;
    engine::Handle<Gate> seen;
    bool* existedAtEnd;
    BusyGuard(Gate& g, bool* existed) : gate(g), seen(g), existedAtEnd(existed) { ++gate.busy; }
    // The handle is asked before the reference is used, because a plain reference cannot tell that
    // its component is gone.
    ~BusyGuard() {
        *existedAtEnd = seen.Alive();
        --gate.busy;
    }
};

engine::Task<> HoldsTheGate(Gate* gate, engine::Promise<> never, bool* existedAtEnd) {
    // Lives in the coroutine's frame, so with the promise unfulfilled it ends only when the frame
    // is destroyed.
    BusyGuard guard(*gate, existedAtEnd);
    co_await never.GetTask();
}

TEST(GameServicesTeardown, TheServicesEndTheScenesFramesBeforeTheyFreeItsObjects) {
    TempFolder data;
    GameRun run(data.Path(), 5);
    run.StartUntilUsable();
    Gate& gate = run.engine.ActiveScene().Create("Field").AddComponent<Gate>();
    engine::Promise<> never;
    bool existedAtEnd = false;
    engine::Task<> task = HoldsTheGate(&gate, never, &existedAtEnd);
    run.services.reset(); // the game's shutdown: the services go before the engine
    EXPECT_TRUE(existedAtEnd);
    EXPECT_TRUE(task.Cancelled());
    EXPECT_EQ(run.engine.ActiveScene().ObjectCount(), 0);
}

} // namespace
