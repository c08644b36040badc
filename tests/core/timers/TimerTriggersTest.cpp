#include "core/timers/TimerTriggers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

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
    template <class T> void Run(T& trigger, float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            now += dt;
            trigger.RepeatUpdate(dt);
        }
    }
};

TEST(TimerTriggers, TimingTable) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        std::function<std::vector<float>(Clock&, float, int)> run;
        std::vector<float> fires;
        std::vector<float> finals;
    };
    const Case cases[] = {
        {"MonsterSpawen quantity 3 interval 2: first update, then 2 s and 4 s later, never again",
         0.25f,
         40,
         [](Clock& c, float dt, int n) {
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
             EXPECT_EQ(t.Invokes, 3);
             return c.fires;
         },
         {1, 1.5f, 2},
         {2}},
        {"Invoke with times 0 fires once and finalises",
         0.25f,
         16,
         [](Clock& c, float dt, int n) {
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
             std::unique_ptr<BulletSpawnerTimerTrigger> t;
             t = std::make_unique<BulletSpawnerTimerTrigger>(15, [&] {
                 c.fires.push_back(c.now);
                 if (c.fires.size() == 1)
                     t->Restart(15);
             });
             c.Run(*t, dt, 3);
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
        EXPECT_EQ(c.run(clock, c.dt, c.frames), c.fires);
        EXPECT_EQ(clock.finals, c.finals);
    }
}

TEST(TimerTriggers, DisposeSilencesAndACallbackMayDestroyItsOwnTrigger) {
    int fired = 0;
    TimerTrigger t(0.5f, 0.5f, [&] { ++fired; });
    t.Dispose();
    t.RepeatUpdate(1);
    EXPECT_EQ(fired, 0);

    // The owner replaces its countdown inside the callback (the hero's revive pattern).
    std::unique_ptr<CountdownTimer> countdown;
    countdown = std::make_unique<CountdownTimer>(0.5f, [&] {
        ++fired;
        countdown = std::make_unique<CountdownTimer>(10.0f, [&] { ++fired; });
    });
    countdown->RepeatUpdate(1);
    countdown->RepeatUpdate(1);
    EXPECT_EQ(fired, 1);

    std::unique_ptr<InvokeTimerTrigger> invoke;
    invoke = std::make_unique<InvokeTimerTrigger>(
        0, 1, 3, [&] { invoke.reset(); }, [&] { ++fired; });
    invoke->RepeatUpdate(1);
    EXPECT_EQ(invoke, nullptr);
    EXPECT_EQ(fired, 1);
}

TEST(TimerTriggers, AMonsterSpawnTriggerOfQuantityZeroNeverFires) {
    int fired = 0;
    MonsterSpawenTimerTrigger t(1, 0, [&] { ++fired; });
    for (int i = 0; i < 10; ++i)
        t.RepeatUpdate(1);
    EXPECT_EQ(fired, 0);
}

} // namespace
