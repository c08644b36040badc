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

} // namespace
} // namespace engine
