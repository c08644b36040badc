// The readability checks on one button, a dark label on a light picture: its held and disabled looks (the
// button's tints multiplied into its picture) must keep the label in contrast, as its plain look must; a
// picture of the screen drawn over part of the label hides it.
#ifdef HANWALL_HAS_SDL

#include "support/ReadableChecks.h"

#include "engine/driver/UiDriver.h"
#include "engine/render/SpriteId.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color;

struct Look {
    const char* name;
    std::optional<Color> pressed;
    std::optional<Color> disabled;
    bool interactable;
    const char* failure; // a part of the one failure expected, or null for none
};

class ReadableChecksTest : public ::testing::Test {
protected:
    // A screen with a sand-coloured button in its middle, labelled in near-black.
    ReadableChecksTest() : screen(f.Box("screen", {0, 0, 1080, 1920})) {
        engine::GameObject& object = f.Box("btn_go", screen, {390, 900, 300, 120});
        auto& picture = object.AddComponent<engine::Image>();
        picture.SetSprite(engine::SpriteId{"ui", 1});
        picture.SetColor({0.95f, 0.85f, 0.55f, 1});
        button = &object.AddComponent<engine::Button>();
        auto& label = f.Box("text_go", object, {0, 0, 300, 120}).AddComponent<engine::Text>();
        label.SetText("出战");
        label.SetFontSize(40);
        label.SetColor({0.1f, 0.1f, 0.1f, 1});
    }

    // The failures the checks report, caught instead of failing this test.
    std::vector<std::string> Failures() {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            checks.Check("one button", {"screen"});
        }
        std::vector<std::string> failures;
        for (int i = 0; i < results.size(); ++i)
            failures.emplace_back(results.GetTestPartResult(i).message());
        return failures;
    }

    engine::test::UiFixture f;
    engine::GameObject& screen;
    engine::UiDriver driver{f.engine};
    engine::testing_support::ReadableChecks checks{f.engine, driver};
    engine::Button* button = nullptr;
};

class ReadableChecksLooks : public ReadableChecksTest, public ::testing::WithParamInterface<Look> {};

TEST_P(ReadableChecksLooks, ATintThatSinksTheLabelFailsNamingTheLook) {
    const Look& look = GetParam();
    button->SetPressedColor(look.pressed);
    button->SetDisabledColor(look.disabled);
    button->SetInteractable(look.interactable);
    const std::vector<std::string> failures = Failures();
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    if (!look.failure) {
        EXPECT_TRUE(failures.empty()) << all;
        return;
    }
    ASSERT_EQ(failures.size(), 1u) << all;
    EXPECT_NE(failures.front().find("text_go (出战)"), std::string::npos) << failures.front();
    EXPECT_NE(failures.front().find(look.failure), std::string::npos) << failures.front();
}

INSTANTIATE_TEST_SUITE_P(
    Tints, ReadableChecksLooks,
    ::testing::Values(
        Look{"NoTints", std::nullopt, std::nullopt, true, nullptr},
        Look{"MildTints", Color{0.75f, 0.75f, 0.75f, 1}, Color{1, 1, 1, 0.8f}, true, nullptr},
        Look{"DarkHeld", Color{0.3f, 0.3f, 0.3f, 1}, std::nullopt, true, "btn_go held"},
        // Faded to a fifth, the picture lets the screen's dark grey through.
        Look{"FadedDisabled", Color{0.75f, 0.75f, 0.75f, 1}, Color{1, 1, 1, 0.2f}, true, "btn_go disabled"},
        // A button drawn disabled already is checked as drawn, its held look not at all.
        Look{"DrawnDisabled", Color{0.3f, 0.3f, 0.3f, 1}, Color{1, 1, 1, 0.2f}, false, "text_go (出战)"}),
    [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

// A panel drawn after the button over the label's right end (clear of the button's centre).
TEST_F(ReadableChecksTest, APanelOverPartOfTheLabelHidesIt) {
    auto& panel = f.Box("img_panel", screen, {560, 880, 200, 160}).AddComponent<engine::Image>();
    panel.SetSprite(engine::SpriteId{"ui", 1});
    panel.SetColor({0.3f, 0.2f, 0.1f, 0.85f});
    const std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find("text_go (出战) is partly under Canvas/screen/img_panel"),
              std::string::npos)
        << failures.front();
}

} // namespace

#endif
