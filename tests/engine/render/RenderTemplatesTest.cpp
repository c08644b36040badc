/*
 * Loads object templates from JSON text and checks what the registered render components make of a
 * sprite renderer's parameters. The fixture puts one sprite in a catalog, registers the components
 * against it, and wraps each parameter object in the same two-level unit. The tests then
 * instantiate the template and read the renderer back, or collect the load error and search its
 * text.
 */
#include "engine/render/RenderTemplates.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class RenderTemplatesTest : public ::testing::Test {
protected:
    RenderTemplatesTest() {
        catalog.Add({"combatHumans", 101});
        RegisterRenderComponents(registry, &catalog);
    }
    static std::string Unit(const std::string& params) {
        return R"({"name": "Hero", "children": [{"name": "Body", "components": [{"kind": "SpriteRenderer", "params": )" +
               params + "}]}]}";
    }
    // Returns the error text, or "loaded" when nothing was thrown. "loaded" holds none of the
    // fragments the cases search for, so a wrongly accepted input fails its case.
    std::string LoadError(const std::string& params) {
        try {
            (void)ObjectTemplate::FromText(Unit(params), "units/Hero.json", registry);
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "loaded";
    }

    Engine engine;
    // The registration receives this catalog's address, so it is declared before the registry and
    // destroyed after it.
    SpriteCatalog catalog;
    ComponentRegistry registry;
};

TEST_F(RenderTemplatesTest, LoadsSpriteColourAndFlip) {
    ObjectTemplate hero = ObjectTemplate::FromText(
        Unit(R"({"sprite": "combatHumans/101", "color": [1, 0.5, 0], "flipX": true})"), "units/Hero.json",
        registry);
    auto* r = Instantiate(hero, nullptr, {0, 0, 0}).Child(0).GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Sprite(), (SpriteId{"combatHumans", 101}));
    // Three numbers in the template leave the alpha at 1.
    EXPECT_EQ(r->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(r->FlipX());

    ObjectTemplate plain = ObjectTemplate::FromText(Unit("{}"), "units/Plain.json", registry);
    auto* p = Instantiate(plain, nullptr, {0, 0, 0}).Child(0).GetComponent<SpriteRenderer>();
    EXPECT_FALSE(p->Sprite().has_value());
    EXPECT_EQ(p->GetColor(), Color{});
}

TEST_F(RenderTemplatesTest, UnknownSpritesAndBadValuesFailNamingTheFileAndObject) {
    struct Case {
        const char* params;
        const char* message;
    };
    // The message is a fragment of the error, not its whole text. [1, 1, 2] has enough numbers but
    // one out of range, so it must reach the range check.
    const Case cases[] = {
        {R"({"sprite": "heroCards/101"})", "unknown sprite list 'heroCards'"},
        {R"({"sprite": "combatHumans/999"})", "unknown sprite 'combatHumans/999'"},
        {R"({"sprite": "combatHumans"})", "sprite id"},
        {R"({"sprite": 101})", "sprite"},
        {R"({"color": [1, 1]})", "color"},
        {R"({"color": [1, 1, 2]})", "0 to 1"},
        {R"({"colour": [1, 1, 1]})", "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        std::string error = LoadError(c.params);
        EXPECT_NE(error.find("units/Hero.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Hero/Body"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
} // namespace engine
