/*
 * Steps the five trigger classes by hand with chosen time steps and checks when, and how often,
 * their callbacks run. A trigger knows only the time passed to RepeatUpdate, so no engine or real
 * clock is needed. The first test compares firing times from a table; the later ones cover
 * callbacks that dispose, destroy, replace or restart their own trigger, callbacks that throw, and
 * the rule that firing allocates no memory.
 */
#include "core/timers/TimerTriggers.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps the simulated time and notes it at each firing. The closures from Fire and Final hold a
// pointer to this object, so it must stay in place and outlive the triggers that use them.
class Clock {
public:
    float now = 0;
    std::vector<float> fires;
    std::vector<float> finals;
    std::function<void()> Fire() {
        return [this] { fires.push_back(now); };
    }
    std::function<void()> Final() {
        return [this] { finals.push_back(now); };
    }
    // Time moves on before the update, so a firing is noted at the end of its step: with dt 0.25
    // the first update can only note 0.25.
    template <class T> void Run(T& trigger, float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            now += dt;
            trigger.RepeatUpdate(dt);
        }
    }
};

// The steps are 0.25, 0.5, 3 and 0, which add up exactly in binary floating point, so the times
// can be compared with plain equality. A step such as 0.1 would need a tolerance.
TEST(TimerTriggers, TimingTable) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        // Builds and drives its own trigger and returns a copy of the firing times; the finaliser
        // times stay in the clock.
        std::function<std::vector<float>(Clock&, float, int)> run;
        std::vector<float> fires;
        std::vector<float> finals;
    };
    const Case cases[] = {
        {"MonsterSpawen quantity 3 interval 2: first update, then 2 s and 4 s later, never again",
         0.25f,
         40,
         [](Clock& c, float dt, int n) {
             // The run lasts 40 * 0.25 = 10 s. A fourth spawn would come at 6.25 s, so its absence
             // shows that the quantity is the limit.
             MonsterSpawenTimerTrigger t(2, 3, c.Fire());
             c.Run(t, dt, n);
             return c.fires;
         },
         {0.25f, 2.25f, 4.25f},
         {}},
        {"Invoke delay 1 interval 0.5 times 3: 1, 1.5, 2 s, finaliser right after the third",
         0.25f,
         16,
         [](Clock& c, float dt, int n) {
             InvokeTimerTrigger t(1, 0.5f, 3, c.Fire(), c.Final());
             c.Run(t, dt, n);
             // The counter stops at the requested number although the run goes on to 4 s.
             EXPECT_EQ(t.Invokes, 3);
             return c.fires;
         },
         {1, 1.5f, 2},
         {2}},
        {"Invoke with times 0 fires once and finalises",
         0.25f,
         16,
         [](Clock& c, float dt, int n) {
             // Zero times does not mean never here: the callback runs once at the delay and the
             // finaliser follows in the same update.
             InvokeTimerTrigger t(0.5f, 0.5f, 0, c.Fire(), c.Final());
             c.Run(t, dt, n);
             return c.fires;
         },
         {0.5f},
         {0.5f}},
        {"TimerTrigger delay 1 interval 0.5",
         0.25f,
         10,
         [](Clock& c, float dt, int n) {
             TimerTrigger t(1, 0.5f, c.Fire());
             c.Run(t, dt, n);
             return c.fires;
         },
         {1, 1.5f, 2, 2.5f},
         {}},
        {"a frame longer than the interval fires a TimerTrigger once",
         3,
         2,
         [](Clock& c, float dt, int n) {
             // One step of 3 s spans six intervals of 0.5 s, yet it gives a single call; missed
             // intervals are not made up.
             TimerTrigger t(0.5f, 0.5f, c.Fire());
             c.Run(t, dt, n);
             return c.fires;
         },
         {3, 6},
         {}},
        {"BulletSpawner speed 15 fires every 2 s, the first one interval after creation",
         0.5f,
         12,
         [](Clock& c, float dt, int n) {
             // The interval is 30 / speed seconds: speed 15 gives 2 s and speed 30 gives 1 s.
             BulletSpawnerTimerTrigger t(15, c.Fire());
             c.Run(t, dt, n);
             return c.fires;
         },
         {2, 4, 6},
         {}},
        {"BulletSpawner restarted at 1.5 s (speed 30) and inside its first firing (speed 15): a full new "
         "interval each time",
         0.5f,
         12,
         [](Clock& c, float dt, int n) {
             // Declared before it is filled so that the callback can reach the trigger through the
             // reference.
             std::unique_ptr<BulletSpawnerTimerTrigger> t;
             t = std::make_unique<BulletSpawnerTimerTrigger>(15, [&] {
                 c.fires.push_back(c.now);
                 // Only the first firing restarts the trigger; doing so each time would hide
                 // whether it goes on by itself.
                 if (c.fires.size() == 1)
                     t->Restart(15);
             });
             c.Run(*t, dt, 3);
             // At 1.5 s the first interval still had 0.5 s to run. The restart drops that and
             // waits a full 30 / 30 = 1 s, giving 2.5 s; the restart in the callback then waits 2
             // s, giving 4.5 s. The next would be 6.5 s, after the run's end at 6 s.
             t->Restart(30);
             c.Run(*t, dt, n - 3);
             return c.fires;
         },
         {2.5f, 4.5f},
         {}},
        {"Countdown fires on every update once due",
         0.5f,
         6,
         [](Clock& c, float dt, int n) {
             // Nothing disposes this one, so it fires at 1.5 s and again on each later update.
             CountdownTimer t(1.5f, c.Fire());
             c.Run(t, dt, n);
             return c.fires;
         },
         {1.5f, 2, 2.5f, 3},
         {}},
        {"time scale 0 (dt 0) never fires",
         0,
         100,
         [](Clock& c, float dt, int n) {
             TimerTrigger t(0.5f, 0.5f, c.Fire());
             CountdownTimer d(0.5f, c.Fire());
             for (int i = 0; i < n; ++i) {
                 t.RepeatUpdate(dt);
                 d.RepeatUpdate(dt);
             }
             return c.fires;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        // The run has to come first, since it fills the finaliser times that the next check reads.
        EXPECT_EQ(c.run(clock, c.dt, c.frames), c.fires);
        EXPECT_EQ(clock.finals, c.finals);
    }
}

TEST(TimerTriggers, DisposeSilencesAndACallbackMayDestroyItsOwnTrigger) {
    int fired = 0;
    TimerTrigger t(0.5f, 0.5f, [&] { ++fired; });
    t.Dispose();
    // One second is past the 0.5 s delay, so only the Dispose keeps the callback from running.
    t.RepeatUpdate(1);
    EXPECT_EQ(fired, 0);

    // The owner replaces its countdown inside the callback (the hero's revive pattern).
    std::unique_ptr<CountdownTimer> countdown;
    // The assignment destroys the trigger whose callback is still running, so RepeatUpdate must
    // not touch its own members after that call.
    countdown = std::make_unique<CountdownTimer>(0.5f, [&] {
        ++fired;
        countdown = std::make_unique<CountdownTimer>(10.0f, [&] { ++fired; });
    });
    countdown->RepeatUpdate(1);
    // This reaches the replacement, which has 10 s to wait, so the count stays at 1.
    countdown->RepeatUpdate(1);
    EXPECT_EQ(fired, 1);

    std::unique_ptr<InvokeTimerTrigger> invoke;
    // Three calls were asked for, but the first one destroys the trigger. The finaliser must then
    // not run, which is why the count is still 1 below.
    invoke = std::make_unique<InvokeTimerTrigger>(
        0, 1, 3, [&] { invoke.reset(); }, [&] { ++fired; });
    invoke->RepeatUpdate(1);
    EXPECT_EQ(invoke, nullptr);
    EXPECT_EQ(fired, 1);
}

// A callback that ends its own trigger goes on running with its captures intact (a long string: the closure
// and the text live on the heap, where the address sanitizer sees a read of freed memory), and the trigger
// stays silent afterwards.
TEST(TimerTriggers, ACallbackEndingItsOwnTriggerKeepsItsCapturesWhileItRuns) {
    // Eighty characters are too many for the string's inner buffer in the common standard
    // libraries, so each captured copy has its text on the heap.
    const std::string tag(80, 'x');
    struct Case {
        const char* name;
        std::function<std::string(const std::string& tag)> run; // the log of five updates of 1 s
    };
    const Case cases[] = {
        {"a TimerTrigger disposing itself",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<TimerTrigger> t;
             // The tag is captured by value and so belongs to the closure, while the log and the
             // pointer are references to locals that outlive it.
             t = std::make_unique<TimerTrigger>(0.5f, 0.5f, [&log, &t, tag] {
                 t->Dispose();
                 log += (t->Disposed() ? "disposed " : "live ") + std::to_string(tag.size()) + ";";
             });
             // The object still exists after Dispose, so all five updates reach it; the single log
             // entry shows the last four were silent.
             for (int i = 0; i < 5; ++i)
                 t->RepeatUpdate(1);
             return log;
         }},
        {"a TimerTrigger destroyed by its callback",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<TimerTrigger> t;
             t = std::make_unique<TimerTrigger>(0.5f, 0.5f, [&log, &t, tag] {
                 t.reset();
                 log += "gone " + std::to_string(tag.size()) + ";";
             });
             // The pointer is null once the callback has run, so the loop must test it before each
             // call.
             for (int i = 0; i < 5 && t; ++i)
                 t->RepeatUpdate(1);
             return log;
         }},
        {"a CountdownTimer disposing itself (it fired on every update before)",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<CountdownTimer> t;
             t = std::make_unique<CountdownTimer>(0.5f, [&log, &t, tag] {
                 t->Dispose();
                 log += "due " + std::to_string(tag.size()) + ";";
             });
             for (int i = 0; i < 5; ++i)
                 t->RepeatUpdate(1);
             return log;
         }},
        {"a MonsterSpawenTimerTrigger destroyed by its callback",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<MonsterSpawenTimerTrigger> t;
             t = std::make_unique<MonsterSpawenTimerTrigger>(1, 3, [&log, &t, tag] {
                 t.reset();
                 log += "spawn " + std::to_string(tag.size()) + ";";
             });
             for (int i = 0; i < 5 && t; ++i)
                 t->RepeatUpdate(1);
             return log;
         }},
        {"an InvokeTimerTrigger destroyed by its finaliser",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<InvokeTimerTrigger> t;
             // With 1 s updates and a 0.5 s delay, the first two updates each log a tick. The
             // second completes the count, so the finaliser runs in that update and destroys the
             // trigger.
             t = std::make_unique<InvokeTimerTrigger>(
                 0.5f, 1, 2, [&log] { log += "tick;"; },
                 [&log, &t, tag] {
                     t.reset();
                     log += "final " + std::to_string(tag.size()) + ";";
                 });
             for (int i = 0; i < 5 && t; ++i)
                 t->RepeatUpdate(1);
             return log;
         }},
        {"a BulletSpawner restarting itself while it runs is not disposed and fires on",
         [](const std::string& tag) {
             std::string log;
             std::unique_ptr<BulletSpawnerTimerTrigger> t;
             // Speed 30 means 1 s, so each of the three updates fires, and a restart from inside
             // the callback does not stop the next.
             t = std::make_unique<BulletSpawnerTimerTrigger>(30, [&log, &t, tag] {
                 log += t->Disposed() ? "disposed;" : "live;";
                 t->Restart(30);
             });
             for (int i = 0; i < 3; ++i)
                 t->RepeatUpdate(1);
             return log + (t->Disposed() ? "disposed" : "live") + std::to_string(tag.size());
         }},
    };
    // Matched to the cases by position, so a case added or moved above needs the same change here.
    const std::string expected[] = {
        "disposed 80;", "gone 80;", "due 80;", "spawn 80;", "tick;tick;final 80;", "live;live;live;live80"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(cases[i].run(tag), expected[i]);
    }
}

// A callback's exception reaches the caller; the callback is kept and fires at the next interval.
TEST(TimerTriggers, AThrowingCallbackReachesTheCallerAndFiresAgain) {
    int fired = 0;
    TimerTrigger t(1, 1, [&fired, tag = std::string(80, 'y')] {
        ++fired;
        if (fired == 1)
            throw std::runtime_error(tag);
    });
    EXPECT_THROW(t.RepeatUpdate(1), std::runtime_error);
    EXPECT_FALSE(t.Disposed());
    // The second interval ends here; the callback runs again without throwing and brings the count
    // to 2.
    t.RepeatUpdate(1);
    EXPECT_EQ(fired, 2);

    CountdownTimer d(0, [&fired] {
        ++fired;
        throw std::logic_error("due");
    });
    EXPECT_THROW(d.RepeatUpdate(1), std::logic_error);
    // A countdown fires on each update once due, so a second throw shows that the callback
    // outlived the first.
    EXPECT_THROW(d.RepeatUpdate(1), std::logic_error);
    EXPECT_EQ(fired, 4);
}

// A firing calls the callback where it is: a closure too large for std::function's own room (it lives on
// the heap) is never copied, so a trigger's frames allocate nothing.
TEST(TimerTriggers, FiringAllocatesNothing) {
    using engine::testing_support::AllocationCount;
    if (!AllocationCount::Available())
        GTEST_SKIP() << "needs the address sanitizer's allocation hook";
    int fired = 0;
    const std::string tag(40, 'z');
    // The tag has 40 characters, so each call adds exactly 1 and also reads the captured text.
    auto callback = [&fired, tag] { fired += static_cast<int>(tag.size() / 40); };
    // The triggers are built before counting starts, because storing the closure in them does
    // allocate.
    TimerTrigger timer(0, 0, callback);
    // Speed 1800 gives 30 / 1800 = 1/60 s, one frame of the loop below.
    BulletSpawnerTimerTrigger spawner(30 * 60, callback); // every frame
    CountdownTimer countdown(0, callback);
    // A limit of 200 outlasts the 100 frames, here and for the invoke trigger, so neither runs out
    // and the finaliser adds nothing to the count.
    MonsterSpawenTimerTrigger monsters(0, 200, callback);
    InvokeTimerTrigger invoke(0, 0, 200, callback, callback);
    const std::uint64_t before = AllocationCount::Seen();
    AllocationCount::Count(true);
    for (int frame = 0; frame < 100; ++frame) {
        timer.RepeatUpdate(1.0f / 60);
        spawner.RepeatUpdate(1.0f / 60);
        countdown.RepeatUpdate(1.0f / 60);
        monsters.RepeatUpdate(1.0f / 60);
        invoke.RepeatUpdate(1.0f / 60);
    }
    // Counting ends before the checks, so nothing the test framework allocates is included.
    AllocationCount::Count(false);
    EXPECT_EQ(AllocationCount::Seen() - before, 0u);
    // Five triggers times 100 frames: each fired on each frame, so the zero above was not reached
    // by standing idle.
    EXPECT_EQ(fired, 500);
}

// Unlike the invoke trigger, which fires once for zero times, a spawn quantity of zero gives no
// call at all.
TEST(TimerTriggers, AMonsterSpawnTriggerOfQuantityZeroNeverFires) {
    int fired = 0;
    MonsterSpawenTimerTrigger t(1, 0, [&] { ++fired; });
    for (int i = 0; i < 10; ++i)
        t.RepeatUpdate(1);
    EXPECT_EQ(fired, 0);
}

} // namespace
