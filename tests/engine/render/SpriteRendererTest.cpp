/*
 * Checks which sprite renderers a scene offers for drawing and in what order, what a copied object
 * keeps, and how sprite ids and the catalog are read from text. The draw list test builds its
 * objects through one helper and compares names. The id and catalog tests need no engine; one of
 * them reads the project's real manifest, the others use short literals.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/render/SpriteCatalog.h"
#include "support/Files.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> Names(const std::vector<const SpriteRenderer*>& list) {
    std::vector<std::string> names;
    for (const SpriteRenderer* r : list)
        names.push_back(r->Owner().Name());
    return names;
}

TEST(SpriteRendererTest, DrawOrderIsFarZFirstThenCreationAndSkipsWhatCannotShow) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    // Sets the local z, so under a parent the world z is the sum of both.
    auto add = [&](const std::string& name, float z, GameObject* parent = nullptr) -> SpriteRenderer& {
        GameObject& o = scene.Create(name, parent);
        o.GetTransform().SetLocalPosition({0, 0, z});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(SpriteId{"combatHumans", 101});
        return r;
    };
    add("Monster", 0);
    GameObject& field = scene.Create("Field");
    field.GetTransform().SetLocalPosition({0, 0, -1});
    add("Hero", -2, &field); // world z -3: nearest, drawn last
    add("Pickup", 0.01f);
    add("Spawn", -0.1f);
    add("Monster2", 0);
    // These four sit at z 0 after Monster2, so one wrongly collected would show up between
    // Monster2 and Spawn. Each fails for a different reason: no sprite, component disabled, object
    // inactive, object destroyed.
    add("NoSprite", 0).SetSprite(std::nullopt);
    add("Disabled", 0).SetEnabled(false);
    add("Hidden", 0).Owner().SetActive(false);
    // No tick follows, so a destroyed object must be left out at once.
    add("Gone", 0).Owner().Destroy();
    // World z runs 0.01, 0, 0, -0.1, -3. Monster and Monster2 tie at 0 and keep their creation
    // order.
    EXPECT_EQ(Names(CollectDrawList(scene)),
              (std::vector<std::string>{"Pickup", "Monster", "Monster2", "Spawn", "Hero"}));
}

TEST(SpriteRendererTest, ACopyKeepsSpriteColourAndFlip) {
    Engine engine;
    GameObject& o = engine.ActiveScene().Create("Hero");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(SpriteId{"combatHumans", 301});
    r.SetColor({1, 0.5f, 0.25f, 0.5f});
    r.SetFlipX(true);
    auto* c = engine.ActiveScene().Instantiate(o).GetComponent<SpriteRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Sprite(), (SpriteId{"combatHumans", 301}));
    EXPECT_EQ(c->GetColor(), (Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_TRUE(c->FlipX());
}

TEST(SpriteIdTest, TextFormRoundTripsAndRejectsOtherShapes) {
    EXPECT_EQ(SpriteId::Parse("HeroCards/101"), (SpriteId{"HeroCards", 101}));
    EXPECT_EQ(SpriteId::Parse("TecCards/0"), (SpriteId{"TecCards", 0}));
    EXPECT_EQ((SpriteId{"eqCards", 513}).ToText(), "eqCards/513");
    // The number must be plain digits up to the end of the text, after exactly one slash and a
    // list name; the last case is too large for 32 bits.
    for (const char* bad : {"", "HeroCards", "/101", "HeroCards/", "HeroCards/-1", "HeroCards/+1",
                            "HeroCards/ 1", "HeroCards/1x", "a/b/1", "HeroCards/99999999999"})
        EXPECT_FALSE(SpriteId::Parse(bad).has_value()) << bad;
}

TEST(SpriteCatalogTest, ReadsThePictureListsOfTheManifest) {
    const std::string text = engine::testing_support::ReadFile(engine::testing_support::SourceDir().string() +
                                                               "/data/assets.json");
    ASSERT_FALSE(text.empty()) << "data/assets.json";
    SpriteCatalog catalog = SpriteCatalog::FromAssetsJson(text);
    EXPECT_TRUE(catalog.Has({"HeroCards", 101}));
    EXPECT_TRUE(catalog.HasList("combatHumans"));
    // The list exists but holds no such id, so a lookup must test both parts.
    EXPECT_FALSE(catalog.Has({"HeroCards", 1}));
    EXPECT_FALSE(catalog.HasList("templatePictures"));
}

TEST(SpriteCatalogTest, MalformedManifestsNameTheEntry) {
    // Only invalid_argument is turned into text; another exception type escapes and fails the
    // test.
    auto error = [](const char* text) {
        try {
            SpriteCatalog::FromAssetsJson(text);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The index counts from zero: "101" is entry 0 and passes, "x1" is entry 1 and is named.
    EXPECT_EQ(error(R"({"pictures": {"HeroCards": [{"name": "101"}, {"name": "x1"}]}})"),
              "assets: pictures.HeroCards[1]: \"name\" must be a decimal id");
    EXPECT_EQ(error(R"({"sounds": {}})"), "assets: \"pictures\" must be an object of picture lists");
    EXPECT_NE(error("{").find("assets: "), std::string::npos);
}

} // namespace
} // namespace engine
