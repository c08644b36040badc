// What later work runs under: hooks, listeners, spawned tasks, scopes inside coroutines, posts, routines.
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A monster whose attack is a member task started in Start, waiting for a signal from outside.
class Monster : public Component {
public:
    Promise<>* signal = nullptr;
    std::vector<std::string>* journal = nullptr;
    Task<> attack;
    int hits = 0;

protected:
    void Start() override { attack = Attack(); }

private:
    Task<> Attack() {
        co_await signal->GetTask();
        ++hits; // touches the monster: it must still be there
        journal->push_back("attack of " + Owner().Name());
    }
};

TEST(LifetimeRules, AMemberTaskStartedInAHookEndsWithItsComponent) {
    Engine engine;
    Promise<> signal;
    std::vector<std::string> journal;
    Monster& monster = engine.ActiveScene().Create("Monster").AddComponent<Monster>();
    monster.signal = &signal;
    monster.journal = &journal;
    engine.Tick(); // Start
    ASSERT_TRUE(monster.attack.Valid());
    Task<> attack = monster.attack;
    monster.Owner().Destroy();
    engine.Tick(); // freed
    signal.SetValue();
    engine.RunFrames(2);
    EXPECT_TRUE(attack.Cancelled());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
}

Task<> WaitsFor(Promise<> signal, std::string name, std::vector<std::string>* journal) {
    co_await signal.GetTask();
    journal->push_back(name);
}

// A save that starts a nested step in its first, eager part and awaits it.
Task<> Save(Promise<> signal, std::vector<std::string>* journal, Task<>* nested) {
    *nested = WaitsFor(signal, "nested step", journal);
    co_await *nested;
    journal->push_back("save");
}

TEST(LifetimeRules, ASpawnedTaskAndTheTasksItStartsEndWithItsLife) {
    Engine engine;
    Promise<> signal;
    std::vector<std::string> journal;
    Task<> nested;
    GameObject& owner = engine.ActiveScene().Create("GameSaves");
    Spawn(owner.Life(), "the save", [&] { return Save(signal, &journal, &nested); });
    ASSERT_TRUE(nested.Valid());
    owner.Destroy();
    engine.Tick();
    EXPECT_TRUE(nested.Cancelled()); // Detach alone left it under the scene's life
    signal.SetValue();
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
}

Task<> Refused() {
    throw std::runtime_error("refused");
    co_return;
}

TEST(LifetimeRules, ASpawnedFailureIsLoggedOnceWithItsName) {
    Engine engine;
    auto logs = LogCapture::Start();
    Spawn(Lifetime(), "PullSave", [] { return Refused(); });
    EXPECT_EQ(logs->Count(LogLevel::Error, "unhandled error of the asynchronous step: PullSave: refused"), 1);
}

// A bullet's coroutine scoped to the bullet's life, waiting; meanwhile a save starts.
Task<> ScopedFlight(Lifetime bullet, Promise<> landed, Lifetime* seenInside,
                    std::vector<std::string>* journal) {
    LifetimeScope scope(bullet);
    co_await landed.GetTask();
    *seenInside = CoroutineScheduler::AmbientLife(); // the scope applies again once it runs
    journal->push_back("landed");
}

TEST(LifetimeRules, AScopeInsideAWaitingCoroutineBindsNothingThatRunsMeanwhile) {
    Engine engine;
    GameObject& bullet = engine.ActiveScene().Create("HeroBullet");
    GameObject& saves = engine.ActiveScene().Create("GameSaves");
    Promise<> landed, uploaded;
    Lifetime seenInside = Lifetime::Ended();
    std::vector<std::string> journal;
    Task<> flight = ScopedFlight(bullet.Life(), landed, &seenInside, &journal);
    Task<> save = WaitsFor(uploaded, "saved", &journal); // not the bullet's life
    {
        LifetimeScope scope(saves.Life());
        landed.SetValue();
        engine.Tick(); // the flight resumes and ends while this scope is open
        Task<> underSaves = WaitsFor(Promise<>(), "under the saves", &journal);
        bullet.BumpPoolGeneration();                            // the bullet goes back to its pool
        EXPECT_TRUE(CoroutineScheduler::AmbientLife().Alive()); // still this scope's: the saves' life
        engine.Tick();
        EXPECT_FALSE(underSaves.IsDone());
        saves.Destroy();
        engine.Tick();
        EXPECT_TRUE(underSaves.Cancelled());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"landed"}));
    EXPECT_FALSE(seenInside.Alive()); // it was the bullet's life, now over
    uploaded.SetValue();
    engine.RunFrames(2);
    EXPECT_TRUE(save.Succeeded()); // the save was never cancelled with the bullet
    EXPECT_EQ(journal.back(), "saved");
}

TEST(LifetimeRules, ButtonListenersRunUnderTheirLifeAndAreDroppedWhenItEnds) {
    Engine engine;
    Button& button = engine.ActiveScene().Create("btn_Start").AddComponent<Button>();
    auto page = std::make_unique<LifetimeSource>();
    std::vector<std::string> journal;
    std::vector<Task<>> started;
    button.AddListener(page->Token(), [&] { started.push_back(WaitsFor(Promise<>(), "page", &journal)); });
    button.AddListener([&] { started.push_back(WaitsFor(Promise<>(), "button", &journal)); });
    button.Click();
    ASSERT_EQ(started.size(), 2u);
    page.reset(); // the page goes before the button
    engine.Tick();
    EXPECT_TRUE(started[0].Cancelled());
    EXPECT_FALSE(started[1].IsDone());
    button.Click();
    EXPECT_EQ(started.size(), 3u); // only the button's own listener ran
    EXPECT_EQ(button.ListenerCount(), 1);
    button.Owner().Destroy();
    engine.Tick();
    EXPECT_TRUE(started[1].Cancelled());
    EXPECT_TRUE(started[2].Cancelled());
}

TEST(LifetimeRules, PostsTakeTheAmbientLife) {
    Engine engine;
    GameObject& owner = engine.ActiveScene().Create("Owner");
    std::vector<std::string> ran;
    {
        LifetimeScope scope(owner.Life());
        engine.GetDispatcher().Post([&] { ran.push_back("owner's"); });
        engine.GetDispatcher().Post([&] { ran.push_back("process-wide"); }, Lifetime());
    }
    engine.GetDispatcher().Post([&] { ran.push_back("scene's"); });
    owner.Destroy();
    engine.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"process-wide", "scene's"}));
}

class Host : public Component {};

Routine Blink(std::shared_ptr<int> ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST(LifetimeRules, ARoutineWithAnExtraLifeEndsWithEither) {
    Engine engine;
    Host& view = engine.ActiveScene().Create("Item").AddComponent<Host>();
    auto ticks = std::make_shared<int>(0);
    auto wrapper = std::make_unique<LifetimeSource>();
    RoutineHandle blink = StartRoutine(view, Blink(ticks), wrapper->Token());
    engine.RunFrames(2);
    EXPECT_EQ(*ticks, 3);
    EXPECT_TRUE(blink.Running());
    wrapper.reset(); // the wrapper is deleted, the view stays
    EXPECT_FALSE(blink.Running());
    engine.RunFrames(2);
    EXPECT_EQ(*ticks, 3);
    EXPECT_EQ(engine.GetRoutines().Count(), 0);

    RoutineHandle other = StartRoutine(view, Blink(ticks), LifetimeSource().Token());
    EXPECT_FALSE(other.Running()); // an extra life already over ends it after its first step
}

} // namespace
} // namespace engine
