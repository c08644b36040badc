#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using test::ContactJournal;
using test::ContactLog;

std::uint64_t Number(const GameObject* o) {
    return o->GetComponent<Collider>()->CreationNumber();
}

// A crowd of circles, each touching a handful of neighbours, drifting a little every frame: most contacts go
// on from one pass to the next, in long runs, with a few ending and beginning among them.
struct Crowd {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    ContactJournal journal = test::NewContactJournal();
    std::vector<Handle<GameObject>> shapes;
    std::mt19937 rng{5};
    int made = 0;

    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    void Make() {
        GameObject& o = scene.Create("c" + std::to_string(made++));
        o.GetTransform().SetLocalPosition({Between(-8, 8), Between(-8, 8), 0});
        o.AddComponent<CircleCollider>(0.9f);
        o.AddComponent<ContactLog>(journal);
        shapes.emplace_back(&o);
    }
    std::vector<GameObject*> Live() {
        std::vector<GameObject*> live;
        for (Handle<GameObject>& h : shapes)
            if (GameObject* o = h.Get())
                live.push_back(o);
        return live;
    }

    // The overlapping pairs of the shapes taking part, read straight from them: (lower creation, higher).
    std::set<std::pair<GameObject*, GameObject*>> Truth() {
        std::vector<std::pair<GameObject*, Shape>> taking;
        for (GameObject* o : Live()) {
            const Collider& c = *o->GetComponent<Collider>();
            Shape s;
            if (c.Participates() && c.WorldShape(s))
                taking.emplace_back(o, s);
        }
        std::sort(taking.begin(), taking.end(),
                  [](const std::pair<GameObject*, Shape>& a, const std::pair<GameObject*, Shape>& b) {
                      return Number(a.first) < Number(b.first);
                  });
        std::set<std::pair<GameObject*, GameObject*>> pairs;
        for (std::size_t i = 0; i < taking.size(); ++i)
            for (std::size_t j = i + 1; j < taking.size(); ++j)
                if (Overlaps(taking[i].second, taking[j].second))
                    pairs.emplace(taking[i].first, taking[j].first);
        return pairs;
    }
};

// What one pass must say, from the pairs before and after it alone: the ended pairs' exits to the sides
// still taking part, then the begun pairs' enters to both sides, each list by (lower, higher) creation.
std::vector<std::string> Expected(const std::set<std::pair<GameObject*, GameObject*>>& before,
                                  const std::set<std::pair<GameObject*, GameObject*>>& after) {
    using Pair = std::pair<GameObject*, GameObject*>;
    auto byNumber = [](const Pair& a, const Pair& b) {
        return std::pair(Number(a.first), Number(a.second)) < std::pair(Number(b.first), Number(b.second));
    };
    std::vector<std::pair<GameObject*, GameObject*>> ended, begun;
    for (const auto& p : before)
        if (!after.contains(p))
            ended.push_back(p);
    for (const auto& p : after)
        if (!before.contains(p))
            begun.push_back(p);
    std::sort(ended.begin(), ended.end(), byNumber);
    std::sort(begun.begin(), begun.end(), byNumber);
    std::vector<std::string> lines;
    for (const auto& [low, high] : ended)
        for (auto [me, other] : {std::pair(low, high), std::pair(high, low)})
            if (me->GetComponent<Collider>()->Participates())
                lines.push_back(me->Name() + " exit " + other->Name());
    for (const auto& [low, high] : begun)
        for (auto [me, other] : {std::pair(low, high), std::pair(high, low)})
            lines.push_back(me->Name() + " enter " + other->Name());
    return lines;
}

// Frames that only move (every shape keeps its place in the pass) alternate with frames that also end
// and add shapes (the places shift): either way every pass says exactly the change of the pair sets, in
// contact order, and nothing twice.
TEST(ContactDiff, EveryPassSaysTheChangeOfThePairSetsInContactOrder) {
    Crowd crowd;
    for (int i = 0; i < 160; ++i)
        crowd.Make();
    std::set<std::pair<GameObject*, GameObject*>> before;
    std::size_t changes = 0, longest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const bool churn = frame % 3 == 2;
        std::vector<GameObject*> live = crowd.Live();
        for (GameObject* o : live) {
            Vec3 at = o->GetTransform().LocalPosition();
            at.x = std::clamp(at.x + crowd.Between(-0.15f, 0.15f), -8.0f, 8.0f);
            at.y = std::clamp(at.y + crowd.Between(-0.15f, 0.15f), -8.0f, 8.0f);
            o->GetTransform().SetLocalPosition(at);
        }
        if (churn) {
            // Ends some shapes anywhere in the order (their partners hear the exits at this pass), disables
            // and enables others, and adds a few at the end.
            for (GameObject* o : live) {
                const float roll = crowd.Between(0, 1);
                if (roll < 0.04f)
                    o->Destroy();
                else if (roll < 0.08f)
                    o->GetComponent<Collider>()->SetEnabled(!o->GetComponent<Collider>()->Enabled());
            }
            for (int i = 0; i < 5; ++i)
                crowd.Make();
        }
        // Read while the destroyed shapes are still there (they are freed in this frame's flush); only the
        // partners of a destroyed or disabled shape hear its exits.
        const std::set<std::pair<GameObject*, GameObject*>> after = crowd.Truth();
        const std::vector<std::string> expected = Expected(before, after);
        crowd.journal->clear();
        crowd.engine.Tick();
        ASSERT_EQ(*crowd.journal, expected);
        changes += expected.size();
        before = after;
        // The pass kept the truth as its contacts.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> truth;
        for (const auto& [low, high] : after)
            truth.emplace_back(Number(low), Number(high));
        std::sort(truth.begin(), truth.end());
        ASSERT_EQ(Physics2D::Of(crowd.engine).CurrentPairs(), truth);
        longest = std::max(longest, truth.size());
    }
    EXPECT_GT(changes, 600u); // plenty of contacts begin and end
    EXPECT_GT(longest, 300u); // among many that go on
}

// Shapes destroyed after a pass end their contacts in the destroy flush: every live partner hears one exit
// per contact with a dying side, in contact order, whichever places the dying hold in the order (alone,
// far apart, side by side, first and last); contacts between live shapes go on untouched.
TEST(ContactDiff, TheDestroyFlushEndsExactlyTheDyingShapesContacts) {
    struct Case {
        const char* name;
        std::vector<int> dying;          // places in creation order; negative: from the end
        bool lowerOfLastContact = false; // and the lower side of the last contact in contact order
    };
    const std::vector<Case> cases = {
        {"the first", {0}},
        {"the last", {-1}},
        {"first and last", {0, -1}},
        {"far apart", {3, 77, 140}},
        {"side by side", {60, 61, 62, 63, 64}},
        {"every seventh",
         {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 105, 112, 119, 126, 133}},
        {"the lower side of the last contact", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crowd crowd;
        for (int i = 0; i < 150; ++i)
            crowd.Make();
        crowd.engine.Tick();
        const std::vector<GameObject*> live = crowd.Live();
        std::set<GameObject*> dying;
        for (int at : c.dying)
            dying.insert(live[static_cast<std::size_t>(at < 0 ? static_cast<int>(live.size()) + at : at)]);
        if (c.lowerOfLastContact) {
            const std::uint64_t lower = Physics2D::Of(crowd.engine).CurrentPairs().back().first;
            for (GameObject* o : live)
                if (Number(o) == lower)
                    dying.insert(o);
        }
        const std::set<std::pair<GameObject*, GameObject*>> before = crowd.Truth();
        std::vector<std::pair<GameObject*, GameObject*>> ended;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> after;
        for (const auto& [low, high] : before) {
            if (dying.contains(low) || dying.contains(high))
                ended.emplace_back(low, high);
            else
                after.emplace_back(Number(low), Number(high));
        }
        std::sort(ended.begin(), ended.end(), [](const auto& a, const auto& b) {
            return std::pair(Number(a.first), Number(a.second)) <
                   std::pair(Number(b.first), Number(b.second));
        });
        std::sort(after.begin(), after.end());
        std::vector<std::string> expected;
        for (const auto& [low, high] : ended) {
            if (!dying.contains(low))
                expected.push_back(low->Name() + " exit " + high->Name());
            if (!dying.contains(high))
                expected.push_back(high->Name() + " exit " + low->Name());
        }
        ASSERT_FALSE(expected.empty());
        crowd.journal->clear();
        for (GameObject* o : dying)
            o->Destroy();
        crowd.engine.FlushDestroyed();
        EXPECT_EQ(*crowd.journal, expected);
        EXPECT_EQ(Physics2D::Of(crowd.engine).CurrentPairs(), after);
        // The next pass has nothing more to say of them.
        crowd.journal->clear();
        crowd.engine.Tick();
        EXPECT_TRUE(crowd.journal->empty());
    }
}

// A row of circles, each overlapping its neighbours only. Between two passes some stop taking part, go out
// and come back at once (a new session in the same place), or a shape is added after them: the exits name
// the partners as they were in the pass before, wherever in the order the change falls (first, middle,
// last, the last two, with a shape added), the shapes around it keep their contacts, and the pass after
// says nothing more.
TEST(ContactDiff, ExitsNameThePartnersOfThePassBeforeWhereverTheOrderChanges) {
    struct Case {
        const char* name;
        std::vector<int> disabled; // stop taking part
        std::vector<int> toggled;  // disabled and enabled again before the pass
        bool added;                // a circle made after the row, touching r4 (and r5)
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"the first", {0}, {}, false, {"r1 exit r0"}},
        {"one in the middle", {2}, {}, false, {"r1 exit r2", "r3 exit r2"}},
        {"the last", {5}, {}, false, {"r4 exit r5"}},
        {"the last two", {4, 5}, {}, false, {"r3 exit r4"}},
        {"the last, a shape added", {5}, {}, true, {"r4 exit r5", "r4 enter added"}},
        {"first and last", {0, 5}, {}, false, {"r1 exit r0", "r4 exit r5"}},
        {"out and back in the middle",
         {},
         {3},
         false,
         {"r2 exit r3", "r4 exit r3", "r2 enter r3", "r3 enter r2", "r3 enter r4", "r4 enter r3"}},
        {"out and back at the end, one before it gone", {4}, {5}, false, {"r3 exit r4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Scene& scene = engine.ActiveScene();
        ContactJournal journal = test::NewContactJournal();
        std::vector<GameObject*> row;
        for (int i = 0; i < 6; ++i) {
            GameObject& o = scene.Create("r" + std::to_string(i));
            o.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
            o.AddComponent<CircleCollider>(0.6f);
            o.AddComponent<ContactLog>(journal);
            row.push_back(&o);
        }
        engine.Tick();
        engine.Tick(); // a pass in which every shape keeps its place
        journal->clear();
        for (int i : c.disabled)
            row[i]->GetComponent<Collider>()->SetEnabled(false);
        for (int i : c.toggled) {
            row[i]->GetComponent<Collider>()->SetEnabled(false);
            row[i]->GetComponent<Collider>()->SetEnabled(true);
        }
        if (c.added) {
            GameObject& o = scene.Create("added");
            o.GetTransform().SetLocalPosition({4.5f, 0, 0});
            o.AddComponent<CircleCollider>(0.2f);
        }
        engine.Tick();
        EXPECT_EQ(*journal, c.expected);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
        for (int i = 0; i + 1 < 6; ++i)
            if (row[i]->GetComponent<Collider>()->Participates() &&
                row[i + 1]->GetComponent<Collider>()->Participates())
                pairs.emplace_back(Number(row[i]), Number(row[i + 1]));
        for (int i : {4, 5})
            if (c.added && row[i]->GetComponent<Collider>()->Participates())
                pairs.emplace_back(Number(row[i]), Number(scene.Find("added")));
        EXPECT_EQ(Physics2D::Of(engine).CurrentPairs(), pairs);
        journal->clear();
        engine.Tick();
        EXPECT_TRUE(journal->empty());
    }
}

} // namespace
} // namespace engine
