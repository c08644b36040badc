/*
 * Checks that widgets described in JSON become working components, and that bad settings are
 * refused with a precise message. Load parses text through a registry that knows the UI kinds and
 * a sprite catalog. One test instantiates a whole screen under a canvas, ticks the engine and
 * inspects the copy, down to a tap on its button. The other stays at the loading step, where each
 * bad setting has to raise a TemplateError.
 */
#include "engine/ui/UiTemplates.h"

#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UiTemplatesTest : public ::testing::Test {
protected:
    // The sprite must be in the catalog before a test calls Load, since loading an Image checks
    // its sprite name there and rejects an unknown list.
    UiTemplatesTest() {
        catalog.Add(SpriteId{"HeroCards", 101});
        RegisterUiComponents(registry, &catalog);
    }
    // The second argument names the source in error messages; the error test expects what() to
    // begin with it.
    ObjectTemplate Load(const std::string& text) {
        return ObjectTemplate::FromText(text, "ui/Shop.json", registry);
    }

    // Declared ahead of the registry so that it is destroyed after it; the registration receives
    // this catalog's address.
    SpriteCatalog catalog;
    ComponentRegistry registry;
};

// Params such as fill, content and textComponent name nodes relative to the object holding the
// component, so "Fill" on slider_energy means slider_energy/Fill. The input's label has no text of
// its own, so "abc" can reach it only from the TextInput.
const char* const kShop = R"({
  "name": "Page_Shop",
  "components": [ { "kind": "RectTransform", "params": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } } ],
  "children": [
    { "name": "slider_energy",
      "components": [ { "kind": "RectTransform", "params": { "size": [400, 40], "position": [0, 800] } },
                      { "kind": "Slider", "params": { "min": 0, "max": 10, "value": 3.7, "fill": "Fill" } } ],
      "children": [ { "name": "Fill", "components": [
          { "kind": "RectTransform", "params": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
          { "kind": "Image", "params": { "sprite": "HeroCards/101", "color": [0, 1, 0] } } ] } ] },
    { "name": "scroll_goods",
      "components": [ { "kind": "RectTransform", "params": { "size": [1080, 600] } },
                      { "kind": "ScrollView", "params": { "content": "Content" } } ],
      "children": [ { "name": "Content", "components": [
          { "kind": "RectTransform", "params": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [1080, 0] } },
          { "kind": "LayoutGroup", "params": { "layout": "vertical", "spacing": 10, "padding": [0, 0, 0, 0] } } ] } ] },
    { "name": "btn_buy",
      "components": [ { "kind": "RectTransform", "params": { "size": [200, 100], "position": [0, -800] } },
                      { "kind": "Image" }, { "kind": "Button" } ],
      "children": [ { "name": "Text", "components": [
          { "kind": "RectTransform" },
          { "kind": "Text", "params": { "text": "购买", "fontSize": 40, "alignment": "MiddleLeft", "color": [1, 1, 1, 1] } } ] } ] },
    { "name": "text_input",
      "components": [ { "kind": "RectTransform" }, { "kind": "TextInput", "params": { "text": "abc", "textComponent": "Text" } } ],
      "children": [ { "name": "Text", "components": [ { "kind": "RectTransform" }, { "kind": "Text" } ] } ] }
  ]
})";

TEST_F(UiTemplatesTest, AScreenLoadsAndItsCopyReferencesItsOwnNodes) {
    ObjectTemplate shop = Load(kShop);
    test::UiFixture f;
    GameObject& page = Instantiate(shop, &f.canvas, {0, 0, 0});
    f.engine.Tick();

    auto* slider = page.Find("slider_energy")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 3.7f);
    EXPECT_EQ(slider->Fill(),
              page.Find("slider_energy/Fill")->GetComponent<Image>()); // the copy's, not the prototype's
    // (3.7 - 0) / (10 - 0) = 0.37: the loaded value reached the image through the slider's range.
    EXPECT_FLOAT_EQ(slider->Fill()->FillAmount(), 0.37f);
    EXPECT_EQ(slider->Fill()->Sprite(), (SpriteId{"HeroCards", 101}));
    EXPECT_EQ(page.Find("scroll_goods")->GetComponent<ScrollView>()->Content(),
              page.Find("scroll_goods/Content")->GetComponent<RectTransform>());
    auto* field = page.Find("text_input")->GetComponent<TextInput>();
    EXPECT_EQ(field->TextComponent()->GetText(), "abc");
    const Text* label = page.Find("btn_buy/Text")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "购买");
    EXPECT_EQ(label->Alignment(), TextAlignment::MiddleLeft);
    // The label is a child of the button, so it must let the pointer through for the button to get
    // taps on its caption.
    EXPECT_FALSE(label->BlocksPointer());

    int clicks = 0;
    page.Find("btn_buy")->GetComponent<Button>()->AddListener([&] { ++clicks; });
    // On a 1080 by 1920 canvas the centre is (540, 960), and 960 - 800 = 160.
    f.input.TapSameFrame(540, 160); // the page fills the canvas; the button sits 800 below its centre
    f.engine.Tick();
    EXPECT_EQ(clicks, 1);
}

// No engine is created here: the failure has to come from Load itself, before anything is
// instantiated.
TEST_F(UiTemplatesTest, BadWidgetSettingsFailWithTheFileAndTheObjectPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message gives the object path, the component's index, its kind and the reason. The path
    // "." means the object itself, hence node 'Shop' in the ScrollView case. The alignment message
    // stops before the accepted names, so that list can grow without breaking the test.
    const std::vector<Case> cases = {
        {R"({"name": "Shop", "children": [ {"name": "btn_buy", "components": [ {"kind": "Button", "params": {"clickable": true}} ]} ]})",
         "Shop/btn_buy components[0] (Button): unknown param 'clickable'"},
        {R"({"name": "Shop", "children": [ {"name": "icon", "components": [ {"kind": "Image", "params": {"sprite": "Nope/1"}} ]} ]})",
         "Shop/icon components[0] (Image): param 'sprite': unknown sprite list 'Nope'"},
        {R"({"name": "Shop", "components": [ {"kind": "Slider", "params": {"min": 5, "max": 1}} ]})",
         "Shop components[0] (Slider): param 'max': must not be below min"},
        {R"({"name": "Shop", "components": [ {"kind": "ScrollView", "params": {"content": "."}} ]})",
         "Shop components[0] (ScrollView): param 'content': node 'Shop' has no RectTransform"},
        {R"({"name": "Shop", "components": [ {"kind": "Text", "params": {"alignment": "Middle"}} ]})",
         "Shop components[0] (Text): param 'alignment': must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Load(c.json);
            ADD_FAILURE() << "loaded";
        } catch (const TemplateError& e) {
            // The file first (with the line and column where the loader has them), then the object path.
            std::string what = e.what();
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test. The other text may sit further on, after a line and column.
            EXPECT_EQ(what.rfind("ui/Shop.json", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace engine
