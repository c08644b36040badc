/*
 * Checks how JSON text is loaded into a prototype tree and how prototypes and live objects are
 * copied. The fixture registers two component kinds, and loading turns each node's params into
 * components and its paths into handles. Copies are then compared with their source, above all in
 * whether a handle now points into the copy. Lifecycle hooks write to a string journal reached
 * through a global pointer, so their order can be compared as a list.
 */
#include "engine/template/ObjectTemplate.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateError.h"
#include "engine/template/TemplateParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>* g_hooks = nullptr; // journal of the current test

// Points at another object; records its Awake/OnEnable/Start with what it saw then.
class Pointer : public Component {
public:
    Handle<GameObject> target;
    float speed = 0;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    // The tests below rely on both outcomes: a target inside the copied tree becomes its
    // counterpart in the copy, one outside comes back unchanged.
    void RemapReferences(const ReferenceMap& map) override { target = map.Remap(target); }

protected:
    // The child count shows how much of the tree existed at this moment: a root copied with two
    // children must report 2.
    void Awake() override {
        if (g_hooks)
            g_hooks->push_back(Owner().Name() + ".Awake children=" + std::to_string(Owner().ChildCount()));
    }
    void OnEnable() override {
        if (g_hooks)
            g_hooks->push_back(Owner().Name() + ".OnEnable");
    }
    void Start() override {
        if (g_hooks)
            g_hooks->push_back(Owner().Name() + ".Start");
    }
    void Update() override {
        if (g_hooks)
            g_hooks->push_back(Owner().Name() + ".Update");
    }
};

class Fixed : public Component {}; // not clonable

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        registry.Register("Pointer", [](TemplateParams& p) {
            auto c = std::make_unique<Pointer>();
            c->speed = p.Float("speed", 1.0f);
            // The callback holds a raw pointer because the unique_ptr is moved out on return while
            // the component keeps its address, so it stays usable after the factory has ended.
            p.Reference(
                "target", [raw = c.get()](GameObject& o) { raw->target = o; }, false);
            return c;
        });
        registry.Register("Fixed", [](TemplateParams&) { return std::make_unique<Fixed>(); });
        g_hooks = &hooks;
    }
    // Runs before the members are destroyed. The journal is declared after the engine and so dies
    // first; a hook run during the engine's teardown must find null, not a dead vector.
    ~TemplateTest() override { g_hooks = nullptr; }

    Engine engine;
    ComponentRegistry registry;
    std::vector<std::string> hooks;
};

// Holds three path forms: Hero's "Body/Radar" goes down from the node itself, Body's ".." goes up
// to Hero, and Radar's "/Body" starts at the root. Radar is inactive and its component disabled,
// so a copy has both flags to carry over.
constexpr const char* kHero = R"({
  "name": "Hero", "tag": "Hero", "layer": 3,
  "transform": {"position": [1, 2, -3], "euler": [0, 0, 90], "scale": [2, 2, 1]},
  "components": [{"kind": "Pointer", "params": {"target": "Body/Radar", "speed": 2.5}}],
  "children": [
    {"name": "Body", "components": [{"kind": "Pointer", "params": {"target": ".."}}],
     "children": [{"name": "Radar", "active": false,
                   "components": [{"kind": "Pointer", "enabled": false, "params": {"target": "/Body"}}]}]},
    {"name": "Label"}
  ]
})";

TEST_F(TemplateTest, LoadsTheTreeAndResolvesReferencesThatInstantiateRemapsToTheCopy) {
    ObjectTemplate hero = ObjectTemplate::FromText(kHero, "units/Hero.json", registry);
    GameObject& parent = engine.ActiveScene().Create("Field");
    GameObject& a = Instantiate(hero, &parent, {10, 20, 0}, 0);
    GameObject& b = Instantiate(hero, &parent, {-5, 0, 0}, 45);

    EXPECT_EQ(a.Name(), "Hero");
    EXPECT_EQ(a.Tag(), "Hero");
    EXPECT_EQ(a.Layer(), 3);
    EXPECT_NE(a.Id(), b.Id());
    // The given position replaces the template's; adding the two would give (11, 22, -3).
    EXPECT_EQ(a.GetTransform().Position(), (Vec3{10, 20, 0}));
    EXPECT_EQ(hero.Root().GetTransform().LocalPosition(), (Vec3{1, 2, -3}));
    // The angle replaces the template's 90 degrees as well: a sum would read 135.
    EXPECT_NEAR(b.GetTransform().RotationZ(), 45, 1e-5);
    EXPECT_EQ(a.GetTransform().LocalScale(), (Vec3{2, 2, 1}));
    ASSERT_EQ(a.ChildCount(), 2);
    EXPECT_EQ(a.Child(1).Name(), "Label");
    GameObject* radar = a.Find("Body/Radar");
    ASSERT_NE(radar, nullptr);
    EXPECT_FALSE(radar->ActiveSelf());
    EXPECT_FALSE(radar->GetComponent<Pointer>()->Enabled());

    EXPECT_EQ(a.GetComponent<Pointer>()->speed, 2.5f);
    EXPECT_EQ(a.GetComponent<Pointer>()->target.Get(), radar);
    EXPECT_EQ(a.Find("Body")->GetComponent<Pointer>()->target.Get(), &a);
    EXPECT_EQ(radar->GetComponent<Pointer>()->target.Get(), a.Find("Body"));
    EXPECT_EQ(b.GetComponent<Pointer>()->target.Get(), b.Find("Body/Radar"));
    // The prototype still points at itself.
    EXPECT_EQ(hero.Root().GetComponent<Pointer>()->target.Get(), hero.Root().Find("Body/Radar"));
}

TEST_F(TemplateTest, LiveCopyRunsAwakeAfterTheWholeTreeParentsFirstThenOnEnableThenStartBeforeUpdate) {
    Scene& scene = engine.ActiveScene();
    GameObject& outside = scene.Create("Outside");
    GameObject& item = scene.Create("Item");
    GameObject& icon = scene.Create("Icon", &item);
    GameObject& hidden = scene.Create("Hidden", &item);
    hidden.SetActive(false);
    item.AddComponent<Pointer>().target = icon;
    icon.AddComponent<Pointer>().target = outside;
    hidden.AddComponent<Pointer>();
    item.SetActive(false); // a hidden list-item template
    engine.Tick();
    // Drops what the originals recorded during setup, so the next list belongs to the copy alone.
    hooks.clear();

    GameObject& list = scene.Create("List");
    GameObject& copy = scene.Instantiate(item, &list);
    // Awake runs although the copy is inactive, even for Hidden, while OnEnable stays out. Item
    // counts 2 children in the first entry, so the tree was complete before any Awake.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Item.Awake children=2", "Icon.Awake children=0",
                                               "Hidden.Awake children=0"}));
    EXPECT_FALSE(copy.ActiveSelf()); // active exactly when the source was
    EXPECT_EQ(copy.Name(), "Item");
    EXPECT_NE(copy.Id(), item.Id());
    EXPECT_EQ(copy.GetComponent<Pointer>()->target.Get(), copy.Find("Icon"));      // inside: remapped
    EXPECT_EQ(copy.Find("Icon")->GetComponent<Pointer>()->target.Get(), &outside); // outside: kept
    copy.Find("Icon")->SetName("Edited");
    EXPECT_EQ(icon.Name(), "Icon");

    hooks.clear();
    copy.SetActive(true);
    engine.Tick();
    // Hidden stays silent because its own active flag is off, whatever its parent does. The copied
    // icon appears as Edited since hooks read the name when they run.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Item.OnEnable", "Edited.OnEnable", "Item.Start",
                                               "Edited.Start", "Item.Update", "Edited.Update"}));
}

TEST_F(TemplateTest, CopyingAComponentThatCannotBeCopiedFailsAndLeavesNoLiveCopy) {
    Scene& scene = engine.ActiveScene();
    GameObject& source = scene.Create("Source");
    // The component that refuses sits on a child, so the failure has to cancel the copy of the
    // whole tree, not just of one object.
    scene.Create("Part", &source).AddComponent<Fixed>();
    int before = scene.ObjectCount();
    EXPECT_THROW(scene.Instantiate(source), std::logic_error);
    EXPECT_EQ(scene.ObjectCount(), before);
    engine.Tick();
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(TemplateTest, LoadErrorsNameTheFileThePlaceAndTheObjectPath) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"broken JSON", "{\n  \"name\": \"A\",\n  \"tag\": }", "t.json:3:"},
        {"unknown node key", "{\"name\": \"A\",\n \"children\": [{\"name\": \"B\", \"colour\": 1}]}",
         "t.json:2:29: A/B: unknown key 'colour'"},
        {"unknown kind", R"({"name": "A", "components": [{"kind": "Nope"}]})",
         "t.json:1:39: A components[0] (Nope): unknown component kind 'Nope'"},
        {"unknown param", R"({"name": "A", "components": [{"kind": "Pointer", "params": {"sped": 1}}]})",
         "t.json:1:61: A components[0] (Pointer): unknown param 'sped'"},
        {"bad param type",
         R"({"name": "A", "components": [{"kind": "Pointer", "params": {"speed": "fast"}}]})",
         "t.json:1:70: A components[0] (Pointer): param 'speed': must be a number"},
        {"reference to nothing",
         R"({"name": "A", "children": [{"name": "B", "components": [{"kind": "Pointer", "params": {"target": "../C"}}]}]})",
         "t.json:1:98: A/B components[0] (Pointer): param 'target': no node at path '../C'"},
        {"reference above the root",
         R"({"name": "A", "components": [{"kind": "Pointer", "params": {"target": ".."}}]})",
         "no node at path '..'"},
        {"missing name", R"({"children": []})",
         "t.json:1:1: (root): a node needs a non-empty string \"name\""},
        {"bad transform", R"({"name": "A", "transform": {"position": [1]}})",
         "t.json:1:41: A: transform.position must be"},
        {"unknown transform key", R"({"name": "A", "transform": {"rotation": 5}})", "unknown key 'rotation'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ObjectTemplate::FromText(c.text, "t.json", registry);
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and would leave the remaining cases unrun.
            ADD_FAILURE() << "loaded";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(TemplateTest, ALiveObjectCopiedUnderItselfCopiesOnlyWhatExistedBefore) {
    Scene& scene = engine.ActiveScene();
    GameObject& item = scene.Create("Item");
    scene.Create("Icon", &item);
    // Item has one child when the copy begins and gets the copy as its second. The copy must hold
    // Icon alone: a walk over the live child list could meet the copy itself.
    GameObject& copy = scene.Instantiate(item, &item);
    EXPECT_EQ(item.ChildCount(), 2);
    EXPECT_EQ(&item.Child(1), &copy);
    EXPECT_EQ(copy.ChildCount(), 1);
}

TEST_F(TemplateTest, RegistryRefusesATwiceRegisteredKind) {
    EXPECT_THROW(registry.Register("Pointer", [](TemplateParams&) { return std::make_unique<Pointer>(); }),
                 std::logic_error);
}

} // namespace
} // namespace engine
