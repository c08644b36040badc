/*
 * Checks when routines run, what stops them and what happens when one fails. The fixture gives
 * each test an engine and an object with one owner component; the tests start small coroutines on
 * that owner, step frames by hand and compare a journal, a counter or a flag. A routine runs up to
 * its first wait inside StartRoutine and goes on from there during later ticks, so the checks
 * between ticks matter as much as the final ones.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class Owner : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are built in this order: the scene comes from the engine, the object from the scene
    // and the owner from the object.
    Scene& scene = engine.ActiveScene();
    GameObject& object = scene.Create("Page");
    Owner& owner = object.AddComponent<Owner>();
};

// The waits are taken by value so that they live in the coroutine's frame; a reference to a
// temporary would dangle after the first suspension.
Routine WaitThenMark(std::vector<double> waits, bool* done) {
    for (double w : waits)
        co_await WaitSeconds{w};
    *done = true;
}

// A frame is 1/60 s, so 0.1 s takes 6 frames. Zero and negative waits still cost one frame,
// because the routine resumes only in a tick.
TEST_F(RoutineTest, SecondsWaitFrameCountsAtSixtyHertz) {
    struct Case {
        const char* name;
        std::vector<double> waits;
        int pausedFrames; // frames at scale 0, starting after frame 10
        int frames;
    } cases[] = {
        {"zero", {0.0}, 0, 1},
        {"0.1 s", {0.1}, 0, 6},
        {"0.2 s", {0.2}, 0, 12},
        {"1 s", {1.0}, 0, 60},
        {"five sequential 1 s", {1, 1, 1, 1, 1}, 0, 300},
        {"1 s with 30 paused frames", {1.0}, 30, 90},
        {"negative", {-2.0}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        StartRoutine(owner, WaitThenMark(c.waits, &done));
        int frames = 0;
        // The cap ends the loop for a routine that does not finish; the frame count then fails the
        // case.
        while (!done && frames < 1000) {
            // With 30 paused frames the scale is 0 for ticks 11 to 40. The wait gets 10 frames
            // before and 50 after, 90 ticks in all for 60 counted ones.
            if (c.pausedFrames > 0 && frames == 10)
                engine.GetTime().SetScale(0);
            if (c.pausedFrames > 0 && frames == 10 + c.pausedFrames)
                engine.GetTime().SetScale(1);
            engine.Tick();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // The cases share one engine, so the next one must start at normal speed.
        engine.GetTime().SetScale(1);
    }
}

Routine Journaled(std::vector<std::string>* log, std::string name, int steps) {
    log->push_back(name + " prefix");
    for (int i = 1; i <= steps; ++i) {
        co_await NextFrame{};
        log->push_back(name + " step " + std::to_string(i));
    }
}

TEST_F(RoutineTest, EagerPrefixRunsInsideStartAndRoutinesResumeInStartOrder) {
    std::vector<std::string> log;
    RoutineHandle a = StartRoutine(owner, Journaled(&log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a prefix"}));
    StartRoutine(owner, Journaled(&log, "b", 1));
    EXPECT_TRUE(a.Running());
    engine.Tick();
    engine.Tick();
    // The first tick resumes a before b, and b ends there; the second has only a left to resume.
    EXPECT_EQ(log, (std::vector<std::string>{"a prefix", "b prefix", "a step 1", "b step 1", "a step 2"}));
    EXPECT_FALSE(a.Running());
    StopRoutine(a); // finished: a no-op
}

Routine Starter(Owner* owner, std::vector<std::string>* log) {
    co_await NextFrame{};
    log->push_back("starter runs");
    StartRoutine(*owner, Journaled(log, "late", 1)); // started in the routine phase
}

// The late routine's prefix runs inside StartRoutine, in the same tick as its starter. Its first
// step must wait for the next tick, or a routine that keeps starting others could hold up a frame.
TEST_F(RoutineTest, RoutineStartedDuringTheRoutinePhaseFirstResumesNextFrame) {
    std::vector<std::string> log;
    StartRoutine(owner, Starter(&owner, &log));
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"starter runs", "late prefix"}));
    engine.Tick();
    EXPECT_EQ(log.back(), "late step 1");
}

Routine StopsAllFromInside(Owner* owner, std::vector<std::string>* log) {
    co_await NextFrame{};
    log->push_back("before stop");
    // The caller is among the routines being stopped, yet its frame must stay alive until the
    // current step reaches its next co_await, since the line after this one still uses the frame.
    StopAllRoutines(*owner);
    log->push_back("after stop, same step");
    co_await NextFrame{};
    log->push_back("never");
}

TEST_F(RoutineTest, StopAllFromInsideFinishesTheStepAndLeavesOtherOwnersAlone) {
    GameObject& otherObject = scene.Create("Other");
    Owner& other = otherObject.AddComponent<Owner>();
    std::vector<std::string> log;
    StartRoutine(owner, StopsAllFromInside(&owner, &log));
    // Started after the stopping routine, so the stop comes before this one's first resume and no
    // step of it is logged.
    RoutineHandle sibling = StartRoutine(owner, Journaled(&log, "sibling", 5));
    RoutineHandle foreign = StartRoutine(other, Journaled(&log, "other", 3));
    // Drops the two prefixes logged by the starts, leaving only what the frames add.
    log.clear();
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before stop", "after stop, same step", "other step 1",
                                             "other step 2", "other step 3"}));
    EXPECT_FALSE(sibling.Running());
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
}

TEST_F(RoutineTest, AncestorDeactivationStopsAndReactivationResumesNothing) {
    GameObject& parent = scene.Create("Window");
    object.SetParent(&parent);
    std::vector<std::string> log;
    RoutineHandle h = StartRoutine(owner, Journaled(&log, "r", 10));
    engine.Tick();
    // Deactivating the parent ends the child's routine inside this call, before any tick.
    parent.SetActive(false);
    EXPECT_FALSE(h.Running());
    parent.SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"r prefix", "r step 1"}));

    // The object is still active itself but not in its hierarchy, and that is enough for a start
    // to be refused. The caller still gets a handle, one that is not running.
    parent.SetActive(false);
    auto capture = LogCapture::Start();
    RoutineHandle refused = StartRoutine(owner, Journaled(&log, "refused", 1));
    capture->Stop();
    EXPECT_FALSE(refused.Running());
    EXPECT_EQ(capture->Count(LogLevel::Warning, "StartRoutine refused"), 1);
    EXPECT_EQ(log.size(), 2u); // not even the prefix ran
}

struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

Routine HoldsALocal(bool* destroyed, bool* resumed) {
    // Lives in the coroutine's frame, so its destructor shows that the frame was destroyed
    // although the wait was not over.
    Sentinel local{destroyed};
    co_await WaitSeconds{10};
    *resumed = true;
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsTheRoutineAndDestroysItsFrameBeforeTheObjectIsFreed) {
    bool destroyed = false, resumed = false;
    RoutineHandle h = StartRoutine(owner, HoldsALocal(&destroyed, &resumed));
    object.Destroy();
    EXPECT_FALSE(h.Running());
    engine.Tick();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
}

Routine Throws(std::vector<std::string>* log) {
    co_await NextFrame{};
    log->push_back("throwing");
    throw std::runtime_error("step failed");
}

TEST_F(RoutineTest, AThrowingStepIsLoggedWithTheOwnerAndEndsOnlyThatRoutine) {
    std::vector<std::string> log;
    StartRoutine(owner, Throws(&log));
    StartRoutine(owner, Journaled(&log, "sibling", 2));
    auto capture = LogCapture::Start();
    engine.RunFrames(2);
    capture->Stop();
    // "sibling step 1" follows "throwing" in the same frame, so the failure does not cut the pass
    // short for the routines after it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"sibling prefix", "throwing", "sibling step 1", "sibling step 2"}));
    ASSERT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_NE(capture->Lines()[0].text.find("on 'Page': step failed"), std::string::npos);
}

Routine WaitsOn(int kind, int* resumed) {
    switch (kind) {
    case 0:
        co_await WaitSeconds{0.05};
        break;
    case 1:
        co_await NextFrame{};
        break;
    case 2:
        co_await WaitUntil{[] { return true; }};
        break;
    case 3:
        co_await WaitRealSeconds{0.05};
        break;
    }
    ++*resumed;
}

// Each wait is short enough for ten frames: 0.05 s is three of them. At scale 0 only WaitSeconds
// must still be waiting; after ten more frames at scale 1 every kind has resumed exactly once.
TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnlyTable) {
    struct Case {
        const char* name;
        int kind;
        bool advancesAtZero;
    } cases[] = {{"WaitSeconds", 0, false},
                 {"NextFrame", 1, true},
                 {"WaitUntil", 2, true},
                 {"WaitRealSeconds", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int resumed = 0;
        StartRoutine(owner, WaitsOn(c.kind, &resumed));
        engine.GetTime().SetScale(0);
        engine.RunFrames(10);
        EXPECT_EQ(resumed, c.advancesAtZero ? 1 : 0);
        engine.GetTime().SetScale(1);
        engine.RunFrames(10);
        EXPECT_EQ(resumed, 1);
    }
    int ran = 0;
    engine.GetTime().SetScale(0);
    engine.GetDispatcher().Post([&] { ++ran; });
    engine.Tick();
    EXPECT_EQ(ran, 1); // the dispatcher goes on at scale 0
}

Routine UntilThrows(bool* after) {
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
    *after = true;
}

TEST_F(RoutineTest, WaitUntilIsFirstCheckedNextFrameAndItsFailureEndsTheRoutine) {
    int checks = 0;
    bool after = false;
    // The counter is a parameter, not a capture: a coroutine lambda's captures stay in the
    // closure, which is gone after this statement, while parameters are copied into the frame.
    StartRoutine(owner, [](int* n) -> Routine { co_await WaitUntil{[n] { return ++*n >= 2; }}; }(&checks));
    EXPECT_EQ(checks, 0);
    engine.Tick();
    EXPECT_EQ(checks, 1);
    engine.Tick();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
    auto capture = LogCapture::Start();
    StartRoutine(owner, UntilThrows(&after));
    engine.Tick();
    capture->Stop();
    EXPECT_FALSE(after);
    EXPECT_EQ(capture->Count(LogLevel::Error, "predicate failed"), 1);
}

} // namespace
} // namespace engine
