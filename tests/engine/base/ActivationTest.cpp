/*
 * Pins down which activation hooks run, and in what order, as objects are hidden, shown, moved,
 * copied and destroyed, while components with nothing to hear may be passed over. Small listener
 * components write what they hear into one shared journal, and comparing it with an exact list
 * catches a missing, extra or misplaced call. Where components must be settled or dormant first,
 * the object is ticked and toggled beforehand and the journal cleared just before the measured
 * step. The table tests share one engine and scene across their cases, so each case destroys its
 * objects and ticks before the next begins.
 */
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Overrides no hook: once it has been enabled, disabled and updated it has nothing left to do.
class Quiet : public Component {};

// Records the activation hooks it overrides as "<tag>.on" / "<tag>.off".
class Hears : public Component {
public:
    Hears(Journal journal, std::string tag, bool enable = true, bool disable = true)
        : _journal(std::move(journal)), _tag(std::move(tag)), _enable(enable), _disable(disable) {}
    bool hideOnEnable = false;
    std::function<void()> alsoOnEnable;

protected:
    // Writes to the journal before doing anything else, so whatever the two extras below set off
    // is recorded after this component's own ".on".
    void OnEnable() override {
        if (_enable)
            _journal->push_back(_tag + ".on");
        if (alsoOnEnable)
            alsoOnEnable();
        if (hideOnEnable) {
            // Cleared before hiding, so the next show is an ordinary one. SetActive runs inside
            // this hook, which means OnDisable is heard before OnEnable has returned.
            hideOnEnable = false;
            Owner().SetActive(false);
        }
    }
    void OnDisable() override {
        if (_disable)
            _journal->push_back(_tag + ".off");
    }

private:
    Journal _journal;
    std::string _tag;
    // These only silence the journal. Both hooks are overridden whatever the flags say, so a
    // component that records one of them still receives the other.
    bool _enable, _disable;
};

// Records its activation hooks as "s.on" / "s.off" and, once drowsy, goes dormant after each.
class Drowsy : public Component {
public:
    explicit Drowsy(Journal journal) : _journal(std::move(journal)) {}
    bool drowsy = false;
    // Gives tests a public way to end this one component's dormancy, where
    // ComponentHooks::EndDormancy ends all of them.
    void Rouse() { RouseFromDormancy(); }
    // The table cases use lambdas that capture nothing, so they reach the fixture's journal
    // through the component they are handed.
    const Journal& journal() const { return _journal; }

protected:
    void OnEnable() override { Heard("s.on"); }
    void OnDisable() override { Heard("s.off"); }

private:
    // The entry comes first and dormancy second, so a drowsy component still records the hook that
    // sends it to sleep. After that it stays out of the journal until it is roused or something
    // other than a show or hide calls its hooks.
    void Heard(const char* hook) {
        _journal->push_back(hook);
        if (drowsy)
            GoDormant();
    }
    Journal _journal;
};

// Overrides Start but neither activation hook, so a show has nothing to call on it and yet must
// still leave it due to start.
class StartOnly : public Component {
public:
    explicit StartOnly(Journal journal) : _journal(std::move(journal)) {}

protected:
    void Start() override { _journal->push_back("started"); }

private:
    Journal _journal;
};

class ActivationTest : public ::testing::Test {
protected:
    // Hides and shows the object over a few frames, so the quiet components have run every default.
    void Cycle(GameObject& o, int rounds) {
        // Each round ends with a show, so the object is active afterwards. The ticks fall once
        // while it is shown and once while it is hidden.
        for (int i = 0; i < rounds; ++i) {
            engine.Tick();
            o.SetActive(false);
            engine.Tick();
            o.SetActive(true);
        }
    }

    Engine engine;
    // Taken from the engine above, so the engine has to stay declared first.
    Scene& scene = engine.ActiveScene();
    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(ActivationTest, QuietComponentsAmongListenersLeaveEveryHookInOrder) {
    struct Case {
        const char* name;
        // q quiet, e enable only, d disable only, h both; the listeners are tagged by their place.
        std::string parts;
    };
    const Case cases[] = {
        {"listeners between quiet ones", "qeqdhq"},
        {"listeners only", "hed"},
        {"quiet only", "qqq"},
        {"listeners after many quiet ones", std::string(33, 'q') + "hqdqe"},
        {"listeners spread over many components",
         "h" + std::string(30, 'q') + "eqqd" + std::string(30, 'q') + "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.Create("O");
        std::vector<std::string> on, off;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            // The tag is the component's place in the string. For "qeqdhq" the listeners sit at 1,
            // 3 and 4, so a show must record 1.on, 4.on and a hide 3.off, 4.off. Both lists run in
            // the order the components were added; hiding does not reverse it.
            const std::string tag = std::to_string(i);
            const char kind = c.parts[i];
            if (kind == 'q')
                o.AddComponent<Quiet>();
            else
                o.AddComponent<Hears>(journal, tag, kind != 'd', kind != 'e');
            if (kind == 'h' || kind == 'e')
                on.push_back(tag + ".on");
            if (kind == 'h' || kind == 'd')
                off.push_back(tag + ".off");
        }
        Cycle(o, 2);
        // Repeated with a tick between rounds, because a component passed over once must not put
        // the later rounds out of step.
        for (int round = 0; round < 3; ++round) {
            journal->clear();
            o.SetActive(false);
            EXPECT_EQ(*journal, off);
            journal->clear();
            o.SetActive(true);
            EXPECT_EQ(*journal, on);
            engine.Tick();
        }
        o.Destroy();
        engine.Tick();
    }
}

TEST_F(ActivationTest, AHookHidingItsObjectStopsTheRestPastQuietComponents) {
    GameObject& o = scene.Create("O");
    // The order of adding matters: the hider must come before the listener it cuts off, with a
    // quiet component between them.
    auto& hider = o.AddComponent<Hears>(journal, "hider");
    o.AddComponent<Quiet>();
    o.AddComponent<Hears>(journal, "later");
    Cycle(o, 2);
    o.SetActive(false);
    journal->clear();
    hider.hideOnEnable = true;
    o.SetActive(true);
    // The hide happens inside the first hook, so "hider.off" follows at once. "later" had not been
    // enabled by this show, so it hears neither hook.
    EXPECT_EQ(*journal, (std::vector<std::string>{"hider.on", "hider.off"}));
    EXPECT_FALSE(o.ActiveInHierarchy());
    journal->clear();
    // The hider has cleared its own flag, so this show runs to the end and reaches "later", which
    // shows that the broken-off one left no stale state behind.
    o.SetActive(true);
    EXPECT_EQ(*journal, (std::vector<std::string>{"hider.on", "later.on"}));
}

TEST_F(ActivationTest, AComponentWaitingToStartIsWokenByActivationThoughItHearsNoHook) {
    GameObject& parent = scene.Create("P");
    GameObject& o = scene.Create("O", &parent);
    o.AddComponent<Quiet>();
    o.AddComponent<StartOnly>(journal);
    // No tick has run yet, so the component is still waiting to start while its parent is toggled.
    // The toggling ends hidden, and the two ticks that follow must not start it.
    parent.SetActive(false); // both defaults have run before its Start pass
    parent.SetActive(true);
    parent.SetActive(false);
    engine.Tick();
    engine.Tick();
    EXPECT_TRUE(journal->empty());
    // This show calls no hook on the component, but the next tick must find it, and start it
    // exactly once.
    parent.SetActive(true);
    engine.Tick();
    EXPECT_EQ(*journal, (std::vector<std::string>{"started"}));
}

TEST_F(ActivationTest, ActiveLifeEndsAtTheFirstDeactivationAfterItWasTaken) {
    GameObject& parent = scene.Create("P");
    GameObject& o = scene.Create("O", &parent);
    o.AddComponent<Quiet>();
    const Lifetime whileActive = o.ActiveLife();
    parent.SetActive(false);
    EXPECT_FALSE(whileActive.Alive());
    // A life may also be taken while the object is inactive. It then outlasts the next show and
    // ends at the hide after that.
    const Lifetime whileInactive = o.ActiveLife();
    parent.SetActive(true);
    EXPECT_TRUE(whileInactive.Alive());
    o.SetActive(false);
    EXPECT_FALSE(whileInactive.Alive());
    o.SetActive(true);
    // With no life handed out there is nothing to end here, and the life taken after the next show
    // must not be affected by this hide.
    o.SetActive(false); // nothing taken since the last one
    o.SetActive(true);
    const Lifetime afterQuietRounds = o.ActiveLife();
    EXPECT_TRUE(afterQuietRounds.Alive());
    parent.SetActive(false);
    EXPECT_FALSE(afterQuietRounds.Alive());
    parent.SetActive(true);
    const Lifetime untilDestroyed = o.ActiveLife();
    // Ends the life at once; no tick is needed.
    o.Destroy();
    EXPECT_FALSE(untilDestroyed.Alive());
}

// A dormant component is passed by while its object is hidden and shown; whatever else calls its hooks, or
// the end of every dormancy, finds its enable state as if the hooks had run: each case starts with the
// object just hidden and the component dormant.
TEST_F(ActivationTest, ADormantComponentIsPassedByAndCaughtUpWhenAnythingElseAsksIt) {
    using Hooks = std::vector<std::string>;
    // Holds references, so each case acts on the objects built for it in the loop below.
    struct Setup {
        GameObject& parent;
        GameObject& o;
        Hears& a;
        Drowsy& s;
    };
    struct Case {
        const char* name;
        std::function<void(Setup&)> act;
        Hooks hooks;
    };
    const Case cases[] = {
        {"shown and hidden",
         [](Setup& t) {
             // The dormant component was left out of all three flips, so no "s" entry appears at
             // all.
             t.o.SetActive(true);
             t.o.SetActive(false);
             t.o.SetActive(true);
         },
         {"a.on", "b.on", "a.off", "b.off", "a.on", "b.on"}},
        {"disabled and enabled while shown",
         [](Setup& t) {
             // The show itself passes the component by. Disabling it must still record "s.off",
             // since it counts as enabled from the show on although it never heard "s.on".
             t.o.SetActive(true);
             t.s.SetEnabled(false);
             t.s.SetEnabled(true);
         },
         {"a.on", "b.on", "s.off", "s.on"}},
        {"disabled while hidden, then shown and enabled",
         [](Setup& t) {
             // Its object is hidden, so the component already counts as off and disabling it
             // records nothing. The show then leaves it out because it is disabled, and "s.on"
             // comes with SetEnabled(true), after "b.on".
             t.s.SetEnabled(false);
             t.o.SetActive(true);
             t.s.SetEnabled(true);
         },
         {"a.on", "b.on", "s.on"}},
        {"every dormancy ended while shown",
         [](Setup& t) {
             // Ending dormancy calls no hook by itself. It brings the component's state up to
             // shown, and so the hide reaches it in its own place between a and b.
             t.o.SetActive(true);
             ComponentHooks::EndDormancy();
             t.o.SetActive(false);
         },
         {"a.on", "b.on", "a.off", "s.off", "b.off"}},
        {"roused while hidden, then shown",
         [](Setup& t) {
             // Roused while hidden, it counts as off, which matches its object, so the next show
             // calls it like any other listener.
             t.s.Rouse();
             t.o.SetActive(true);
         },
         {"a.on", "s.on", "b.on"}},
        {"its parent hidden, every dormancy ended, the parent shown",
         [](Setup& t) {
             // Here the object goes inactive through its parent and keeps its own flag. The
             // dormancy ends in that hidden state, so showing the parent must bring "s.on".
             t.o.SetActive(true);
             t.parent.SetActive(false);
             ComponentHooks::EndDormancy();
             t.parent.SetActive(true);
         },
         {"a.on", "b.on", "a.off", "b.off", "a.on", "s.on", "b.on"}},
        {"roused by an earlier hook of the showing: caught up as shown",
         [](Setup& t) {
             // The rousing happens partway through the show, after a's hook and before the
             // component's turn. It is caught up as already shown, so no "s.on" follows, but the
             // later hide does record "s.off".
             t.a.alsoOnEnable = [&s = t.s] { s.Rouse(); };
             t.o.SetActive(true);
             t.a.alsoOnEnable = nullptr;
             t.o.SetActive(false);
         },
         {"a.on", "b.on", "a.off", "s.off", "b.off"}},
        {"destroyed while shown",
         [](Setup& t) {
             // Destroying a shown object disables its components, and the dormant one must get its
             // "s.off" as well, although it slept through the show.
             t.o.SetActive(true);
             t.o.Destroy();
             t.o.GetEngine().Tick();
         },
         {"a.on", "b.on", "a.off", "s.off", "b.off"}},
        {"destroyed while hidden",
         [](Setup& t) {
             // Everything already counts as off, so destruction has no hook left to call.
             t.o.Destroy();
             t.o.GetEngine().Tick();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.Create("P");
        GameObject& o = scene.Create("O", &parent);
        Hears& a = o.AddComponent<Hears>(journal, "a");
        Drowsy& s = o.AddComponent<Drowsy>(journal);
        o.AddComponent<Hears>(journal, "b");
        Cycle(o, 1); // started, its default Update run
        // Set only after the warm-up, so that the component hears its first hooks normally. The
        // hide on the next line is then the one that records "s.off" and sends it to sleep.
        s.drowsy = true;
        o.SetActive(false);
        EXPECT_TRUE(s.Dormant());
        journal->clear();
        Setup setup{parent, o, a, s};
        c.act(setup);
        EXPECT_EQ(*journal, c.hooks);
        parent.Destroy();
        engine.Tick();
        journal->clear();
    }
}

// An object whose showing and hiding ask nothing (a dormant component, a settled one, no child) flips without
// its walk; whatever gives it something to do while hidden is heard at the next show and at the hide after.
TEST_F(ActivationTest, AnObjectWithNothingToAskHearsWhatItGetsAfterwards) {
    using Hooks = std::vector<std::string>;
    struct Setup {
        GameObject& o;
        Drowsy& s;
        // Stays null in cases that make no child, and the checks on a child's state are then
        // skipped.
        GameObject* child = nullptr; // one the case put below o
    };
    struct Case {
        const char* name;
        std::function<void(Setup&)> act; // o hidden, having flipped with nothing to ask
        Hooks hooks;                     // from the act on, through o shown and hidden again
    };
    const Case cases[] = {
        {"nothing", [](Setup&) {}, {}},
        {"a listening component attached",
         [](Setup& t) { t.o.AddComponent<Hears>(t.s.journal(), "h"); },
         {"h.on", "h.off"}},
        {"the dormant component roused (dormant again once shown)", [](Setup& t) { t.s.Rouse(); }, {"s.on"}},
        {"every dormancy ended", [](Setup&) { ComponentHooks::EndDormancy(); }, {"s.on"}},
        {"a child made below it",
         [](Setup& t) {
             // The child is made under a hidden object, so attaching the listener records nothing.
             // Its first entry comes with the show.
             t.child = &t.o.GetScene().Create("C", &t.o);
             t.child->AddComponent<Hears>(t.s.journal(), "c");
         },
         {"c.on", "c.off"}},
        {"a child moved below it",
         [](Setup& t) {
             // Made as an active root, the child hears "c.on" as soon as its listener is attached
             // and "c.off" when it moves under the hidden object. The show and hide that follow
             // add the second pair.
             t.child = &t.o.GetScene().Create("C");
             t.child->AddComponent<Hears>(t.s.journal(), "c");
             t.child->SetParent(&t.o);
         },
         {"c.on", "c.off", "c.on", "c.off"}},
        {"a copy made below it",
         [](Setup& t) {
             // The copy brings a child of its own and no listener, so the journal stays empty.
             // What this case tests is the walk below, which checks the active state of both
             // levels.
             GameObject& source = t.o.GetScene().Create("Source");
             t.o.GetScene().Create("Inner", &source);
             t.child = &t.o.GetScene().Instantiate(source, &t.o);
             source.Destroy();
         },
         {}},
        {"its activation life taken while shown",
         [](Setup& t) {
             // A life taken while shown gives the next hide something to do, even though no
             // component has anything to hear.
             t.o.SetActive(true);
             const Lifetime life = t.o.ActiveLife();
             t.o.SetActive(false);
             t.s.journal()->push_back(life.Alive() ? "life alive" : "life ended");
         },
         {"life ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.Create("O");
        o.AddComponent<Quiet>();
        Drowsy& s = o.AddComponent<Drowsy>(journal);
        Cycle(o, 1); // started, every default run
        s.drowsy = true;
        o.SetActive(false); // dormant from here
        o.SetActive(true);  // nothing to ask
        o.SetActive(false);
        journal->clear();
        Setup setup{o, s};
        c.act(setup);
        o.SetActive(true);
        if (setup.child) {
            EXPECT_TRUE(setup.child->ActiveInHierarchy());
            // Follows the first child at each level down to a leaf, comparing the active state
            // with the one read from the chain of own flags, so a level missed by the show is
            // noticed.
            for (GameObject* below = setup.child; below;
                 below = below->ChildCount() ? &below->Child(0) : nullptr)
                EXPECT_EQ(below->ActiveInHierarchy(), below->ActiveSelfChain());
        }
        o.SetActive(false);
        if (setup.child) {
            EXPECT_FALSE(setup.child->ActiveInHierarchy());
        }
        EXPECT_EQ(*journal, c.hooks);
        o.Destroy();
        engine.Tick();
        journal->clear();
    }
}

// Re-shows its object from its own OnDisable, once.
class Stubborn : public Component {
public:
    bool armed = true;

protected:
    void OnDisable() override {
        if (armed) {
            // Disarmed before showing again, so a later hide of the same object sticks. The shared
            // checks at the end of the test hide the parent once more and count on that.
            armed = false;
            Owner().SetActive(true);
        }
    }
};

// A show reads the parent's state kept beside the child: however the parent's state was reached while the
// child was hidden, the shown child is active exactly when its whole chain is, and follows the parent after.
TEST_F(ActivationTest, AShownChildFollowsItsParentHoweverTheParentGotThere) {
    struct Tree {
        GameObject& grand;
        GameObject& parent;
        GameObject& other; // a second root
        // A pointer where the others are references, because some cases put a different object
        // here as the one to check.
        GameObject* child;
    };
    struct Case {
        const char* name;
        std::function<void(Tree&)> act; // with the child hidden under the active parent
        bool shownActive;
    };
    // Builds a root with one hidden child, copies it under the tree's parent and drops the
    // original. The flag is the copied root's own state, so the child's state must come from the
    // copy's surroundings and not from where the original stood.
    auto templateChild = [](Tree& t, bool parentActive) {
        GameObject& source = t.other.GetScene().Create("Source");
        source.SetActive(parentActive);
        t.other.GetScene().Create("C", &source).SetActive(false);
        GameObject& copy = t.other.GetScene().Instantiate(source, &t.parent);
        source.Destroy();
        t.child = &copy.Child(0);
    };
    const Case cases[] = {
        {"parent hidden", [](Tree& t) { t.parent.SetActive(false); }, false},
        {"parent hidden and shown again",
         [](Tree& t) {
             t.parent.SetActive(false);
             t.parent.SetActive(true);
         },
         true},
        {"grandparent hidden", [](Tree& t) { t.grand.SetActive(false); }, false},
        {"grandparent hidden, parent hidden, grandparent shown",
         [](Tree& t) {
             // The parent is hidden while already inactive through the grandparent, so its active
             // state doesn't change at that moment. Its own flag must still count once the
             // grandparent is back, and the child must stay inactive.
             t.grand.SetActive(false);
             t.parent.SetActive(false);
             t.grand.SetActive(true);
         },
         false},
        {"made under a hidden parent",
         [](Tree& t) {
             t.parent.SetActive(false);
             t.child = &t.parent.GetScene().Create("C2", &t.parent);
             t.child->SetActive(false);
         },
         false},
        {"moved under a hidden root",
         [](Tree& t) {
             t.other.SetActive(false);
             t.child->SetParent(&t.other);
         },
         false},
        {"moved from a hidden parent under an active root",
         [](Tree& t) {
             // The move changes the hidden child's parent and nothing else. Its later show must
             // follow the new active parent and forget the hidden one.
             t.parent.SetActive(false);
             t.child->SetParent(&t.other);
         },
         true},
        {"moved from a hidden parent to the roots",
         [](Tree& t) {
             t.parent.SetActive(false);
             t.child->SetParent(nullptr);
         },
         true},
        {"copied under a hidden parent",
         [&](Tree& t) {
             t.parent.SetActive(false);
             templateChild(t, true);
         },
         false},
        {"copied below a hidden copied parent", [&](Tree& t) { templateChild(t, false); }, false},
        {"copied below an active copied parent", [&](Tree& t) { templateChild(t, true); }, true},
        {"parent's hook showed it again as it hid",
         [](Tree& t) {
             t.parent.AddComponent<Stubborn>();
             t.parent.SetActive(false);
         },
         true},
        {"a sibling's hook hid the parent as it showed (the child after the sibling)",
         [](Tree& t) {
             t.parent.SetActive(false);
             Scene& scene = t.parent.GetScene();
             Hears& sibling = scene.Create("S", &t.parent)
                                  .AddComponent<Hears>(std::make_shared<std::vector<std::string>>(), "s");
             sibling.alsoOnEnable = [&t, &sibling] {
                 sibling.alsoOnEnable = nullptr;
                 t.parent.SetActive(false);
             };
             t.child = &scene.Create("C2", &t.parent);
             t.child->SetActive(false);
             t.parent.SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& grand = scene.Create("G");
        GameObject& parent = scene.Create("P", &grand);
        GameObject& other = scene.Create("R");
        Tree t{grand, parent, other, &scene.Create("C", &parent)};
        // Hidden before the case acts, so each change above the child happens while it isn't part
        // of any show or hide.
        t.child->SetActive(false);
        c.act(t);
        // Read after the act, since the case may have replaced the child.
        GameObject& child = *t.child;
        child.SetActive(true);
        EXPECT_EQ(child.ActiveInHierarchy(), c.shownActive);
        EXPECT_EQ(child.ActiveInHierarchy(), child.ActiveSelfChain());
        // Every ancestor shown, then the parent hidden and shown: the child follows each time, also through a
        // hide and show of its own.
        for (GameObject* o = child.Parent(); o; o = o->Parent())
            o->SetActive(true);
        EXPECT_TRUE(child.ActiveInHierarchy());
        // A child moved to the roots has no parent, so this part is skipped for it.
        if (GameObject* p = child.Parent()) {
            p->SetActive(false);
            // With the parent hidden, the child's own hide and show must not make it active. The
            // parent's show afterwards has to pick up the child's own flag again.
            child.SetActive(false);
            child.SetActive(true);
            EXPECT_FALSE(child.ActiveInHierarchy());
            p->SetActive(true);
            EXPECT_TRUE(child.ActiveInHierarchy());
        }
        grand.Destroy();
        other.Destroy();
        // A child still inside one of the two trees goes with them; the one moved to the roots has
        // to be destroyed here.
        if (!child.IsDestroyed())
            child.Destroy();
        engine.Tick();
    }
}

} // namespace
} // namespace engine
