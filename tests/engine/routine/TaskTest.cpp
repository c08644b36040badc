/*
 * Checks how tasks complete, fail and get cancelled, and how completions reach the coroutines
 * awaiting them. A small kit answers either through the dispatcher on a later tick or when a test
 * sets its pending promise by hand. Tasks run eagerly up to their first unfinished await. A
 * completion then resumes awaiting tasks directly, while a routine waits for the next tick. The
 * lifetime in force when a task starts decides when it is dropped, and several tests complete a
 * promise only after that life has ended.
 */
#include "engine/routine/Task.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A stand-in kit: its operations complete on a later frame through the dispatcher.
class Kit {
public:
    explicit Kit(Engine& engine) : _engine(engine) {}
    Task<bool> Save(bool ok) {
        Promise<bool> promise;
        // The lambda holds its own copy of the promise, which completes the same task that Save
        // returned; it is mutable because SetValue is called on that copy.
        _engine.GetDispatcher().Post([this, promise, ok]() mutable {
            inCompleter = true;
            promise.SetValue(ok);
            inCompleter = false;
        });
        return promise.GetTask();
    }
    Promise<bool> pending;
    Task<bool> Hang() { return pending.GetTask(); }
    // True only while SetValue runs, so a continuation that sees it true was resumed inside the
    // completion and not queued for later.
    bool inCompleter = false;

private:
    Engine& _engine;
};

struct Outcome {
    std::vector<std::string> steps;
    std::vector<bool> completions;
    bool completedInsideKit = false;
};

Task<> BackupAndPush(Kit* kit, bool changeThrows, Outcome* out) {
    out->steps.push_back("backup");
    try {
        if (changeThrows)
            throw std::runtime_error("change failed");
        out->steps.push_back("change");
    } catch (const std::exception&) {
        out->steps.push_back("restore");
        out->completions.push_back(false);
        // This path meets no co_await, so the task is already done when the call returns.
        co_return;
    }
    out->steps.push_back("push starts");
    bool ok = co_await kit->Save(true);
    out->completedInsideKit = kit->inCompleter;
    out->completions.push_back(ok);
}

class TaskTest : public ::testing::Test {
protected:
    Engine engine;
    // Holds a reference to the engine, so it must come after it.
    Kit kit{engine};
};

TEST_F(TaskTest, BackupAndPushFailsBeforeTheCallReturnsAndOtherwiseResumesInsideTheKitsCompletion) {
    Outcome failed;
    Task<> t1 = BackupAndPush(&kit, true, &failed);
    EXPECT_TRUE(t1.IsDone());
    EXPECT_EQ(failed.steps, (std::vector<std::string>{"backup", "restore"}));
    EXPECT_EQ(failed.completions, (std::vector<bool>{false}));

    Outcome pushed;
    Task<> t2 = BackupAndPush(&kit, false, &pushed);
    EXPECT_EQ(pushed.steps, (std::vector<std::string>{"backup", "change", "push starts"}));
    EXPECT_TRUE(pushed.completions.empty());
    engine.Tick(); // the kit completes in this drain and the continuation runs inside that completion
    EXPECT_EQ(pushed.completions, (std::vector<bool>{true}));
    EXPECT_TRUE(pushed.completedInsideKit);
    EXPECT_TRUE(t2.Succeeded());
}

// A three-level chain over one kit answer; each level notes the frame it finished at.
Task<int> Level(int depth, Promise<int> answer, std::vector<std::uint64_t>* finishedAt) {
    // Each level adds one to what it awaited. With depth 2 and answer 1 the levels return 2, 3 and
    // 4, the innermost finishing first.
    int value = depth == 0 ? co_await answer.GetTask() : co_await Level(depth - 1, answer, finishedAt);
    finishedAt->push_back(Engine::Current().GetTime().FrameCount());
    co_return value + 1;
}

Routine AwaitsInARoutineAt(Task<int> t, std::vector<std::uint64_t>* at) {
    co_await t;
    at->push_back(Engine::Current().GetTime().FrameCount());
}

class Waiter : public Component {};

TEST_F(TaskTest, ACompletionResumesAWaitingChainAtOnceAndARoutineAtTheNextDrain) {
    Promise<int> answer;
    std::vector<std::uint64_t> finishedAt;
    Task<int> top = Level(2, answer, &finishedAt);
    Waiter& waiter = engine.ActiveScene().Create("Waiter").AddComponent<Waiter>();
    Promise<int> other;
    std::vector<std::uint64_t> routineAt;
    // Awaits its own promise, so that the chain and the routine can be compared after completions
    // in the same frame.
    StartRoutine(waiter, AwaitsInARoutineAt(other.GetTask(), &routineAt));
    engine.Tick();
    const std::uint64_t now = engine.GetTime().FrameCount();
    answer.SetValue(1);
    other.SetValue(1);
    EXPECT_EQ(finishedAt, (std::vector<std::uint64_t>{now, now, now})); // no frame per level
    EXPECT_EQ(top.Result(), 4);
    EXPECT_TRUE(routineAt.empty()); // routines keep their frame timing
    engine.Tick();
    EXPECT_EQ(routineAt, (std::vector<std::uint64_t>{now + 1}));
}

TEST_F(TaskTest, AVeryDeepChainFinishesThroughTheDispatcherPastTheDepthGuard) {
    Promise<int> answer;
    std::vector<std::uint64_t> finishedAt;
    // Depth 200 makes 201 levels, so an answer of 0 ends as 201, with one finish noted for each
    // level.
    Task<int> top = Level(200, answer, &finishedAt);
    answer.SetValue(0);
    // Unlike the short chain, this one may still be unfinished when SetValue returns, so frames
    // are run until the top is done.
    engine.RunUntil([&] { return top.IsDone(); }, 40);
    ASSERT_TRUE(top.IsDone());
    EXPECT_EQ(top.Result(), 201);
    EXPECT_EQ(finishedAt.size(), 201u);
}

Task<int> Immediate(int v) {
    co_return v;
}

Task<int> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("deep failure");
}

Task<std::string> Chain(std::vector<std::string>* log) {
    int a = co_await Immediate(20); // completed: continues at once
    log->push_back("sync " + std::to_string(a));
    try {
        // Fails throws after a frame, so the exception is kept in its task and rethrown here,
        // where an ordinary catch handles it.
        co_await Fails();
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    co_return "done";
}

TEST_F(TaskTest, CompletedTasksContinueSynchronouslyAndExceptionsTravelThroughAwait) {
    std::vector<std::string> log;
    Task<std::string> t = Chain(&log);
    // The completed task was awaited without suspending, so "sync 20" is there already; the
    // failing one still needs a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"sync 20"}));
    engine.RunUntil([&] { return t.IsDone(); }, 5);
    EXPECT_EQ(log.back(), "caught deep failure");
    EXPECT_EQ(t.Result(), "done");
}

struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

Task<> AwaitsTheKit(Kit* kit, bool* destroyed, bool* continued) {
    Sentinel local{destroyed};
    co_await kit->Hang();
    *continued = true;
}

TEST_F(TaskTest, OwnerDestroyedWhileAwaitingDropsTheContinuationAndDestroysTheFrame) {
    GameObject& owner = engine.ActiveScene().Create("GameSaves");
    bool destroyed = false, continued = false;
    Task<> t;
    {
        // The scope is open only while the task starts. The task stays bound to the owner's life
        // after the block closes.
        LifetimeScope scope(owner.Life());
        t = AwaitsTheKit(&kit, &destroyed, &continued);
    }
    engine.Tick();
    owner.Destroy();
    // The promise outlives the task that awaited it, so completing it must not resume a frame that
    // is already destroyed.
    kit.pending.SetValue(true); // the completion arrives after the owner went
    engine.RunFrames(3);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(t.Cancelled());
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
}

Task<> Outer(Task<> inner, std::string* seen) {
    try {
        co_await inner;
        *seen = "resumed normally";
    } catch (const OperationCancelled&) {
        *seen = "cancelled";
    }
}

TEST_F(TaskTest, AnAwaiterStillAliveGetsOperationCancelled) {
    GameObject& owner = engine.ActiveScene().Create("Owner");
    bool destroyed = false, continued = false;
    Task<> inner;
    {
        LifetimeScope scope(owner.Life());
        inner = AwaitsTheKit(&kit, &destroyed, &continued);
    }
    std::string seen;
    // The outer task must not share the owner's life, or it would be dropped along with the inner
    // one instead of seeing the exception.
    LifetimeScope processWide{Lifetime()};
    Task<> outer = Outer(inner, &seen);
    owner.Destroy();
    engine.RunFrames(2);
    EXPECT_EQ(seen, "cancelled");
    // Outer catches the cancellation and returns normally, so it counts as succeeded.
    EXPECT_TRUE(outer.Succeeded());
}

TEST_F(TaskTest, APendingTaskOfTheOldSceneNeverResumesAfterAReload) {
    engine.GetScenes().Register("Login", [](Scene&) {});
    bool destroyed = false, continued = false;
    // The kit and its promise belong to the test, not to the scene, so they outlive the reload and
    // can still complete afterwards.
    Task<> t = AwaitsTheKit(&kit, &destroyed, &continued); // bound to the active scene by default
    engine.GetScenes().LoadScene("Login");
    engine.Tick();
    EXPECT_TRUE(destroyed);
    kit.pending.SetValue(true);
    engine.RunFrames(2);
    EXPECT_FALSE(continued);
}

Task<> FailsLater(Kit* kit) {
    co_await kit->Save(true);
    throw std::runtime_error("upload refused");
}

TEST_F(TaskTest, AFailingDetachedTaskIsLoggedOnceWithItsName) {
    auto capture = LogCapture::Start();
    Detach(FailsLater(&kit), Lifetime(), "PullSave");
    engine.RunFrames(4);
    capture->Stop();
    // Counting all errors as well as the exact text shows that nothing else was logged beside the
    // named line.
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_EQ(
        capture->Count(LogLevel::Error, "unhandled error of the asynchronous step: PullSave: upload refused"),
        1);
}

TEST_F(TaskTest, DetachAfterAnImmediateFailureLogsAtOnceAndDroppedPromisesCancel) {
    auto capture = LogCapture::Start();
    Detach(
        []() -> Task<> {
            throw std::runtime_error("at once");
            // Unreachable, but it makes the lambda a coroutine. Without it the exception would
            // leave the call directly and Detach would get no task.
            co_return;
        }(),
        Lifetime(), "Logout");
    EXPECT_EQ(capture->Count(LogLevel::Error, "Logout: at once"), 1);
    Task<int> orphan;
    {
        // The only promise for the task ends with this block and no value was set, so the task is
        // cancelled instead of staying pending.
        Promise<int> p;
        orphan = p.GetTask();
    }
    EXPECT_TRUE(orphan.Cancelled());
    Promise<int> twice;
    twice.SetValue(1);
    EXPECT_THROW(twice.SetValue(2), std::logic_error);
    capture->Stop();
}

Task<std::string> Named(std::string name) {
    co_return name;
}

// Takes a pointer so that the member is read at the co_await, as a coroutine reading its own field
// would do. The error is a logic_error thrown into the coroutine, which catches it and succeeds.
Task<> AwaitsAMember(Task<int>* member, std::string* seen) {
    try {
        co_await *member;
        *seen = "resumed";
    } catch (const std::logic_error& e) {
        *seen = e.what();
    }
}

TEST_F(TaskTest, AwaitingAnEmptyTaskFailsClearlyAndAResultOutlivesItsTemporaryTask) {
    Task<int> notYetAssigned;
    std::string seen;
    Task<> t = AwaitsAMember(&notYetAssigned, &seen);
    EXPECT_EQ(seen, "co_await on an empty task");
    EXPECT_TRUE(t.Succeeded());
    EXPECT_THROW(notYetAssigned.Result(), std::logic_error);

    // A const reference extends the life of a returned value, but not of something inside a
    // destroyed task. Result on a temporary must therefore hand the string out by value.
    const std::string& name = Named("PullSave").Result(); // the task is gone after this line
    EXPECT_EQ(name, "PullSave");
}

Routine AwaitsInARoutine(Task<int> t, int* got) {
    *got = co_await t;
}

TEST_F(TaskTest, RoutinesAwaitTasks) {
    GameObject& o = engine.ActiveScene().Create("View");
    Waiter& w = o.AddComponent<Waiter>();
    Promise<int> p;
    int got = 0;
    StartRoutine(w, AwaitsInARoutine(p.GetTask(), &got));
    engine.Tick();
    p.SetValue(7);
    // SetValue alone does not resume the routine; the value arrives with the next tick.
    EXPECT_EQ(got, 0);
    engine.Tick();
    EXPECT_EQ(got, 7);
}

} // namespace
} // namespace engine
