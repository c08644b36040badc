#include "engine/pool/GameObjectPool.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A pool set up the way the game's pools are: copies named after the count made so far, parked under the
// pool's object and deactivated on release.
class PoolTest : public ::testing::Test {
protected:
    explicit PoolTest(int maxSize = GameObjectPool::kDefaultMaxSize)
        : pool(GameObjectPool::Actions{[this]() -> GameObject& {
                                           return scene.Create("Monster" + std::to_string(pool.CountAll()));
                                       },
                                       [this](GameObject& o) {
                                           journal.push_back("get " + o.Name());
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

    void ExpectCounts(int all, int active, int inactive) {
        EXPECT_EQ(pool.CountAll(), all);
        EXPECT_EQ(pool.CountActive(), active);
        EXPECT_EQ(pool.CountInactive(), inactive);
    }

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
    for (int i = 0; i < 101; ++i)
        copies.push_back(&pool.Get());
    for (GameObject* o : copies)
        pool.Release(*o);
    ExpectCounts(101, 0, 100);
    EXPECT_TRUE(copies.back()->IsDestroyed());
    EXPECT_FALSE(copies[99]->IsDestroyed());
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"release Monster100", "destroy Monster100"}));
    EXPECT_EQ(&pool.Get(), copies[99]);
}

TEST_F(PoolTest, ADoubleReleaseIsRefusedWithTheExactMessage) {
    GameObject& a = pool.Get();
    pool.Release(a);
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
    b.Destroy();
    ExpectCounts(2, 0, 1);
    EXPECT_EQ(&pool.Get(), &a);
    engine.Tick(); // b is freed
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
    pool.Release(a);
    EXPECT_EQ(logs->Count(LogLevel::Error, "'Monster0' was released after it was destroyed"), 1);
    EXPECT_TRUE(journal.empty());
    ExpectCounts(1, 0, 0);
    EXPECT_EQ(pool.Get().Name(), "Monster1");
}

class SmallPoolTest : public PoolTest {
protected:
    SmallPoolTest() : PoolTest(2) {}
};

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
    ExpectCounts(3, 0, 0);
}

TEST(Pool, ActionsAndLimitsAreChecked) {
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{}), std::invalid_argument);
    auto create = [] {
        return std::function<GameObject&()>([]() -> GameObject& { throw std::runtime_error("x"); });
    };
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{.create = create()}, -1), std::invalid_argument);
    EXPECT_THROW(GameObjectPool(GameObjectPool::Actions{.create = create()}, 10, 0), std::invalid_argument);
}

} // namespace
} // namespace engine
