#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace engine
