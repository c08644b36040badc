// A pooled bullet spawned and returned many times, with everything a spawn binds: a subscription, a routine,
// a trigger contact and a pending task. Under the sanitizers: no leak, no stale callback, no double keep.
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Collider.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace engine {
namespace {

struct Counts {
    int heard = 0;      // event calls reaching a bullet
    int staleHeard = 0; // ... reaching one that is back in its pool
    int steps = 0;      // routine steps
    int staleSteps = 0; // ... of one back in its pool
    int enters = 0;     // the wall's enters
    int exits = 0;      // the wall's exits
    int resumed = 0;    // pending tasks that resumed (none should)
    int spawnsSeen = 0; // distinct (id, generation) keys the wall saw
};

class Wall : public Component {
public:
    Counts* counts = nullptr;
    std::unordered_set<ObjectKey> hitOnce;

protected:
    void OnTriggerEnter(Collider& other) override {
        ++counts->enters;
        if (hitOnce.insert(Handle<GameObject>(other.Owner()).Identity()).second)
            ++counts->spawnsSeen;
    }
    void OnTriggerExit(Collider&) override { ++counts->exits; }
};

class Bullet : public Component {
public:
    Counts* counts = nullptr;
    Event<>* wave = nullptr;
    bool inPool = false;

protected:
    void OnTakenFromPool() override {
        inPool = false;
        _sub = wave->Subscribe(Life(), [this] {
            ++counts->heard;
            counts->staleHeard += inPool ? 1 : 0;
        });
        StartRoutine(*this, Fly());
        _gate = Promise<>();
        _pending = Wait(_gate); // under this spawn's life: ends when the bullet goes back
    }
    void OnReturnedToPool() override { inPool = true; }

private:
    Routine Fly() {
        while (true) {
            ++counts->steps;
            counts->staleSteps += inPool ? 1 : 0;
            co_await NextFrame{};
        }
    }
    Task<> Wait(Promise<> gate) {
        co_await gate.GetTask();
        ++counts->resumed;
    }

    Subscription _sub;
    Promise<> _gate;
    Task<> _pending;
};

TEST(PoolChurn, AThousandSpawnsOfABoundBulletLeaveNothingBehind) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    Counts counts;
    Event<> wave;
    GameObject& wallObject = scene.Create("GreatWall");
    wallObject.AddComponent<CircleCollider>(2.0f);
    wallObject.AddComponent<Wall>().counts = &counts;
    GameObjectPool pool{GameObjectPool::Actions{[&]() -> GameObject& {
                                                    GameObject& o = scene.Create("HeroBullet");
                                                    o.AddComponent<CircleCollider>(0.25f);
                                                    Bullet& b = o.AddComponent<Bullet>();
                                                    b.counts = &counts;
                                                    b.wave = &wave;
                                                    return o;
                                                },
                                                [](GameObject& o) { o.SetActive(true); },
                                                [](GameObject& o) { o.SetActive(false); },
                                                {}}};
    pool.Prewarm(1);
    constexpr int kCycles = 1000;
    for (int i = 0; i < kCycles; ++i) {
        GameObject& bullet = pool.Get();
        engine.Tick(); // the trigger pass begins the contact; the routine steps
        wave.Raise();
        pool.Release(bullet);
        engine.Tick(); // the contact ends; the routine and the task of this spawn go
        wave.Raise();
    }

    EXPECT_EQ(pool.CountAll(), 1); // one copy, kept once, every time
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(counts.heard, kCycles);
    EXPECT_EQ(counts.staleHeard, 0);
    EXPECT_EQ(wave.Count(), 0);
    EXPECT_EQ(counts.staleSteps, 0);
    EXPECT_GE(counts.steps, kCycles);
    EXPECT_EQ(counts.enters, kCycles);
    EXPECT_EQ(counts.exits, kCycles);
    EXPECT_EQ(counts.spawnsSeen, kCycles); // every spawn is a new identity for a hit-once set
    EXPECT_EQ(counts.resumed, 0);
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
    EXPECT_EQ(engine.GetDispatcher().Pending(), 0);
}

} // namespace
} // namespace engine
