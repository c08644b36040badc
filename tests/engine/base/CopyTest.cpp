#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Holds a reference to an object and one to a component; a copy points them into the copied tree.
class Link final : public Component {
public:
    explicit Link(int tag = 0) : tag(tag) {}
    int tag;
    Handle<GameObject> object;
    Handle<Link> component;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const ReferenceMap& map) override {
        object = map.Remap(object);
        component = map.Remap(component);
    }
};

class Extra final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class CopyTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.ActiveScene();
};

// A chain of `links` objects under one root, each link pointing at the next object and its Link (the last
// one at an object and a component outside the tree). Small trees and large ones are looked up differently
// by the copy's map: every reference must land on the same place in the copy either way.
TEST_F(CopyTest, ReferencesIntoTheTreePointAtTheCopyOutsideOnesAreKept) {
    for (int links : {1, 3, 12, 40}) {
        SCOPED_TRACE(links);
        GameObject& outside = scene.Create("Outside");
        Link& outsideLink = outside.AddComponent<Link>(-1);
        GameObject& root = scene.Create("Root");
        std::vector<GameObject*> chain;
        std::vector<Link*> parts;
        for (int i = 0; i < links; ++i) {
            chain.push_back(&scene.Create("L" + std::to_string(i), &root));
            parts.push_back(&chain.back()->AddComponent<Link>(i));
        }
        for (int i = 0; i < links; ++i) {
            const bool last = i + 1 == links;
            parts[i]->object = last ? outside : *chain[i + 1];
            parts[i]->component = last ? outsideLink.Self<Link>() : parts[i + 1]->Self<Link>();
        }

        GameObject& copy = scene.Instantiate(root);
        ASSERT_EQ(copy.ChildCount(), links);
        for (int i = 0; i < links; ++i) {
            Link* link = copy.Child(i).GetComponent<Link>();
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->tag, i);
            const bool last = i + 1 == links;
            EXPECT_EQ(link->object.Get(), last ? &outside : &copy.Child(i + 1));
            EXPECT_EQ(link->component.Get(), last ? &outsideLink : copy.Child(i + 1).GetComponent<Link>());
        }
        EXPECT_EQ(parts[0]->object.Get(), links > 1 ? chain[1] : &outside); // the source is untouched
        root.Destroy();
        copy.Destroy();
        outside.Destroy();
        engine.Tick();
    }
}

// Objects with more components and children than fit inside them copy whole and in order, and the copy's
// components are found by type past the first few.
TEST_F(CopyTest, LongComponentAndChildListsCopyInOrder) {
    GameObject& source = scene.Create("Source");
    for (int i = 0; i < 7; ++i)
        source.AddComponent<Link>(i);
    source.AddComponent<Extra>();
    for (int i = 0; i < 5; ++i)
        scene.Create("C" + std::to_string(i), &source);

    GameObject& copy = scene.Instantiate(source);
    ASSERT_EQ(copy.Components().size(), 8u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ComponentCast<Link>(copy.Components()[i].get())->tag, i);
    EXPECT_NE(copy.GetComponent<Extra>(), nullptr);
    EXPECT_EQ(copy.GetComponents<Link>().size(), 7u);
    std::vector<std::string> names;
    for (GameObject* child : copy.Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));

    copy.Find("C1")->Destroy();
    copy.Find("C3")->Destroy();
    engine.Tick();
    names.clear();
    for (GameObject* child : copy.Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"C0", "C2", "C4"}));
}

} // namespace
} // namespace engine
