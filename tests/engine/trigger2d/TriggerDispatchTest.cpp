#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include "engine/trigger2d/ContactLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// The receivers of one callback are the shape's object's components, then its parents'. A first receiver
// that destroys the parent skips the parent's receivers; one that also runs the flush frees them before
// their turn, and they are never touched (the sanitizers watch).
TEST(TriggerDispatch, ReceiversOfADestroyedOrFreedParentAreSkipped) {
    for (bool flush : {false, true}) {
        SCOPED_TRACE(flush ? "destroyed and freed" : "destroyed");
        Engine engine;
        test::ContactJournal journal = test::NewContactJournal();
        Scene& scene = engine.ActiveScene();
        GameObject& parent = scene.Create("Parent");
        parent.AddComponent<test::ContactLog>(journal);
        GameObject& child = scene.Create("Child", &parent);
        child.AddComponent<CircleCollider>(1.0f);
        auto& first = child.AddComponent<test::ContactLog>(journal);
        first.onEnter = [&](test::ContactLog&, Collider&) {
            parent.Destroy();
            if (flush)
                engine.FlushDestroyed();
        };
        GameObject& other = scene.Create("Other");
        other.AddComponent<CircleCollider>(1.0f);
        other.AddComponent<test::ContactLog>(journal);
        engine.Tick();
        engine.Tick();
        // The parent hears nothing; the child went with it, so the other side gets no enter (nor exit).
        EXPECT_EQ(*journal, (Lines{"Child enter Other"}));
    }
}

// Hears only the hooks it overrides; the defaults of the others ran (and are then left out).
class EnterOnly final : public Component {
public:
    explicit EnterOnly(test::ContactJournal journal) : _journal(std::move(journal)) {}

protected:
    void OnTriggerEnter(Collider& other) override {
        _journal->push_back("enter-only enter " + other.Owner().Name());
    }

private:
    test::ContactJournal _journal;
};

class ExitOnly final : public Component {
public:
    explicit ExitOnly(test::ContactJournal journal) : _journal(std::move(journal)) {}

protected:
    void OnTriggerExit(Collider& other) override {
        _journal->push_back("exit-only exit " + other.Owner().Name());
    }

private:
    test::ContactJournal _journal;
};

// A component that overrides one hook keeps hearing it after the default of the other one ran, across
// several contacts, beside components that hear nothing and one that hears both.
TEST(TriggerDispatch, EachHookIsHeardByTheComponentsThatOverrideIt) {
    Engine engine;
    test::ContactJournal journal = test::NewContactJournal();
    Scene& scene = engine.ActiveScene();
    GameObject& me = scene.Create("Me");
    me.AddComponent<CircleCollider>(1.0f);
    me.AddComponent<EnterOnly>(journal);
    me.AddComponent<ExitOnly>(journal);
    me.AddComponent<test::ContactLog>(journal);
    GameObject& other = scene.Create("Other");
    other.AddComponent<CircleCollider>(1.0f);
    Lines expected;
    for (int round = 0; round < 3; ++round) {
        other.GetTransform().SetLocalPosition({0.5f, 0, 0});
        engine.Tick();
        other.GetTransform().SetLocalPosition({5, 0, 0});
        engine.Tick();
        expected.insert(expected.end(), {"enter-only enter Other", "Me enter Other", "exit-only exit Other",
                                         "Me exit Other"});
    }
    EXPECT_EQ(*journal, expected);
}

} // namespace
} // namespace engine
