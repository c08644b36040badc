/*
 * Loads colliders and a grid from JSON templates and checks the components that come out. Each
 * test fills a registry first, since the template text is parsed against it. Good settings are
 * read back from an instantiated copy, while bad ones must already throw when the text is parsed,
 * before anything is instantiated.
 */
#include "engine/trigger2d/TriggerTemplates.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Puts the component on a child, not the root, so the tests also cover nested objects and an error
// has a path of two names to report.
std::string Unit(const std::string& kind, const std::string& params) {
    return R"({"name": "Hero", "children": [{"name": "Radar", "components": [{"kind": ")" + kind +
           R"(", "params": )" + params + "}]}]}";
}

TEST(TriggerTemplatesTest, ShapesAndGridKeepTheirSettingsInTheCopy) {
    Engine engine;
    ComponentRegistry registry;
    RegisterTriggerComponents(registry);

    GameObject& hero = Instantiate(
        ObjectTemplate::FromText(Unit("CircleCollider", R"({"radius": 1.5, "offset": [0.5, -1]})"),
                                 "units/Hero.json", registry),
        nullptr, {0, 0, 0});
    auto* circle = hero.Child(0).GetComponent<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 1.5f);
    EXPECT_EQ(circle->Offset().x, 0.5f);
    EXPECT_EQ(circle->Offset().y, -1.0f);

    GameObject& wall = Instantiate(
        ObjectTemplate::FromText(Unit("BoxCollider", R"({"size": [10, 0.5]})"), "units/Wall.json", registry),
        nullptr, {0, 0, 0});
    auto* box = wall.Child(0).GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size().x, 10.0f);
    EXPECT_EQ(box->Size().y, 0.5f);

    GameObject& field = Instantiate(
        ObjectTemplate::FromText(Unit("Grid", R"({"cellSize": [0.35, 0.35]})"), "scene/Grid.json", registry),
        nullptr, {0, 0, 0});
    auto* grid = field.Child(0).GetComponent<Grid>();
    ASSERT_NE(grid, nullptr);
    // With cells 0.35 wide, x 0.36 lies just past the first cell: 0.36 / 0.35 is about 1.03, so
    // cell 1.
    EXPECT_EQ(grid->WorldToCell({0.36f, 0.71f, 0}).x, 1);
}

TEST(TriggerTemplatesTest, BadSettingsFailNamingTheObject) {
    Engine engine;
    ComponentRegistry registry;
    RegisterTriggerComponents(registry);
    struct Case {
        const char* kind;
        const char* params;
    };
    // In turn: a negative radius, an unknown key beside a valid one, a missing size, a negative
    // size, and a zero cell size.
    for (const Case& c :
         {Case{"CircleCollider", R"({"radius": -1})"}, Case{"CircleCollider", R"({"radius": 1, "r": 2})"},
          Case{"BoxCollider", R"({})"}, Case{"BoxCollider", R"({"size": [-1, 1]})"},
          Case{"Grid", R"({"cellSize": [0, 1]})"}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.params);
        try {
            (void)ObjectTemplate::FromText(Unit(c.kind, c.params), "units/Hero.json", registry);
            // Reached only when parsing did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const TemplateError& e) {
            // The message must hold the path from the root to the child that owns the bad
            // component.
            EXPECT_NE(std::string(e.what()).find("Hero/Radar"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine
