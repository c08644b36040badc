/*
 * Checks how game objects and their components live, change state and die inside an engine.
 * Destroy ends an object's life for handles and lookups at once, but its last hooks and the
 * release of its memory wait for a flush, which a Tick runs; many tests flag objects, tick, and
 * compare the journal with the expected hook order. Others cover active and enabled state,
 * hierarchy lookups, pooled lives, transforms and failing updates. The fixture gives each test its
 * own engine, scene and journal, and probe components write their hook calls to that journal.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include "engine/base/Probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>

// A game-side component (no namespace) whose Update fails.
class ThrowingTimer : public engine::Component {
protected:
    // The class name and this text both end up in the log line that the last test compares.
    void Update() override { throw std::runtime_error("what"); }
};

namespace engine {
namespace {

using test::NewJournal;
using test::Probe;

class ObjectTest : public ::testing::Test {
protected:
    // Declaration order matters: scene is initialised from engine, so engine has to come first.
    Engine engine;
    Scene& scene = engine.ActiveScene();
    std::shared_ptr<std::vector<std::string>> journal = NewJournal();
};

TEST_F(ObjectTest, DestroyDuringTheWalkSkipsTheObjectKeepsItReadableUntilTheFlush) {
    GameObject& a = scene.Create("A");
    GameObject& b = scene.Create("B");
    GameObject& child = scene.Create("BChild", &b);
    child.GetTransform().SetLocalPosition({1, 2, 3});
    auto& pa = a.AddComponent<Probe>(journal);
    b.AddComponent<Probe>(journal);
    child.AddComponent<Probe>(journal);
    engine.Tick();
    journal->clear();

    Handle<GameObject> hb = b;
    Handle<Probe> hchild = child.GetComponent<Probe>();
    std::string readName;
    Vec3 readPos{};
    // A was created first, so its Update runs before the turns of B and BChild, and both are
    // flagged by the time the walk reaches them.
    pa.onUpdate = [&](Probe&) {
        b.Destroy();
        b.Destroy(); // idempotent
        EXPECT_TRUE(b.IsDestroyed());
        EXPECT_TRUE(child.IsDestroyed());
        // Handles turn null at Destroy and not at the flush, although the memory behind them is
        // still there. A stale handle still gives the id.
        EXPECT_FALSE(hb);
        EXPECT_FALSE(hchild);
        EXPECT_EQ(hb.Id(), b.Id());
        readName = b.Name();                       // memory valid until the flush
        readPos = child.GetTransform().Position(); // still readable
        EXPECT_EQ(scene.Find("B"), nullptr);
    };
    engine.Tick();
    EXPECT_EQ(readName, "B");
    EXPECT_EQ(readPos, (Vec3{1, 2, 3}));
    // There is no Update line for B or BChild, and the child's hooks come before its parent's.
    EXPECT_EQ(*journal, (std::vector<std::string>{"A.Update", "BChild.OnDisable", "BChild.OnDestroy",
                                                  "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 1);
    EXPECT_EQ(hb.Get(), nullptr);
}

TEST_F(ObjectTest, DestroyInsideItsOwnCallbackAndCreateDuringTheWalk) {
    GameObject& a = scene.Create("A");
    auto& pa = a.AddComponent<Probe>(journal);
    int spawned = 0;
    pa.onUpdate = [&](Probe& self) {
        GameObject& made = scene.Create("Made" + std::to_string(++spawned));
        // Awake and OnEnable run right here inside AddComponent, but this frame's Start pass is
        // already over.
        made.AddComponent<Probe>(journal);
        self.Owner().Destroy();
        // This is still inside the destroyed object's own callback, so its component and name must
        // stay readable. The line lands before A.OnDisable because the hooks wait for the flush.
        journal->push_back("after destroy: " + self.Owner().Name());
    };
    engine.Tick();
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "Made1.Awake",
                                        "Made1.OnEnable", "after destroy: A", "A.OnDisable", "A.OnDestroy"}));
    journal->clear();
    engine.Tick(); // the made object starts and updates the frame after
    EXPECT_EQ(*journal, (std::vector<std::string>{"Made1.Start", "Made1.Update"}));
}

// The engine stops calling hooks a component left at their defaults; the ones it overrides still come every
// time, each paired with its opposite.
TEST_F(ObjectTest, HooksAComponentOverridesKeepComingWhenItsOtherHooksAreDefaults) {
    struct DisableOnly : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    struct EnableOnly : Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    GameObject& o = scene.Create("O");
    auto& disableOnly = o.AddComponent<DisableOnly>();
    auto& enableOnly = o.AddComponent<EnableOnly>();
    for (int round = 0; round < 3; ++round) {
        o.SetActive(false);
        o.SetActive(false); // no change, no call
        o.SetActive(true);
    }
    // SetEnabled acts on one component, so disableOnly stays at 3, one for each round above.
    enableOnly.SetEnabled(false);
    enableOnly.SetEnabled(true);
    EXPECT_EQ(disableOnly.disables, 3);
    EXPECT_EQ(enableOnly.enables, 5); // at its adding, three reactivations and one re-enable
}

// Destroyed in the reverse of their making: the flush still runs the deepest first, then creation order, and
// leaves the live children and roots in their order.
TEST_F(ObjectTest, TheFlushOrdersByDepthThenCreationAndKeepsTheLiveOnesInOrder) {
    GameObject& page = scene.Create("Page");
    std::vector<GameObject*> kids;
    for (const char* name : {"K0", "K1", "K2", "K3", "K4"})
        kids.push_back(&scene.Create(name, &page));
    GameObject& grandchild = scene.Create("G", kids[3]);
    GameObject& loose = scene.Create("Loose");
    GameObject& last = scene.Create("Last");
    for (GameObject* o : {&page, kids[0], kids[1], kids[2], kids[3], kids[4], &grandchild, &loose, &last})
        o->AddComponent<Probe>(journal);
    engine.Tick();
    journal->clear();

    // Flagged as Loose, K3, K1, with G dying through K3. The flush sorts them into G (depth 2), K1
    // and K3 (depth 1, by creation) and then Loose (depth 0).
    loose.Destroy();
    kids[3]->Destroy();
    kids[1]->Destroy();
    engine.Tick();
    EXPECT_EQ(*journal, (std::vector<std::string>{"Page.Update", "K0.Update", "K2.Update", "K4.Update",
                                                  "Last.Update", "G.OnDisable", "G.OnDestroy", "K1.OnDisable",
                                                  "K1.OnDestroy", "K3.OnDisable", "K3.OnDestroy",
                                                  "Loose.OnDisable", "Loose.OnDestroy"}));
    EXPECT_EQ(page.Children(), (std::vector<GameObject*>{kids[0], kids[2], kids[4]}));
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{&page, &last}));
    // Nine objects were made and four died: Loose, K1, K3 and G.
    EXPECT_EQ(scene.ObjectCount(), 5);
    journal->clear();
    engine.Tick(); // the freed ones left the update list
    EXPECT_EQ(*journal, (std::vector<std::string>{"Page.Update", "K0.Update", "K2.Update", "K4.Update",
                                                  "Last.Update"}));
}

// One flush taking children from several live parents (flagged in mixed order), a root, and a parent with
// its own children: every live list keeps its survivors in order.
TEST_F(ObjectTest, OneFlushPrunesEveryLiveParentAndTheRootsKeepingOrder) {
    std::vector<GameObject*> parents, roots;
    std::vector<std::vector<GameObject*>> kids(3);
    for (int p = 0; p < 3; ++p) {
        parents.push_back(&scene.Create("P" + std::to_string(p)));
        roots.push_back(parents.back());
        for (int k = 0; k < 6; ++k)
            kids[p].push_back(&scene.Create("K" + std::to_string(k), parents[p]));
    }
    GameObject& loose = scene.Create("Loose");
    // Created after P1's six kids and under the same parent, so P1 must come out with exactly its
    // original six. Inner dies with it.
    GameObject& dyingParent = scene.Create("Dying", parents[1]);
    scene.Create("Inner", &dyingParent);
    roots.push_back(&loose);
    GameObject& last = scene.Create("Last");
    roots.push_back(&last);
    engine.Tick();

    // The flagging jumps between parents, so pruning cannot count on siblings arriving together or
    // in order.
    kids[2][5]->Destroy();
    kids[0][1]->Destroy();
    loose.Destroy();
    kids[2][0]->Destroy();
    dyingParent.Destroy();
    kids[0][4]->Destroy();
    kids[2][2]->Destroy();
    engine.Tick();
    EXPECT_EQ(parents[0]->Children(),
              (std::vector<GameObject*>{kids[0][0], kids[0][2], kids[0][3], kids[0][5]}));
    EXPECT_EQ(parents[1]->Children(), kids[1]);
    EXPECT_EQ(parents[2]->Children(), (std::vector<GameObject*>{kids[2][1], kids[2][3], kids[2][4]}));
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{parents[0], parents[1], parents[2], &last}));
    // Four live roots plus 18 kids less the 5 flagged makes 17; Loose, Dying and Inner have left
    // the count too.
    EXPECT_EQ(scene.ObjectCount(), 4 + 18 - 5);
    parents[1]->Destroy(); // the parent and its children in one flush
    engine.Tick();
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{parents[0], parents[2], &last}));
    // Down from 17 to 10: P1 and its six kids.
    EXPECT_EQ(scene.ObjectCount(), 3 + 18 - 5 - 6);
}

TEST_F(ObjectTest, OnDestroyRunsChildrenFirstAndDestroysMadeThereFlushInLaterRounds) {
    GameObject& root = scene.Create("Root");
    GameObject& kid = scene.Create("Kid", &root);
    GameObject& other = scene.Create("Other");
    root.AddComponent<Probe>(journal);
    // Kid's hook flags Other while a flush is under way. Other is not part of that round, so a
    // second round of the same Tick takes it, after Root's hooks.
    kid.AddComponent<Probe>(journal).onDestroy = [&](Probe&) { other.Destroy(); };
    other.AddComponent<Probe>(journal);
    journal->clear();
    root.Destroy();
    engine.Tick();
    // Root and Kid were flagged before their first frame, so they get OnDisable and OnDestroy
    // without a Start or an Update.
    EXPECT_EQ(*journal, (std::vector<std::string>{"Other.Start", "Other.Update", "Kid.OnDisable",
                                                  "Kid.OnDestroy", "Root.OnDisable", "Root.OnDestroy",
                                                  "Other.OnDisable", "Other.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(ObjectTest, EndlessDestroyChainsStopAfterEightRoundsWithAnError) {
    auto capture = LogCapture::Start();
    int links = 0;
    // Freeing a link makes and flags the next one, so a flush round frees one link. The lambda
    // reaches itself through the reference to respawn, which therefore has to stay in scope for
    // both ticks.
    std::function<void(Probe&)> respawn = [&](Probe&) {
        if (++links > 12)
            return;
        GameObject& next = scene.Create("Chain");
        next.AddComponent<Probe>(journal).onDestroy = respawn;
        next.Destroy();
    };
    GameObject& first = scene.Create("Chain");
    first.AddComponent<Probe>(journal).onDestroy = respawn;
    first.Destroy();
    engine.Tick();
    EXPECT_EQ(capture->Count(LogLevel::Error, "8 rounds"), 1);
    // Eight rounds free links one to eight. The eighth call has already made and flagged a ninth,
    // which is left over when the flush gives up.
    EXPECT_EQ(links, 8);
    engine.Tick(); // the rest of the chain goes in the next frame's flush
    // Calls 9 to 12 each make another link and call 13 makes none, so five rounds finish the
    // chain, within the limit.
    EXPECT_EQ(links, 13);
    EXPECT_EQ(scene.ObjectCount(), 0);
    capture->Stop();
}

// Frees in many frames and in large batches: each flush frees exactly the flagged objects, whatever was
// freed before (the sanitizers watch the survivors' updates).
// One parent's list pruned by flushes of a few, many and most of its children (more than a filter of the
// dying ones could tell apart): exactly the survivors stay, in order.
TEST_F(ObjectTest, FlushesPruneOneParentsLongChildListToItsSurvivors) {
    GameObject& parent = scene.Create("Parent");
    // Entry i turns null once child i is destroyed, so later rounds skip it and no freed pointer
    // reaches the comparison.
    std::vector<GameObject*> children;
    for (int i = 0; i < 900; ++i)
        children.push_back(&scene.Create("c" + std::to_string(i), &parent));
    engine.Tick();
    // A round picks from what the earlier ones left. 129 indexes match i % 7 == 2, but 450 and 898
    // went in the first round, so 127 die. The last round finds seven: 0, 5, 10, 15, 20, 25 and
    // 35, since 30 went with the i % 7 batch.
    const std::function<bool(int)> rounds[] = {
        [](int i) { return i == 3 || i == 450 || i == 898; }, // a few, far apart
        [](int i) { return i % 7 == 2; },                     // over a hundred at once
        [](int i) { return i % 5 != 0; },                     // most of the rest
        [](int i) { return i < 40; },                         // the front
    };
    for (std::size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE(r);
        for (int i = 0; i < 900; ++i)
            if (children[i] && rounds[r](i)) {
                children[i]->Destroy();
                children[i] = nullptr;
            }
        engine.Tick();
        std::vector<GameObject*> left;
        for (GameObject* c : children)
            if (c)
                left.push_back(c);
        EXPECT_EQ(parent.Children(), left);
    }
}

TEST_F(ObjectTest, FlushesOverManyFramesFreeExactlyTheFlaggedObjects) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 400; ++i) {
        objects.push_back(&scene.Create("o" + std::to_string(i)));
        objects.back()->AddComponent<Probe>(journal);
    }
    engine.Tick();
    // One call is one batch and one flush. Entries are nulled because their objects are freed in
    // the Tick, and later calls must pass over them.
    auto destroyWhere = [&](auto pick) {
        for (int i = 0; i < 400; ++i)
            if (objects[i] && pick(i)) {
                objects[i]->Destroy();
                objects[i] = nullptr;
            }
        journal->clear();
        engine.Tick();
    };
    auto survivors = [&] {
        std::vector<GameObject*> left;
        for (GameObject* o : objects)
            if (o)
                left.push_back(o);
        return left;
    };
    destroyWhere([](int i) { return i == 7 || i == 390; }); // a few
    destroyWhere([](int i) { return i % 3 == 1; });         // a third at once
    destroyWhere([](int i) { return i % 3 == 2; });
    // Of the 400 indexes 134 are multiples of 3, and 390 went in the first batch, which leaves
    // 133.
    EXPECT_EQ(scene.ObjectCount(), 133);
    EXPECT_EQ(scene.Roots(), survivors());
    destroyWhere([](int i) { return i % 6 == 0; });
    journal->clear();
    engine.Tick();
    // One Update per survivor in creation order: a freed object still in the update list, or a
    // survivor dropped from it, would show up here.
    std::vector<std::string> updates;
    for (GameObject* o : survivors())
        updates.push_back(o->Name() + ".Update");
    EXPECT_EQ(*journal, updates);
    EXPECT_EQ(scene.Roots(), survivors());
    // 67 indexes are multiples of 6, but 390 was already gone, so 66 die and 133 - 66 = 67 stay.
    EXPECT_EQ(scene.ObjectCount(), 67);
}

// One row: the own active flags set beforehand, whose flag is then set to value, and the complete
// hook list, in order, which that single call must produce.
struct CascadeCase {
    const char* name;
    bool parentActive, childActive; // before
    char who;                       // 'P' or 'C'
    bool value;
    std::vector<std::string> hooks;
    bool childInHierarchy; // after
};

// Counts its frees (a freed object's components end with it).
class FreeCounter : public Component {
public:
    explicit FreeCounter(std::shared_ptr<int> freed) : _freed(std::move(freed)) {}
    // Runs when the component is really destroyed, so it counts frees and not flags. Shared
    // ownership keeps the counter valid for as long as a component can still count into it.
    ~FreeCounter() override { ++*_freed; }

private:
    std::shared_ptr<int> _freed;
};

// Each flush's dying objects come deepest first and by id within a depth, so their ids go up and down across
// the whole list (with the gaps of earlier flushes in it): every one of them is freed in that flush.
TEST_F(ObjectTest, FlushesAcrossDepthsFreeEveryDyingObjectWhereverItsIdLies) {
    // Chains root > child > grandchild, made one level at a time: each level's ids form one run.
    constexpr int kChains = 120;
    auto freed = std::make_shared<int>(0);
    // Object i of a level sits at level * kChains + i. Handles are kept instead of pointers
    // because Get returns null once an object is destroyed, also when it died through its parent.
    std::vector<Handle<GameObject>> all; // roots, then children, then grandchildren
    for (int level = 0; level < 3; ++level)
        for (int i = 0; i < kChains; ++i) {
            // The parent is the same chain one level up: for level 2 and i 5 that is index 1 * 120
            // + 5 = 125.
            GameObject* parent =
                level == 0 ? nullptr : all[static_cast<std::size_t>((level - 1) * kChains + i)].Get();
            GameObject& o = scene.Create("o" + std::to_string(level) + "_" + std::to_string(i), parent);
            o.AddComponent<FreeCounter>(freed);
            all.emplace_back(&o);
        }
    engine.Tick();
    struct Round {
        const char* what;
        std::function<bool(int level, int i)> dies;
    };
    // The formulas pick a different place per level. The spread row takes i % 9 == 4 for roots, i
    // % 7 == 3 for children and i % 5 == 2 for grandchildren; the run row takes 100 to 109, 60 to
    // 69 and 20 to 29.
    const Round rounds[] = {
        {"the last of each level", [](int level, int i) { return i == kChains - 1 - level; }},
        {"the first of each level", [](int level, int i) { return i == level; }},
        {"spread, each level its own", [](int level, int i) { return i % (9 - 2 * level) == 4 - level; }},
        {"one run per level, far apart",
         [](int level, int i) { return i / 10 == (10 - 4 * level + 12) % 12; }},
        {"grandchildren only", [](int level, int i) { return level == 2 && i % 2 == 0; }},
        {"every root left (with its chain)", [](int level, int) { return level == 0; }},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        int aliveBefore = 0;
        for (const auto& h : all)
            aliveBefore += h.Alive() ? 1 : 0;
        // Deepest first and from the back, so the flagging order is not the flush's.
        for (int level = 2; level >= 0; --level)
            for (int i = kChains - 1; i >= 0; --i)
                if (round.dies(level, i))
                    if (GameObject* o = all[static_cast<std::size_t>(level * kChains + i)].Get())
                        o->Destroy();
        // Counted after the flagging but before the flush: handles already read dead, also those
        // of descendants that went with a parent. In the first round root 119 takes 3 objects,
        // child 118 takes 2 and grandchild 117 is 1, so the count falls from 360 to 354 and the
        // flush must free 6.
        int alive = 0;
        for (const auto& h : all)
            alive += h.Alive() ? 1 : 0;
        *freed = 0;
        engine.Tick();
        EXPECT_EQ(*freed, aliveBefore - alive);
        EXPECT_EQ(scene.ObjectCount(), alive);
        for (int i = 0; i < kChains; ++i) {
            // Roots and children have one child at the most, so the child count must follow
            // whether the same chain's handle one level down is alive.
            for (int level = 0; level < 2; ++level) {
                if (GameObject* o = all[static_cast<std::size_t>(level * kChains + i)].Get()) {
                    EXPECT_EQ(o->ChildCount(),
                              all[static_cast<std::size_t>((level + 1) * kChains + i)].Alive() ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(ObjectTest, SetActiveCascadeTable) {
    // Hooks follow the state in the hierarchy and not the own flag. Activating a child under an
    // inactive parent sets its flag but calls nothing, and a parent's change passes over a child
    // whose own flag is off.
    const CascadeCase cases[] = {
        {"deactivate parent", true, true, 'P', false, {"P.OnDisable", "C.OnDisable"}, false},
        {"activate parent", false, true, 'P', true, {"P.OnEnable", "C.OnEnable"}, true},
        {"deactivate parent over inactive child", true, false, 'P', false, {"P.OnDisable"}, false},
        {"activate child under inactive parent", false, false, 'C', true, {}, false},
        {"activate child under active parent", true, false, 'C', true, {"C.OnEnable"}, true},
        {"no-op on the child", true, true, 'C', true, {}, true},
        {"no-op on the parent", false, true, 'P', false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& p = scene.Create("P");
        GameObject& ch = scene.Create("C", &p);
        p.AddComponent<Probe>(journal);
        ch.AddComponent<Probe>(journal);
        // Adding the probes and setting this state write hooks of their own, hence the clear
        // before the one call under test.
        p.SetActive(c.parentActive);
        ch.SetActive(c.childActive);
        journal->clear();
        (c.who == 'P' ? p : ch).SetActive(c.value);
        EXPECT_EQ(*journal, c.hooks);
        EXPECT_EQ(ch.ActiveInHierarchy(), c.childInHierarchy);
        // The pair is freed before the next row makes its own P and C, and the clear after the
        // Tick drops the hooks of that flush.
        p.Destroy();
        engine.Tick();
        journal->clear();
    }
}

TEST_F(ObjectTest, DisabledComponentsGetNoUpdateAndHooksFollowTheEnabledFlag) {
    GameObject& o = scene.Create("O");
    auto& probe = o.AddComponent<Probe>(journal);
    engine.Tick();
    journal->clear();
    // This call gives O.OnDisable. The repeat and the deactivation below change nothing for a
    // component that is already off, so the one OnEnable comes from the final SetActive(true).
    probe.SetEnabled(false);
    engine.Tick();
    probe.SetEnabled(false);
    o.SetActive(false);
    probe.SetEnabled(true); // inactive object: no hook yet
    o.SetActive(true);
    EXPECT_EQ(*journal, (std::vector<std::string>{"O.OnDisable", "O.OnEnable"}));
}

TEST_F(ObjectTest, HierarchyQueriesSkipDestroyedObjects) {
    GameObject& root = scene.Create("Canvas");
    GameObject& page = scene.Create("Page", &root);
    GameObject& a = scene.Create("btn", &page);
    GameObject& b = scene.Create("btn", &page);
    GameObject& c = scene.Create("label", &page);
    b.AddComponent<Probe>(journal);
    // Two children are called btn, and the first in child order wins. An object's Find takes a
    // path below itself, while the scene's path starts with a root's name.
    EXPECT_EQ(root.Find("Page/btn"), &a);
    EXPECT_EQ(scene.Find("Canvas/Page/label"), &c);
    EXPECT_EQ(root.Find("Page/none"), nullptr);
    EXPECT_EQ(page.ChildCount(), 3);
    EXPECT_EQ(c.Path(), "Canvas/Page/label");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), b.GetComponent<Probe>());
    // The upward search includes the object itself. The label finds nothing, because a sibling is
    // not on its way to the root.
    EXPECT_EQ(b.GetComponentInParent<Probe>(), b.GetComponent<Probe>());
    EXPECT_EQ(c.GetComponentInParent<Probe>(), nullptr);
    b.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    // Inactive objects are left out of the search unless this argument asks for them.
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    // No Tick follows, so this object is flagged but not freed. Counts, indexes and lookups
    // already pass over it: the second btn moves from index 1 to 0 and is now the one found by
    // name.
    a.Destroy();
    EXPECT_EQ(page.ChildCount(), 2);
    EXPECT_EQ(&page.Child(0), &b);
    EXPECT_EQ(&page.Child(1), &c);
    EXPECT_THROW(page.Child(2), std::out_of_range);
    EXPECT_EQ(root.Find("Page/btn"), &b);
    EXPECT_THROW(page.SetParent(&c), std::logic_error); // a cycle
}

TEST_F(ObjectTest, IdsIncreaseAndAreNeverReused) {
    // The id is copied out because the Tick below frees the object. The next one may get the same
    // memory but must still carry a greater id.
    ObjectId first = scene.Create("x").Id();
    scene.Find("x")->Destroy();
    engine.Tick();
    ObjectId second = scene.Create("y").Id();
    EXPECT_GT(second, first);
    EXPECT_EQ(scene.Find("y")->Tag(), "Untagged");
}

TEST_F(ObjectTest, LifeHandleGoesStaleWhenThePoolLifeMovesOnButHandleStaysValid) {
    GameObject& o = scene.Create("Pooled");
    auto& probe = o.AddComponent<Probe>(journal);
    // A LifeHandle belongs to the pool generation at which it was taken, a Handle to the object
    // itself. A bump ends the first kind, and tokens from Life with it, while the component stays
    // in place.
    LifeHandle<Probe> life = probe;
    LifeHandle<Component> asBase = life; // derived to base, as Handle does
    Handle<Probe> handle = probe;
    Lifetime token = probe.Life();
    EXPECT_TRUE(life);
    EXPECT_EQ(asBase.Get(), &probe);
    const ObjectKey firstSpawn = life.Identity();
    o.BumpPoolGeneration(); // released
    EXPECT_FALSE(life);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(asBase.Identity(), firstSpawn); // still readable, and the key of that spawn only
    EXPECT_FALSE(token.Alive());
    EXPECT_TRUE(handle);
    // Taken at generation 1, so it is alive where the first handle, from generation 0, is not. The
    // second bump ends it too, and the first one does not come back.
    LifeHandle<Probe> next = probe;
    EXPECT_TRUE(next);
    o.BumpPoolGeneration(); // taken again
    EXPECT_FALSE(next);
    EXPECT_FALSE(life);
    EXPECT_EQ(o.PoolGeneration(), 2u);
    // The id survives both bumps, but the whole key differs from the first spawn's, so keys can
    // tell two spawns of one object apart.
    EXPECT_EQ(LifeHandle<Probe>(probe).Identity().id, firstSpawn.id);
    EXPECT_NE(LifeHandle<Probe>(probe).Identity(), firstSpawn);
}

TEST_F(ObjectTest, TransformWorldValuesAndSetParentKeepsTheWorldPosition) {
    GameObject& parent = scene.Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, -1});
    parent.GetTransform().SetLocalEuler({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = scene.Create("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0.5f});
    // Local (1, 0, 0.5) is scaled to (2, 0, 0.5), turned by 90 degrees to (0, 2, 0.5) and moved by
    // (10, 0, -1), which gives (10, 2, -0.5).
    Vec3 w = child.GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, -0.5, 1e-6);
    EXPECT_NEAR(child.GetTransform().RotationZ(), 90, 1e-6);
    EXPECT_EQ(child.GetTransform().LossyScale(), (Vec3{2, 2, 1}));

    GameObject& other = scene.Create("Other");
    other.GetTransform().SetLocalPosition({-3, 4, 0});
    // The new local position is worked out from the old world one. Other has no rotation or
    // scaling of its own, so local x becomes 10 - (-3) = 13.
    child.SetParent(&other);
    Vec3 kept = child.GetTransform().Position();
    EXPECT_NEAR(kept.x, 10, 1e-5);
    EXPECT_NEAR(kept.y, 2, 1e-5);
    EXPECT_NEAR(kept.z, -0.5, 1e-6);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 13, 1e-5);
    EXPECT_EQ(&other.Child(0), &child);
    EXPECT_EQ(parent.ChildCount(), 0);

    // SetPosition takes world coordinates: under Other at (-3, 4, 0) the local position has to
    // become (3, -4, 0).
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-5);
}

TEST_F(ObjectTest, InverseWithAZeroScaleGivesZeroNeverNaN) {
    GameObject& flat = scene.Create("Flat");
    // Going from world to local undoes the parent's scale by division, and x and z are 0 here.
    // Those axes give 0, while y is divided by 1 and keeps its 7.
    flat.GetTransform().SetLocalScale({0, 1, 0});
    GameObject& child = scene.Create("Child", &flat);
    child.GetTransform().SetPosition({5, 7, 3});
    Vec3 local = child.GetTransform().LocalPosition();
    EXPECT_EQ(local.x, 0);
    EXPECT_EQ(local.y, 7);
    EXPECT_EQ(local.z, 0);
    GameObject& loose = scene.Create("Loose");
    loose.GetTransform().SetLocalPosition({1, 1, 1});
    // Reparenting converts the world position into the flat parent's space, a second way to meet
    // the zero scale. No position under this parent can keep x at 1, so the check asks for finite
    // numbers and not for a kept position.
    loose.SetParent(&flat);
    Vec3 l = loose.GetTransform().LocalPosition();
    Vec3 s = loose.GetTransform().LocalScale();
    for (float v : {l.x, l.y, l.z, s.x, s.y, s.z})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ObjectTest, OneThrowingUpdateIsLoggedOnceNamingTheObjectAndTheOthersStillRun) {
    scene.Create("Before").AddComponent<Probe>(journal);
    scene.Create("Game").AddComponent<ThrowingTimer>();
    scene.Create("After").AddComponent<Probe>(journal);
    // The timer fails in this frame too, before the capture starts. Its error in the next frame
    // shows that a throw does not take a component out of the walk.
    engine.Tick();
    journal->clear();
    auto capture = LogCapture::Start();
    engine.Tick();
    capture->Stop();
    EXPECT_EQ(*journal, (std::vector<std::string>{"Before.Update", "After.Update"}));
    // An ASSERT, because the next line reads the first captured entry and needs one to exist.
    ASSERT_EQ(capture->Count(LogLevel::Error), 1);
    EXPECT_EQ(capture->Lines()[0].text, "Update of ThrowingTimer on 'Game': what");
}

} // namespace
} // namespace engine
