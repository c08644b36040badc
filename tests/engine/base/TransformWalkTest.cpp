#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The trigger pass reads a child shape's world point and scale in one walk; it must give exactly what the
// two walks give, at any depth, with rotations, uneven and zero scales.
TEST(TransformWalk, WorldPointAndScaleEqualTransformPointAndLossyScale) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject& root = scene.Create("Root");
    root.GetTransform().SetLocalPosition({10, -3, 1});
    root.GetTransform().SetLocalEuler({0, 0, 33});
    root.GetTransform().SetLocalScale({2, 0.5f, 3});
    GameObject& middle = scene.Create("Middle", &root);
    middle.GetTransform().SetLocalPosition({-1.5f, 4, 0});
    middle.GetTransform().SetLocalEuler({0, 0, -71});
    middle.GetTransform().SetLocalScale({-1, 1.25f, 1});
    GameObject& leaf = scene.Create("Leaf", &middle);
    leaf.GetTransform().SetLocalPosition({0.3f, 0.7f, -2});
    leaf.GetTransform().SetLocalScale({0.75f, 3, 2});

    for (GameObject* o : {&root, &middle, &leaf})
        for (Vec3 local : {Vec3{0, 0, 0}, Vec3{1.5f, -0.25f, 0}, Vec3{-7, 3, 1}}) {
            Vec3 point, scale;
            o->GetTransform().WorldPointAndScale(local, point, scale);
            EXPECT_EQ(point, o->GetTransform().TransformPoint(local)) << o->Name();
            EXPECT_EQ(scale, o->GetTransform().LossyScale()) << o->Name();
        }
    middle.GetTransform().SetLocalScale({0, 1, 1});
    Vec3 point, scale;
    leaf.GetTransform().WorldPointAndScale({1, 1, 0}, point, scale);
    EXPECT_EQ(point, leaf.GetTransform().TransformPoint({1, 1, 0}));
    EXPECT_EQ(scale, leaf.GetTransform().LossyScale());
}

// The trigger pass reads shapes from the transforms' mirrors: after every kind of change the mirror holds
// the transform's values and its object's layer, and the linked chain gives WorldPointAndScale to the bit.
TEST(TransformWalk, MirrorsFollowEveryChangeAndTheirChainGivesTheWorldPointAndScale) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject& root = scene.Create("Root");
    GameObject& middle = scene.Create("Middle", &root);
    GameObject& leaf = scene.Create("Leaf", &middle);
    GameObject& other = scene.Create("Other");
    other.GetTransform().SetLocalPosition({5, 6, 0});
    other.GetTransform().SetLocalScale({3, 3, 1});
    auto link = [&] {
        const std::uint32_t slot = leaf.GetTransform().KeepMirror();
        std::uint32_t child = slot;
        for (GameObject* p = leaf.Parent(); p; p = p->Parent()) {
            const std::uint32_t up = p->GetTransform().KeepMirror();
            Transform::LinkMirror(child, up);
            child = up;
        }
        return slot;
    };
    const std::uint32_t slot = link();
    // Read without asking again (asking fills the slot anew).
    auto expectSame = [&](const std::string& step) {
        const Transform::Mirror& m = Transform::MirrorAt(slot);
        const Transform& t = leaf.GetTransform();
        EXPECT_EQ(m.position, t.LocalPosition()) << step;
        EXPECT_EQ(m.scale, t.LocalScale()) << step;
        EXPECT_EQ(m.eulerZ, t.LocalEuler().z) << step;
        EXPECT_EQ(m.layer, leaf.Layer()) << step;
        for (Vec3 local : {Vec3{0, 0, 0}, Vec3{1.5f, -0.25f, 0}}) {
            Vec3 point, scale, mirrored, mirroredScale;
            t.WorldPointAndScale(local, point, scale);
            Transform::MirrorPointAndScale(slot, local, mirrored, mirroredScale);
            EXPECT_EQ(mirrored, point) << step;
            EXPECT_EQ(mirroredScale, scale) << step;
        }
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"local position",
         [&] {
             leaf.GetTransform().SetLocalPosition({0.3f, 0.7f, -2});
         }},
        {"local angle",
         [&] {
             middle.GetTransform().SetLocalEuler({0, 0, -71});
         }},
        {"local scale",
         [&] {
             root.GetTransform().SetLocalScale({2, 0.5f, 3});
         }},
        {"world position",
         [&] {
             leaf.GetTransform().SetPosition({-4, 2.5f, 1});
         }},
        {"world angle", [&] { leaf.GetTransform().SetRotationZ(12); }},
        {"layer", [&] { leaf.SetLayer(5); }},
        {"parent, world kept",
         [&] {
             leaf.SetParent(&other, true);
             link();
         }},
        {"parent, local kept",
         [&] {
             leaf.SetParent(&middle, false);
             link();
         }},
        {"zero scale above",
         [&] {
             middle.GetTransform().SetLocalScale({0, 1, 1});
         }},
        {"parents at the identity",
         [&] {
             middle.GetTransform().SetLocalScale({1, 1, 1});
             middle.GetTransform().SetLocalEuler({0, 0, 0});
             middle.GetTransform().SetLocalPosition({0, 0, 0});
             other.GetTransform().SetLocalScale({1, 1, 1});
         }},
        {"a parent leaves the identity",
         [&] {
             middle.GetTransform().SetLocalPosition({0, 0.5f, 0});
         }},
        // A chain of two slots (read without walking).
        {"under one parent",
         [&] {
             leaf.SetParent(&other, false);
             link();
         }},
        {"that parent turns and scales",
         [&] {
             other.GetTransform().SetLocalEuler({0, 0, 33});
             other.GetTransform().SetLocalScale({0.5f, -2, 1});
         }},
        {"that parent comes to the identity",
         [&] {
             other.GetTransform().SetLocalEuler({0, 0, 0});
             other.GetTransform().SetLocalScale({1, 1, 1});
             other.GetTransform().SetLocalPosition({0, 0, 0});
         }},
    };
    for (const auto& [step, change] : changes) {
        change();
        expectSame(step);
    }
}

// A freed transform's slot goes to the next one that asks, filled with that one's values.
TEST(TransformWalk, AFreedMirrorSlotIsGivenAgainWithTheNewValues) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject& first = scene.Create("First");
    first.GetTransform().SetLocalPosition({1, 2, 3});
    const std::uint32_t slot = first.GetTransform().KeepMirror();
    first.Destroy();
    engine.Tick();
    GameObject& next = scene.Create("Next");
    next.SetLayer(3);
    next.GetTransform().SetLocalPosition({-7, 8, 0});
    EXPECT_EQ(next.GetTransform().KeepMirror(), slot);
    EXPECT_EQ(Transform::MirrorAt(slot).position, (Vec3{-7, 8, 0}));
    EXPECT_EQ(Transform::MirrorAt(slot).layer, 3);
    EXPECT_EQ(Transform::MirrorAt(slot).parent, 0u);
}

// A reader of the mirrors (the trigger pass) keeps an object's life count and reads the object again only
// once it moved on: every change that ends what it kept must move it, a plain move or relayering must not.
TEST(TransformWalk, TheMirrorsLifeCountMovesOnExactlyWhenTheObjectsLifeChanges) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& child)> change;
        bool movesOn;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](GameObject&, GameObject& c) { c.SetActive(false); }, true},
        {"its parent deactivated", [](GameObject& p, GameObject&) { p.SetActive(false); }, true},
        {"destroyed", [](GameObject&, GameObject& c) { c.Destroy(); }, true},
        {"its parent destroyed", [](GameObject& p, GameObject&) { p.Destroy(); }, true},
        {"a new pool life", [](GameObject&, GameObject& c) { c.BumpPoolGeneration(); }, true},
        {"moved, turned, scaled, relayered",
         [](GameObject& p, GameObject& c) {
             c.GetTransform().SetLocalPosition({1, 2, 0});
             p.GetTransform().SetLocalEuler({0, 0, 30});
             c.GetTransform().SetLocalScale({2, 2, 1});
             c.SetLayer(4);
         },
         false},
        {"activated while active", [](GameObject&, GameObject& c) { c.SetActive(true); }, false},
    };
    for (const Case& k : cases) {
        Engine engine;
        Scene& scene = engine.ActiveScene();
        GameObject& parent = scene.Create("Parent");
        GameObject& child = scene.Create("Child", &parent);
        const std::uint32_t slot = child.GetTransform().KeepMirror();
        const std::uint32_t kept = Transform::MirrorAt(slot).lifeNotes;
        k.change(parent, child);
        EXPECT_EQ(Transform::MirrorAt(slot).lifeNotes != kept, k.movesOn) << k.name;
    }
}

// A slot given to another transform never shows the count a reader kept for the one before, even when
// that one was freed without any change told (a scene torn down directly).
TEST(TransformWalk, AMirrorSlotGivenAgainNeverShowsTheLifeCountKeptBefore) {
    Engine engine;
    std::uint32_t slot = 0, kept = 0;
    {
        Scene scene("Short", &engine);
        GameObject& first = scene.Create("First");
        slot = first.GetTransform().KeepMirror();
        kept = Transform::MirrorAt(slot).lifeNotes;
    }
    GameObject& next = engine.ActiveScene().Create("Next");
    ASSERT_EQ(next.GetTransform().KeepMirror(), slot);
    EXPECT_NE(Transform::MirrorAt(slot).lifeNotes, kept);
}

} // namespace
} // namespace engine
