/*
 * Drives a real Engine tick by tick and checks what ran and in what order, mostly through a shared
 * journal of strings. Systems, probe components, posted items and scene builders append to it as
 * they run, and a test clears it just before the frames it measures, so setup hooks such as Awake
 * stay out of the expected list. The tests cover frame phases, the Start and Update walks, time
 * scaling, the dispatcher, fixed steps and scene loading. An Engine claims its thread, so a test
 * holds one at a time as a local.
 */
#include "engine/base/Engine.h"
#include "engine/base/Event.h"
#include "engine/base/FixedStep.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

#include "engine/base/Probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace engine {
namespace {

using test::NewJournal;
using test::Probe;
using Journal = std::shared_ptr<std::vector<std::string>>;

// Writes its name when its phase runs and a line per dying object before the flush frees them, so
// phase order and free notices land in the same journal.
class PhaseRecorder : public IFrameSystem {
public:
    PhaseRecorder(Journal journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    void Run(Engine&) override { _journal->push_back(_name); }
    // Called while the dying objects are still readable, so name and transform can be used here.
    // The cast to int makes the position print as 7, where std::to_string of a float would give
    // 7.000000.
    void BeforeFree(const std::vector<GameObject*>& dying) override {
        for (GameObject* o : dying)
            _journal->push_back(_name + " sees dying " + o->Name() + " at " +
                                std::to_string(static_cast<int>(o->GetTransform().Position().x)));
    }

private:
    Journal _journal;
    std::string _name;
};

// The journal comes in by value because a coroutine keeps copies of its parameters across a
// suspension; a reference could dangle by the time it resumes.
Routine Installer(Journal journal, Probe* walker) {
    co_await NextFrame{};
    journal->push_back("routine installs the trigger");
    // Routines resume after the Update walk, so a hook set here first fires in the following
    // frame's walk. The lambda needs its own copy of the journal, since the routine ends right
    // after this.
    walker->onUpdate = [journal](Probe&) { journal->push_back("walk fires the trigger"); };
}

TEST(FrameLoop, OrderOfTwoFramesIncludingARoutineInstallingWorkForTheNextWalk) {
    Engine engine;
    Journal j = NewJournal();
    // The adding order differs from the phase order so the two can be told apart. Run follows the
    // phase (input, triggers, animations, frame end, present), while BeforeFree follows the order
    // of adding and starts with present.
    engine.AddSystem<PhaseRecorder>(FramePhase::Present, j, "present");
    engine.AddSystem<PhaseRecorder>(FramePhase::Animations, j, "animations");
    engine.AddSystem<PhaseRecorder>(FramePhase::FrameEnd, j, "frame end");
    engine.AddSystem<PhaseRecorder>(FramePhase::Triggers, j, "triggers");
    engine.AddSystem<PhaseRecorder>(FramePhase::Input, j, "input");
    Scene& scene = engine.ActiveScene();
    GameObject& late = scene.Create("Late");
    // The second argument is the update order: Early at -1 goes first and Late at 5 goes last.
    // Start does not use it and goes by creation, which is why Late.Start leads the Start lines.
    late.AddComponent<Probe>(j, 5);
    GameObject& early = scene.Create("Early");
    auto& walker = early.AddComponent<Probe>(j, -1);
    GameObject& doomed = scene.Create("Doomed");
    doomed.GetTransform().SetLocalPosition({7, 0, 0});
    // Destroy during the walk marks the object. The flush frees it after the frame-end systems
    // have run, so the dying lines can still read its x of 7.
    doomed.AddComponent<Probe>(j).onUpdate = [](Probe& self) { self.Owner().Destroy(); };
    StartRoutine(walker, Installer(j, &walker));
    engine.GetDispatcher().Post([j] { j->push_back("dispatcher item"); });
    engine.GetScenes().Register("Next", [j](Scene& s) {
        j->push_back("scene built");
        s.Create("Fresh").AddComponent<Probe>(j);
    });
    j->clear();

    engine.Tick();
    // This records a request. The builder runs inside the next Tick, after the old scene's objects
    // are flushed and before Present, so Fresh gets Awake and OnEnable in frame 2 but no Start
    // yet.
    engine.GetScenes().LoadScene("Next");
    engine.Tick();
    const std::vector<std::string> expected = {
        // frame 1
        "dispatcher item", "input", "triggers", "Late.Start", "Early.Start", "Doomed.Start", "Early.Update",
        "Doomed.Update", "Late.Update", "routine installs the trigger", "animations", "frame end",
        "present sees dying Doomed at 7", "animations sees dying Doomed at 7",
        "frame end sees dying Doomed at 7", "triggers sees dying Doomed at 7", "input sees dying Doomed at 7",
        "Doomed.OnDisable", "Doomed.OnDestroy", "present",
        // frame 2: the walk fires what the routine installed; the load applies after the flush
        "input", "triggers", "Early.Update", "walk fires the trigger", "Late.Update", "animations",
        "frame end", "present sees dying Late at 0", "present sees dying Early at 0",
        "animations sees dying Late at 0", "animations sees dying Early at 0",
        "frame end sees dying Late at 0", "frame end sees dying Early at 0", "triggers sees dying Late at 0",
        "triggers sees dying Early at 0", "input sees dying Late at 0", "input sees dying Early at 0",
        "Late.OnDisable", "Late.OnDestroy", "Early.OnDisable", "Early.OnDestroy", "scene built",
        "Fresh.Awake", "Fresh.OnEnable", "present"};
    EXPECT_EQ(*j, expected);
    EXPECT_EQ(engine.ActiveScene().Name(), "Next");
}

// Work left for the frame-end systems still happens in this frame: the flag holds from the frame's start
// until they run, and is down between frames and for them.
TEST(FrameLoop, TheFrameEndIsAheadFromTheFrameStartUntilItsSystemsRun) {
    Engine engine;
    Journal j = NewJournal();
    class Watch final : public IFrameSystem {
    public:
        Watch(Journal journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
        void Run(Engine& e) override {
            _journal->push_back(_name + (e.FrameEndAhead() ? " ahead" : " past"));
        }

    private:
        Journal _journal;
        std::string _name;
    };
    engine.AddSystem<Watch>(FramePhase::Input, j, "input");
    engine.AddSystem<Watch>(FramePhase::Animations, j, "animations");
    engine.AddSystem<Watch>(FramePhase::FrameEnd, j, "frame end");
    engine.AddSystem<Watch>(FramePhase::Present, j, "present");
    // Posted items run at the head of the frame, before Input, and already see the flag up.
    engine.GetDispatcher().Post([&] { j->push_back(engine.FrameEndAhead() ? "post ahead" : "post past"); });
    EXPECT_FALSE(engine.FrameEndAhead());
    engine.Tick();
    EXPECT_FALSE(engine.FrameEndAhead());
    EXPECT_EQ(*j, (std::vector<std::string>{"post ahead", "input ahead", "animations ahead", "frame end past",
                                            "present past"}));
}

// Throws from its phase, so a test can check that the engine logs the class name with the message
// and carries on with the frame.
class FailingSystem : public IFrameSystem {
public:
    void Run(Engine&) override { throw std::runtime_error("input broke"); }
};

// The update list is kept between frames: components started in later frames take their place by
// (UpdateOrder, creation) among the earlier ones; one activated during the walk waits for the next frame;
// one without an Update of its own drops out and the others keep their turns.
TEST(FrameLoop, TheUpdateListKeepsItsOrderAcrossFramesAndAnActivationDuringTheWalkWaitsAFrame) {
    Engine engine;
    Journal journal = NewJournal();
    Scene& scene = engine.ActiveScene();
    auto probe = [&](const char* name, int order) -> Probe& {
        return scene.Create(name).AddComponent<Probe>(journal, order);
    };
    probe("late", 5);
    Probe& early = probe("early", -5);
    // Sleeper and middle share order 0, so creation decides between them: sleeper updates first
    // once it is awake again, although middle joined the list while sleeper was inactive.
    GameObject& sleeper = probe("sleeper", 0).Owner();
    scene.Create("Idle").AddComponent<Component>(); // no Update of its own
    engine.Tick();
    sleeper.SetActive(false);
    probe("middle", 0);
    // Early has the lowest order, -5, so it wakes sleeper before the turn sleeper would have had.
    // OnEnable runs at once, but sleeper was inactive when the walk began and gets no Update in
    // this frame.
    early.onUpdate = [&](Probe&) { sleeper.SetActive(true); }; // before its turn
    journal->clear();
    engine.Tick();
    // Start hooks run in a pass of their own before the update walk, so middle.Start leads
    // although early updates before middle.
    EXPECT_EQ(*journal, (std::vector<std::string>{"middle.Start", "early.Update", "sleeper.OnEnable",
                                                  "middle.Update", "late.Update"}));
    early.onUpdate = nullptr;
    journal->clear();
    engine.Tick();
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"early.Update", "sleeper.Update", "middle.Update", "late.Update"}));
}

// A class without an Update of its own, and one derived from it that has one.
class Quiet : public Component {};
// Its base class drops out of the walk, so this shows that the decision is made for the concrete
// class and is not inherited.
class Busy final : public Quiet {
public:
    explicit Busy(Journal journal) : _journal(std::move(journal)) {}

protected:
    void Update() override { _journal->push_back(Owner().Name() + ".Update"); }

private:
    Journal _journal;
};

// Once a class is seen without an Update of its own, later objects of it no longer take turns in the walk;
// a derived class that has an Update still updates in its place, started in any later frame.
TEST(FrameLoop, ClassesWithoutAnUpdateStopJoiningTheWalkButTheirUpdatingSubclassesDoNot) {
    Engine engine;
    Journal journal = NewJournal();
    Scene& scene = engine.ActiveScene();
    scene.Create("q0").AddComponent<Quiet>();
    scene.Create("a").AddComponent<Probe>(journal, 0);
    engine.Tick(); // q0 runs the default Update once
    for (int frame = 0; frame < 2; ++frame) {
        scene.Create("q" + std::to_string(frame + 1)).AddComponent<Quiet>();
        GameObject& busy = scene.Create("busy" + std::to_string(frame));
        // A Quiet and a Busy sit on the same object: dropping the one must leave the other in the
        // walk.
        busy.AddComponent<Quiet>();
        busy.AddComponent<Busy>(journal);
    }
    // Created last but with order -1, so z goes ahead of a and the two busy ones, which follow by
    // creation.
    scene.Create("z").AddComponent<Probe>(journal, -1);
    journal->clear();
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"z.Start", "z.Update", "a.Update", "busy0.Update", "busy1.Update",
                                        "z.Update", "a.Update", "busy0.Update", "busy1.Update"}));
}

// Who updates in a walk during which an earlier component changes the state of a later one: the later one
// updates when it was active and enabled as the walk began and still is at its turn.
TEST(FrameLoop, ChangesBeforeAComponentsTurnTable) {
    // The two flags are the state set between frames, once both components have started; the
    // changes are applied later, during the walk.
    struct Case {
        const char* what;
        bool activeAtStart, enabledAtStart;
        std::vector<std::string> changes; // run by the earlier component's Update
        bool updates;
    };
    // Being active at the turn is not enough. Hide and show on a component that was active at the
    // start ends with it active, and it updates; a plain show on an inactive one also ends active,
    // but it missed the start of the walk and waits.
    const std::vector<Case> cases = {
        {"hidden", true, true, {"hide"}, false},
        {"hidden and shown again", true, true, {"hide", "show"}, true},
        {"disabled and enabled again", true, true, {"disable", "enable"}, true},
        {"shown", false, true, {"show"}, false},
        {"shown, hidden and shown", false, true, {"show", "hide", "show"}, false},
        {"enabled", true, false, {"enable"}, false},
        {"enabled and its object hidden and shown", true, false, {"enable", "hide", "show"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Journal journal = NewJournal();
        Scene& scene = engine.ActiveScene();
        // Order -1 against 0 makes sure that first has applied the changes before the turn of
        // later comes.
        Probe& first = scene.Create("first").AddComponent<Probe>(journal, -1);
        Probe& later = scene.Create("later").AddComponent<Probe>(journal, 0);
        engine.Tick(); // both started and updating
        later.Owner().SetActive(c.activeAtStart);
        later.SetEnabled(c.enabledAtStart);
        first.onUpdate = [&](Probe&) {
            for (const std::string& change : c.changes) {
                if (change == "hide" || change == "show")
                    later.Owner().SetActive(change == "show");
                else
                    later.SetEnabled(change == "enable");
            }
        };
        journal->clear();
        engine.Tick();
        // Counts one line instead of comparing the whole journal, because the changes also write
        // OnEnable and OnDisable lines that differ by row.
        EXPECT_EQ(std::count(journal->begin(), journal->end(), "later.Update"), c.updates ? 1 : 0);
        // Taken off so the next frame runs without changes: whatever the row did must not keep the
        // component out for good.
        first.onUpdate = nullptr;
        later.Owner().SetActive(true);
        later.SetEnabled(true);
        journal->clear();
        engine.Tick(); // active and enabled as the next walk begins
        EXPECT_EQ(std::count(journal->begin(), journal->end(), "later.Update"), 1);
    }
}

// A hook may run the destroy flush: an object freed during the Start or Update walk is never visited again
// in it (the sanitizers watch), and the walk goes on with the others.
TEST(FrameLoop, AFlushRunFromAHookFreesObjectsTheWalkHasNotReachedYet) {
    for (bool inStart : {false, true}) {
        SCOPED_TRACE(inStart ? "from Start" : "from Update");
        Engine engine;
        Journal journal = NewJournal();
        Scene& scene = engine.ActiveScene();
        Probe& first = scene.Create("first").AddComponent<Probe>(journal, 0);
        GameObject& victim = scene.Create("victim");
        victim.AddComponent<Probe>(journal, 0);
        scene.Create("last").AddComponent<Probe>(journal, 0);
        // In the Update case the objects are started beforehand, which leaves no Start hooks in
        // the measured frame. In the Start case the measured tick is their first.
        if (!inStart)
            engine.Tick();
        // Frees victim while the walk is still at first, with victim next in creation order. The
        // walk has to drop that entry, since the component behind it is gone when FlushDestroyed
        // returns.
        auto destroyAndFlush = [&](Probe&) {
            victim.Destroy();
            engine.FlushDestroyed();
        };
        (inStart ? first.onStart : first.onUpdate) = destroyAndFlush;
        journal->clear();
        engine.Tick();
        const std::vector<std::string> expected =
            inStart ? std::vector<std::string>{"first.Start", "victim.OnDisable", "victim.OnDestroy",
                                               "last.Start",  "first.Update",     "last.Update"}
                    : std::vector<std::string>{"first.Update", "victim.OnDisable", "victim.OnDestroy",
                                               "last.Update"};
        EXPECT_EQ(*journal, expected);
    }
}

TEST(FrameLoop, OneEnginePerThreadAndAFailingSystemDoesNotStopTheFrame) {
    // No engine exists on this thread yet, so there is none to return.
    EXPECT_THROW(Engine::Current(), std::logic_error);
    Engine engine;
    EXPECT_EQ(&Engine::Current(), &engine);
    EXPECT_THROW(Engine second, std::logic_error);
    engine.AddSystem<FailingSystem>(FramePhase::Input);
    Journal j = NewJournal();
    engine.ActiveScene().Create("Still").AddComponent<Probe>(j);
    auto capture = LogCapture::Start();
    engine.Tick();
    capture->Stop();
    EXPECT_EQ(capture->Count(LogLevel::Error, "FailingSystem: input broke"), 1);
    // Input comes before the walk, so an Update line at the end shows that the frame went on past
    // the throw.
    EXPECT_EQ(j->back(), "Still.Update");
    EXPECT_NE(engine.FindSystem<FailingSystem>(), nullptr);
}

TEST(FrameLoop, TimeScaleScalesDeltaAndNowButNotUnscaledTime) {
    Engine engine;
    engine.Tick();
    engine.GetTime().SetScale(0);
    engine.Tick();
    EXPECT_EQ(engine.GetTime().DeltaTime(), 0.0f);
    EXPECT_EQ(engine.GetTime().UnscaledDeltaTime(), Engine::kFixedStep);
    engine.GetTime().SetScale(2);
    // Half a second at scale 2 gives a delta of 1. Over the three frames Now adds kFixedStep, 0
    // and 1, while UnscaledNow adds kFixedStep twice and then 0.5.
    engine.Tick(0.5f);
    EXPECT_EQ(engine.GetTime().DeltaTime(), 1.0f);
    EXPECT_EQ(engine.GetTime().FrameCount(), 3u);
    EXPECT_NEAR(engine.GetTime().Now(), 1.0 + Engine::kFixedStep, 1e-6);
    EXPECT_NEAR(engine.GetTime().UnscaledNow(), 0.5 + 2 * Engine::kFixedStep, 1e-6);
    // Zero is a legal scale that halts the scaled clock; a negative one is refused.
    EXPECT_THROW(engine.GetTime().SetScale(-1), std::invalid_argument);
}

TEST(FrameLoop, RunUntilReturnsTheFramesTakenAndFailsLoudlyAtTheCap) {
    Engine engine;
    // The frame count starts at 0, so the condition holds after three ticks, below the cap of 10.
    EXPECT_EQ(engine.RunUntil([&] { return engine.GetTime().FrameCount() == 3; }, 10), 3);
    EXPECT_THROW(engine.RunUntil([] { return false; }, 5), std::runtime_error);
}

TEST(Dispatcher, ItemsRunFifoAtTheNextDrainAndThoseFromADrainRunNextFrame) {
    Engine engine;
    std::vector<std::string> ran;
    Dispatcher& d = engine.GetDispatcher();
    // The inner post happens while the queue is being drained and waits for the next frame, so an
    // item that posts itself again cannot hold one frame forever.
    d.Post([&] {
        ran.push_back("a");
        d.Post([&] { ran.push_back("posted in a drain"); });
    });
    d.Post([&] { ran.push_back("b"); });
    // The delay counts ticks from here: nothing in the first two, then it runs in the third.
    d.PostAfterFrames(3, [&] { ran.push_back("after 3"); });
    EXPECT_TRUE(ran.empty()); // never inside the call
    engine.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    engine.Tick();
    EXPECT_EQ(ran.back(), "posted in a drain");
    engine.Tick();
    EXPECT_EQ(ran.back(), "after 3");
    EXPECT_EQ(ran.size(), 4u);
}

TEST(Dispatcher, DropsItemsOfEndedLifetimesAndIsolatesExceptions) {
    Engine engine;
    GameObject& owner = engine.ActiveScene().Create("Owner");
    std::vector<std::string> ran;
    Dispatcher& d = engine.GetDispatcher();
    // The item is tied to the owner's life. Destroy below ends that life at once, and the
    // dispatcher drains before the frame's flush, so the item is dropped although the object has
    // not been freed yet.
    d.Post([&] { ran.push_back("dropped"); }, owner.Life());
    d.Post([] { throw std::runtime_error("item failed"); });
    d.Post([&] { ran.push_back("after the failure"); });
    owner.Destroy();
    auto capture = LogCapture::Start();
    engine.Tick();
    capture->Stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"after the failure"}));
    EXPECT_EQ(capture->Count(LogLevel::Error, "item failed"), 1);
}

TEST(Dispatcher, PostFromAnotherThreadRunsOnTheFrameThread) {
    Engine engine;
    std::thread::id ranOn;
    // Joining before the Tick makes sure the item is queued by then. The item writes ranOn on the
    // ticking thread, so the variable needs no lock.
    std::thread poster([&] { engine.GetDispatcher().Post([&] { ranOn = std::this_thread::get_id(); }); });
    poster.join();
    engine.Tick();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(FixedStep, AccumulatorTable) {
    // Steps gained from an empty carry. 1000 ms holds far more than four steps, so the count stops
    // at 4, dropped is set and the rest is discarded instead of being caught up in later frames.
    struct Case {
        double elapsedMs;
        int steps;
        bool dropped;
    } cases[] = {{16.7, 1, false}, {33.3, 2, false}, {1000, 4, true}, {8, 0, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        FixedStepResult r = AccumulateFixedSteps(0, c.elapsedMs / 1000.0);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.dropped, c.dropped);
        if (c.dropped) {
            EXPECT_EQ(r.carry, 0);
        }
    }
    // Two 8 ms intervals make one step.
    FixedStepResult first = AccumulateFixedSteps(0, 0.008);
    // 8 ms alone gives no step, as in the table, and is carried. Adding 8.7 ms makes 16.7 ms, the
    // table's first row, and one step comes out.
    EXPECT_EQ(AccumulateFixedSteps(first.carry, 0.0087).steps, 1);
}

// Subscribes in Awake to an event that survives scene loads and counts its raises, so a subscriber
// left over from an old scene would show up as an extra call.
class SceneUser : public Component {
public:
    SceneUser(Event<>& processWide, int& calls) : _event(processWide), _calls(calls) {}

protected:
    void Awake() override {
        _sub = _event.Subscribe([this] { ++_calls; });
    }
    // The handler holds this, so the subscription has to end before the component is freed; a
    // handler still subscribed after that would run on freed memory.
    void OnDestroy() override { _sub.Reset(); }

private:
    Event<>& _event;
    int& _calls;
    Subscription _sub;
};

TEST(SceneLoad, ReloadRemovesOldSubscribersResetsTheScaleAndLeavesOneOfEachObject) {
    Engine engine;
    Event<> processWide;
    int calls = 0;
    int builds = 0;
    engine.GetScenes().Register("Game", [&](Scene& s) {
        ++builds;
        s.Create("Root").AddComponent<SceneUser>(processWide, calls);
    });
    engine.GetScenes().Register("Login", [](Scene&) {});
    // Both requests come before a Tick. The second overwrites the first with a warning, so a
    // single build happens and Login is not loaded.
    engine.GetScenes().LoadScene("Login");
    auto capture = LogCapture::Start();
    engine.GetScenes().LoadScene("Game"); // replaces the first request
    capture->Stop();
    EXPECT_EQ(capture->Count(LogLevel::Warning, "replaces"), 1);
    engine.Tick();
    EXPECT_EQ(builds, 1);
    processWide.Raise();
    EXPECT_EQ(calls, 1);

    // An item of the old scene still waiting when the load applies never runs (one posted without a
    // lifetime takes the ambient one, the scene's); a process-wide one does.
    std::vector<std::string> posted;
    // A delay of 2 puts these items in the second Tick below, while the load is applied in the
    // first, so the old scene's life has ended before they come due.
    engine.GetDispatcher().PostAfterFrames(
        2, [&] { posted.push_back("old scene"); }, engine.ActiveScene().Life());
    engine.GetDispatcher().PostAfterFrames(2, [&] { posted.push_back("ambient"); });
    // A default Lifetime is unbound and counts as alive, which is how an item opts out of the
    // scene's life.
    engine.GetDispatcher().PostAfterFrames(
        2, [&] { posted.push_back("process-wide"); }, Lifetime());
    // A halted clock must not leak into the next scene: the load puts the scale back to 1.
    engine.GetTime().SetScale(0);
    engine.GetScenes().LoadScene("Game");
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(posted, (std::vector<std::string>{"process-wide"}));
    EXPECT_EQ(engine.GetTime().Scale(), 1.0f);
    EXPECT_EQ(builds, 2);
    // The first scene's component counted 1 and the reloaded one adds 1; a leftover subscriber
    // would make it 3.
    processWide.Raise();
    EXPECT_EQ(calls, 2); // exactly one subscriber left
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 1);
    // An unregistered name fails at the request, not later inside a Tick.
    EXPECT_THROW(engine.GetScenes().LoadScene("Nowhere"), std::invalid_argument);
}

} // namespace
} // namespace engine
