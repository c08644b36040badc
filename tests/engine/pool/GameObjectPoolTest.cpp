/*
 * Tests a pool that hands out GameObjects and takes them back through four caller-supplied
 * actions: create, get, release and destroy. The fixtures write a journal from these actions and
 * from component hooks, so the tests can check the order of calls as well as the counts. Get
 * reuses the copy kept last or creates one. Release runs the hooks and the release action, then
 * keeps the copy or destroys it when the pool is full. Much of the rest covers copies that are
 * destroyed, released twice, released from within a release, or given to the wrong pool.
 */
#include "engine/pool/GameObjectPool.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A pool set up the way the game's pools are: copies named after the count made so far, parked under the
// pool's object and deactivated on release.
class PoolTest : public ::testing::Test {
protected:
    explicit PoolTest(int maxSize = GameObjectPool::kDefaultMaxSize)
        : pool(GameObjectPool::Actions{[this]() -> GameObject& {
                                           // The new copy is not yet counted when this runs, so
                                           // the first one is named Monster0.
                                           return scene.Create("Monster" + std::to_string(pool.CountAll()));
                                       },
                                       [this](GameObject& o) {
                                           journal.push_back("get " + o.Name());
                                           // Takes the copy out from under the store object, where
                                           // the release action parked it.
                                           o.SetParent(nullptr);
                                           o.SetActive(true);
                                       },
                                       [this](GameObject& o) {
                                           journal.push_back("release " + o.Name());
                                           o.SetParent(&store);
                                           o.GetTransform().SetLocalPosition({});
                                           o.SetActive(false);
                                       },
                                       [this](GameObject& o) { journal.push_back("destroy " + o.Name()); }},
               GameObjectPool::kDefaultCapacity, maxSize) {}

    // The first count covers copies ever made and does not drop when one is destroyed, so it can
    // exceed the sum of the other two.
    void ExpectCounts(int all, int active, int inactive) {
        EXPECT_EQ(pool.CountAll(), all);
        EXPECT_EQ(pool.CountActive(), active);
        EXPECT_EQ(pool.CountInactive(), inactive);
    }

    // The order of these members matters. The pool's actions use the scene, the store and the
    // journal, so the pool is declared last: it is built after them and torn down before them.
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject& store = scene.Create("MonsterPool");
    std::vector<std::string> journal;
    GameObjectPool pool;
};

TEST_F(PoolTest, NamesCountTheCopiesMadeAndGetIsLastInFirstOut) {
    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();
    EXPECT_EQ(a.Name() + b.Name() + c.Name(), "Monster0Monster1Monster2");
    ExpectCounts(3, 3, 0);
    // Releasing a and then c leaves c on top, so the next Get returns c and the one after it a.
    // With nothing left, the fourth copy is made.
    pool.Release(a);
    pool.Release(c);
    EXPECT_FALSE(c.ActiveSelf());
    EXPECT_EQ(c.Parent(), &store);
    ExpectCounts(3, 1, 2);
    EXPECT_EQ(&pool.Get(), &c);
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_TRUE(a.ActiveSelf());
    GameObject& d = pool.Get();
    EXPECT_EQ(d.Name(), "Monster3");
    ExpectCounts(4, 4, 0);
}

TEST_F(PoolTest, TheReleaseBeyondTheMaximumRunsTheReleaseActionThenDestroysTheCopy) {
    std::vector<GameObject*> copies;
    // One more than the default maximum of 100. They are released in the order they were made, so
    // Monster100 finds the pool full and Monster99 stays on top.
    for (int i = 0; i < 101; ++i)
        copies.push_back(&pool.Get());
    for (GameObject* o : copies)
        pool.Release(*o);
    ExpectCounts(101, 0, 100);
    // The destroy action only writes to the journal, so this shows that the pool itself destroys
    // the copy.
    EXPECT_TRUE(copies.back()->IsDestroyed());
    EXPECT_FALSE(copies[99]->IsDestroyed());
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"release Monster100", "destroy Monster100"}));
    EXPECT_EQ(&pool.Get(), copies[99]);
}

TEST_F(PoolTest, ADoubleReleaseIsRefusedWithTheExactMessage) {
    GameObject& a = pool.Get();
    pool.Release(a);
    // Emptied so that any entry found later must come from the refused second release.
    journal.clear();
    try {
        pool.Release(a);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Trying to release an object that has already been released to the pool.");
    }
    EXPECT_TRUE(journal.empty()); // the release action did not run again
    ExpectCounts(1, 0, 1);
}

TEST_F(PoolTest, LifeHandlesGoStaleAtReleaseAndAtTheNextGetWhileHandlesStay) {
    GameObject& a = pool.Get();
    LifeHandle<GameObject> firstLife = a;
    Handle<GameObject> handle = a;
    pool.Release(a);
    EXPECT_FALSE(firstLife);
    // Taken while the copy lies in the pool, this handle is valid for that stay only, and the next
    // Get ends it. A stay in the pool therefore counts as a life of its own.
    LifeHandle<GameObject> kept = a;
    EXPECT_TRUE(kept);
    pool.Get();
    EXPECT_FALSE(kept);
    EXPECT_TRUE(LifeHandle<GameObject>(a));
    EXPECT_EQ(handle.Get(), &a); // the object itself still exists throughout
}

TEST_F(PoolTest, AKeptCopyDestroyedFromOutsideIsNeverHandedOut) {
    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    // b was released last and would be next out. The inactive count drops at once, before the Tick
    // below frees the object, and Get has to pass over b to reach a.
    b.Destroy();
    ExpectCounts(2, 0, 1);
    EXPECT_EQ(&pool.Get(), &a);
    engine.Tick(); // b is freed
    // a is out and b is gone, so a new copy is made. Two were made before it, hence the name
    // Monster2.
    GameObject& c = pool.Get();
    EXPECT_EQ(c.Name(), "Monster2");
    ExpectCounts(3, 2, 0);
    EXPECT_NO_THROW(pool.Release(c)); // even if c took b's freed memory, it was never released
    ExpectCounts(3, 1, 1);
}

TEST_F(PoolTest, ReleasingADestroyedCopyLogsAnErrorAndKeepsNothing) {
    auto logs = LogCapture::Start();
    GameObject& a = pool.Get();
    a.Destroy();
    journal.clear();
    // Unlike a double release, this does not throw: the error is logged, and neither the release
    // action nor the destroy action runs.
    pool.Release(a);
    EXPECT_EQ(logs->Count(LogLevel::Error, "'Monster0' was released after it was destroyed"), 1);
    EXPECT_TRUE(journal.empty());
    ExpectCounts(1, 0, 0);
    // The destroyed copy still counts as made, so the next name is Monster1 and not Monster0
    // again.
    EXPECT_EQ(pool.Get().Name(), "Monster1");
}

TEST_F(PoolTest, ACopyHandedOutAgainCanBeGivenBackAgainButOnlyOnce) {
    GameObject& a = pool.Get();
    // Each Get must clear the mark that makes a second Release throw, and each refused Release
    // must leave the copy kept exactly once. Several rounds show that neither state leaks into the
    // next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pool.Release(a);
        EXPECT_THROW(pool.Release(a), std::logic_error);
        EXPECT_EQ(&pool.Get(), &a);
        ExpectCounts(1, 1, 0);
    }
    pool.Release(a);
    ExpectCounts(1, 0, 1);
}

TEST_F(PoolTest, KeptCopiesDestroyedFromOutsideAreSkippedWhereverTheyLieInTheOrder) {
    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();
    GameObject& d = pool.Get();
    for (GameObject* o : {&a, &b, &c, &d})
        pool.Release(*o);
    b.Destroy(); // in the middle
    c.Destroy();
    engine.Tick();
    // The kept order was a, b, c, d. With b and c destroyed, Get returns d, passes over both gaps
    // to a, and then has to make Monster4.
    ExpectCounts(4, 0, 2);
    EXPECT_EQ(&pool.Get(), &d);
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_EQ(pool.Get().Name(), "Monster4");
    ExpectCounts(5, 3, 0);
}

TEST_F(PoolTest, ManyCopiesDestroyedWhileHandedOutLeaveTheLiveOnesGivableBack) {
    auto logs = LogCapture::Start();
    std::vector<Handle<GameObject>> live;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = pool.Get();
        // Indexes 0, 3, up to 297 are destroyed, which makes 100 of the 300 and leaves 200 live.
        if (i % 3 == 0)
            o.Destroy(); // a third never comes back
        else
            live.emplace_back(o);
    }
    engine.Tick();
    for (int i = 0; i < 100; ++i)
        live.emplace_back(pool.Get()); // new copies: the pool forgets the destroyed ones meanwhile
    // 300 plus 100 copies were made, and 200 plus 100 of them are still out.
    ExpectCounts(400, 300, 0);
    // Plain handles are used because they follow the object itself and outlast its release, which
    // the name in the failure message relies on.
    for (const Handle<GameObject>& h : live)
        ASSERT_NO_THROW(pool.Release(*h.Get())) << h->Name();
    ExpectCounts(400, 0, 100); // the first 100 kept, the other 200 destroyed
    EXPECT_EQ(logs->Count(LogLevel::Error, "released after it was destroyed"), 0);
}

TEST_F(PoolTest, ACopyGivenBackToAnotherPoolOrBeforeAClearKeepsItsOwner) {
    // The get and destroy actions are left empty, which the pool accepts.
    GameObjectPool other{GameObjectPool::Actions{[this]() -> GameObject& { return scene.Create("Other"); },
                                                 {},
                                                 [](GameObject& o) { o.SetActive(false); },
                                                 {}}};
    GameObject& foreign = other.Get();
    other.Release(foreign); // kept there
    try {
        // The copy is already released, but in its own pool. This pool must report the wrong owner
        // rather than a double release, and must leave the other pool's count alone.
        pool.Release(foreign);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "GameObjectPool: 'Other' was not taken from this pool");
    }
    EXPECT_EQ(other.CountInactive(), 1);

    GameObject& out = pool.Get();
    GameObject& kept = pool.Get();
    pool.Release(kept);
    // Clear destroys only the kept copies. The one still out remains known to the pool and can
    // come back later, and the count of copies made stays at 2.
    pool.Clear();
    EXPECT_TRUE(kept.IsDestroyed());
    EXPECT_NO_THROW(pool.Release(out)); // still this pool's
    ExpectCounts(2, 0, 1);
    EXPECT_EQ(&pool.Get(), &out);
}

TEST(Pool, AReleaseActionThatGivesBackAnotherCopyKeepsBothInOrder) {
    Engine engine;
    // The actions need the pool before its declaration is complete, so they reach it through this
    // pointer. It is set right after construction and before the first Get, which is when an
    // action first runs.
    GameObjectPool* self = nullptr;
    GameObject* follower = nullptr;
    GameObjectPool pool{GameObjectPool::Actions{
        [&]() -> GameObject& { return engine.ActiveScene().Create("M" + std::to_string(self->CountAll())); },
        {},
        [&](GameObject& o) {
            if (follower && &o != follower) {
                // Cleared before the nested Release, because that call runs this same action for
                // the follower, which must then find nothing more to release.
                GameObject* f = std::exchange(follower, nullptr);
                self->Release(*f); // a leader takes its follower back with it
            }
        },
        {}}};
    self = &pool;
    GameObject& leader = pool.Get();
    follower = &pool.Get();
    GameObject& second = *follower;
    // The nested release finishes first, so the follower is kept below the leader.
    pool.Release(leader);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(&pool.Get(), &leader); // kept last, handed out first
    EXPECT_EQ(&pool.Get(), &second);
    EXPECT_EQ(pool.CountAll(), 2);
}

// Hears the copy's return to its pool; the first one destroys the copy from its hook.
class ReturnHook final : public Component {
public:
    bool destroys = false;
    int heard = 0;

protected:
    void OnReturnedToPool() override {
        ++heard;
        // Runs while the pool is still going through the copy's components, so the pool has to
        // notice the destruction between two hooks.
        if (destroys)
            Owner().Destroy();
    }
};

TEST_F(PoolTest, AReturnHookThatDestroysItsCopyEndsTheHooksAndKeepsNothing) {
    GameObject& copy = pool.Get();
    ReturnHook& first = copy.AddComponent<ReturnHook>();
    ReturnHook& second = copy.AddComponent<ReturnHook>();
    // Hooks are heard in the order the components were added, so the second one is still waiting
    // when the first destroys the copy.
    first.destroys = true;
    pool.Release(copy); // no release action on the destroyed copy (it threw on the reparenting)
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0); // a component of a destroyed copy hears nothing more
    EXPECT_EQ(pool.CountInactive(), 0);
    // There is no "release" entry: the hooks run before the release action, and the destruction
    // stops the pool from reaching it.
    EXPECT_EQ(journal, (std::vector<std::string>{"get Monster0"}));

    // A copy whose hooks leave it alone: every component hears its return.
    GameObject& other = pool.Get();
    ReturnHook& a = other.AddComponent<ReturnHook>();
    ReturnHook& b = other.AddComponent<ReturnHook>();
    pool.Release(other);
    EXPECT_EQ(a.heard + b.heard, 2);
    EXPECT_EQ(pool.CountInactive(), 1);
}

// A pooled monster's bindings: one made in Awake (once per object), one per spawn, and an optional
// give-back from its own OnDisable (the release action deactivates it).
class Spawned : public Component {
public:
    GameObjectPool* pool = nullptr;
    bool releaseOnDisable = false;
    // Both lifetimes start as ended, so a test that finds one alive knows that a hook has bound
    // it.
    Lifetime awakeLife = Lifetime::Ended();
    Lifetime spawnLife = Lifetime::Ended();
    std::vector<std::string>* journal = nullptr;

protected:
    void Awake() override { awakeLife = Life(); }
    void OnDisable() override {
        // When the pool's release action deactivates the copy, this calls Release again while the
        // outer one is still running. A destroyed owner is left out, since releasing it would only
        // log an error.
        if (releaseOnDisable && pool && !Owner().IsDestroyed())
            pool->Release(Owner());
    }
    void OnTakenFromPool() override {
        // Bound anew at each Get, because the previous spawn's life ended with its release.
        spawnLife = Life();
        if (journal)
            journal->push_back("taken " + Owner().Name());
    }
    void OnReturnedToPool() override {
        EXPECT_TRUE(spawnLife.Alive()); // still this spawn's life
        if (journal)
            journal->push_back("returned " + Owner().Name());
    }
};

class SpawnedPoolTest : public ::testing::Test {
protected:
    GameObject& Make() {
        // Numbered by its own counter rather than by the pool's count, because a second pool in
        // one of the tests also makes its copies here.
        GameObject& o = scene.Create("Bullet" + std::to_string(made++));
        Spawned& s = o.AddComponent<Spawned>();
        // The pool and the journal are set only after the component is added, so its hooks check
        // both for null.
        s.pool = &pool;
        s.journal = &journal;
        return o;
    }

    Engine engine;
    Scene& scene = engine.ActiveScene();
    std::vector<std::string> journal;
    int made = 0;
    GameObjectPool pool{GameObjectPool::Actions{[this]() -> GameObject& { return Make(); },
                                                [this](GameObject& o) {
                                                    journal.push_back("get " + o.Name());
                                                    o.SetActive(true);
                                                },
                                                [this](GameObject& o) {
                                                    journal.push_back("release " + o.Name());
                                                    o.SetActive(false);
                                                },
                                                {}}};
};

TEST_F(SpawnedPoolTest, ACopyReleasingItselfFromItsOwnDisableIsKeptOnce) {
    GameObject& a = pool.Get();
    a.GetComponent<Spawned>()->releaseOnDisable = true;
    // The release action deactivates the copy, OnDisable releases it again, and the nested call
    // must neither throw nor keep it a second time. Were it kept twice, the two Gets below would
    // return the same object.
    pool.Release(a);
    EXPECT_EQ(pool.CountInactive(), 1);
    GameObject& first = pool.Get();
    GameObject& second = pool.Get();
    EXPECT_NE(&first, &second); // two spawns never share one bullet
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST_F(SpawnedPoolTest, AFreshCopyIsBornAliveAndEachSpawnHasItsOwnLife) {
    GameObject& a = pool.Get();
    Spawned& s = *a.GetComponent<Spawned>();
    // The first Get must not begin a new life, or everything bound in Awake would be dead before
    // the copy is first used.
    EXPECT_TRUE(s.awakeLife.Alive()); // the first spawn keeps what Awake bound
    EXPECT_TRUE(s.spawnLife.Alive());
    LifeHandle<Spawned> firstSpawn = s.LifeSelf<Spawned>();
    // The key joins the object's id with its current life, so after a release and a new Get the id
    // is the same but the key differs.
    ObjectKey firstKey = Handle<Spawned>(s).Identity();
    pool.Release(a);
    EXPECT_FALSE(s.spawnLife.Alive());
    EXPECT_FALSE(firstSpawn);
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_TRUE(s.spawnLife.Alive()); // rebound by the per-spawn hook
    EXPECT_FALSE(firstSpawn);
    ObjectKey secondKey = Handle<Spawned>(s).Identity();
    EXPECT_EQ(secondKey.id, firstKey.id);
    EXPECT_NE(secondKey, firstKey); // a hit-once set tells the spawns apart
    // Only the first spawn is compared, as the second Get has added entries of its own. The get
    // action runs before the taken hook, and the returned hook before the release action.
    EXPECT_EQ(
        std::vector<std::string>(journal.begin(), journal.begin() + 4),
        (std::vector<std::string>{"get Bullet0", "taken Bullet0", "returned Bullet0", "release Bullet0"}));
}

TEST_F(SpawnedPoolTest, PrewarmMakesTheCopiesAheadAndTheirFirstSpawnKeepsItsAwakeBindings) {
    // Each copy goes through the release action to be parked, but without ending its life as an
    // ordinary release does. That is why the Awake binding is still alive after the first Get.
    pool.Prewarm(3);
    EXPECT_EQ(pool.CountInactive(), 3);
    EXPECT_EQ(journal.size(), 3u); // three release actions, no per-spawn hooks
    GameObject& a = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_TRUE(a.GetComponent<Spawned>()->awakeLife.Alive());
    EXPECT_TRUE(a.ActiveSelf());
    // The argument is the number of copies to have ready, not the number to add. One of the three
    // is out and two are kept, so nothing is made.
    pool.Prewarm(1); // already enough kept
    EXPECT_EQ(pool.CountAll(), 3);
}

TEST_F(SpawnedPoolTest, ACopyFromAnotherPoolOrOutsideIsRefused) {
    GameObjectPool other{GameObjectPool::Actions{[this]() -> GameObject& { return Make(); }, {}, {}, {}}};
    GameObject& foreign = other.Get();
    // Refused in both cases: one copy belongs to another pool, the other to none. The refusal
    // leaves the foreign copy untouched, so its own pool still takes it below.
    EXPECT_THROW(pool.Release(foreign), std::logic_error);
    EXPECT_THROW(pool.Release(scene.Create("Stray")), std::logic_error);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_NO_THROW(other.Release(foreign));
}

TEST(Pool, AThrowingGetOrReleaseActionDestroysTheCopyAndKeepsNothing) {
    Engine engine;
    bool failGet = false;
    bool failRelease = false;
    GameObjectPool pool{
        GameObjectPool::Actions{[&]() -> GameObject& { return engine.ActiveScene().Create("M"); },
                                [&](GameObject&) {
                                    if (failGet)
                                        throw std::runtime_error("get");
                                },
                                [&](GameObject&) {
                                    if (failRelease)
                                        throw std::runtime_error("release");
                                },
                                {}}};
    GameObject& a = pool.Get();
    failRelease = true;
    // The exception reaches the caller, but the copy is not left half released: it is destroyed
    // and counts as neither active nor kept.
    EXPECT_THROW(pool.Release(a), std::runtime_error);
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_EQ(pool.CountActive() + pool.CountInactive(), 0);
    failRelease = false;
    failGet = true;
    // The pool is empty, so this Get creates a copy before its action throws. The caller never
    // receives a reference to it, and so the pool must not count it as handed out.
    EXPECT_THROW(pool.Get(), std::runtime_error);
    EXPECT_EQ(pool.CountActive() + pool.CountInactive(), 0);
}

class SmallPoolTest : public PoolTest {
protected:
    // A maximum of two kept copies lets the tests fill the pool with few objects.
    SmallPoolTest() : PoolTest(2) {}
};

TEST_F(SmallPoolTest, AKeptCopyDestroyedFromOutsideGivesItsRoomToTheNextRelease) {
    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();
    pool.Release(a);
    pool.Release(b); // full
    // The pool is full, but one of its two places now holds a destroyed copy. That place must not
    // count, or the release of c would destroy c for want of room.
    a.Destroy();
    pool.Release(c);
    EXPECT_FALSE(c.IsDestroyed());
    ExpectCounts(3, 0, 2);
    EXPECT_EQ(&pool.Get(), &c);
    EXPECT_EQ(&pool.Get(), &b);
}

TEST_F(SmallPoolTest, ClearDestroysTheKeptCopies) {
    GameObject& a = pool.Get();
    GameObject& b = pool.Get();
    GameObject& c = pool.Get();
    for (GameObject* o : {&a, &b, &c})
        pool.Release(*o);
    EXPECT_TRUE(c.IsDestroyed()); // a maximum of 2
    pool.Clear();
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_TRUE(b.IsDestroyed());
    // Clear empties the pool but does not reset the number of copies made.
    ExpectCounts(3, 0, 0);
}

TEST(Pool, ActionsAndLimitsAreChecked) {
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{}), std::invalid_argument);
    auto create = [] {
        // This action would throw a runtime_error if called, so getting an invalid_argument below
        // also shows that the constructor checks its limits without making a copy.
        return std::function<GameObject&()>([]() -> GameObject& { throw std::runtime_error("x"); });
    };
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{.create = create()}, -1), std::invalid_argument);
    // The maximum must be at least 1, so a pool that could keep nothing is refused.
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{.create = create()}, 10, 0), std::invalid_argument);
}

} // namespace
} // namespace engine
