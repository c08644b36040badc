// Off-screen drawing with SDL's software renderer: no window, display or video driver is needed, so these
// run in CI as they are. A build without SDL fails here instead of skipping the window backend's tests.
#ifdef HANWALL_HAS_SDL

#include "engine/backend/sdl/Screenshot.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Camera.h"
#include "engine/render/RenderTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTemplates.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Holds the JSON templates that Load() reads as well as the expected picture, in the source tree,
// so a rewritten picture lands beside them.
const fs::path kGolden = engine::testing_support::SourceDir() / "tests/engine/backend/sdl/golden";
constexpr int kBackground[3] = {41, 43, 48}; // the renderer's screen colour

struct Rgb {
    int r, g, b;
};

// Four bytes a pixel, row 0 at the top, alpha left out. The point must lie inside the picture, as
// nothing checks it here.
Rgb At(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}
// The pixel under a logical screen point, for a picture of the whole screen.
Rgb AtScreen(const RgbaImage& image, float sx, float sy) {
    // The logical screen is 1080 by 1920 with y upwards, while picture rows run downwards. In a
    // 540 by 960 picture the scale is 0.5, so (540, 960) is pixel (270, 480). Only right for
    // pictures of the screen's own shape, which have no bars, and for sy above 0, since 0 would
    // give the row past the last.
    float scale = static_cast<float>(image.width) / 1080.0f;
    return At(image, static_cast<int>(sx * scale), static_cast<int>((1920.0f - sy) * scale));
}
// Leaves two levels of slack per channel. Black is far outside it, so a bar is not taken for the
// background.
bool IsBackground(Rgb p) {
    return std::abs(p.r - kBackground[0]) <= 2 && std::abs(p.g - kBackground[1]) <= 2 &&
           std::abs(p.b - kBackground[2]) <= 2;
}
bool IsBlack(Rgb p) {
    return p.r == 0 && p.g == 0 && p.b == 0;
}

// Pixels whose channels differ by more than `tolerance`; a match allows a few, for font rasteriser drift.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    // Both pictures must have the same size, as the loop runs over the first one's pixels. Alpha
    // is not compared.
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                ++differing;
                // A pixel counts once, however many of its channels are off.
                break;
            }
    return differing;
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : ui(UiSystem::Install(engine)), scene(engine.ActiveScene()) {
        // Must come before Load(), which resolves a template's component kinds through this
        // registry.
        RegisterUiComponents(registry, nullptr);
        RegisterRenderComponents(registry, nullptr);
        // Labels fixed here keep the golden picture independent of the shipped manifest.
        assets.labels = AssetLabels::FromAssetsJson(
            R"({"pictures": {"HeroCards": [{"name": "101", "label": "吕布"}, {"name": "102", "label": "廖化"}]}})");
    }

    GameObject& Load(const std::string& name) {
        ObjectTemplate templ = ObjectTemplate::FromFile(kGolden / (name + ".json"), registry);
        return Instantiate(templ, nullptr, {0, 0, 0});
    }
    RgbaImage Capture(int width, int height) {
        // The tick lets changes made since the last capture take effect first, including the
        // removal of a canvas that an earlier case destroyed.
        engine.Tick();
        return CaptureFrame(engine, width, height, assets);
    }

    GameObject& Canvas() {
        GameObject& canvas = scene.Create("Canvas");
        canvas.AddComponent<RectTransform>();
        // Needs the qualified name, because inside the fixture Canvas means this method.
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    // A widget whose rectangle's centre sits at the screen point, `size` wide and high.
    GameObject& Widget(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        GameObject& o = scene.Create(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        // Both anchors sit in the parent's lower left corner, so positions count from there. On a
        // canvas, {540, 960} is the middle of the screen; in a 400 by 200 parent, {200, 100} is
        // the middle of that parent.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return o;
    }
    Image& Picture(GameObject& o, float fill = 1) {
        auto& image = o.AddComponent<Image>();
        image.SetSprite(SpriteId{BoxList(), 1});
        image.SetFillAmount(fill);
        return image;
    }
    // A picture list drawn as a plain box, so its edges are where the rectangle's are.
    static std::string BoxList() {
        // The shape depends on the list's name, so one-letter names are tried until one gives a
        // box.
        for (char c = 'A'; c <= 'Z'; ++c)
            if (PlaceholderStyleFor(SpriteId{std::string(1, c), 1}).shape == PlaceholderShape::Box)
                return std::string(1, c);
        return "";
    }

    // Declared before the two references, which are initialised from it.
    Engine engine;
    UiSystem& ui;
    Scene& scene;
    ComponentRegistry registry;
    RenderAssets assets;
};

TEST_F(ScreenshotTest, TheTestScreenMatchesItsGoldenImage) {
    // Without the font the text would look different, so the test stops here with a clear message
    // and not with a pixel count.
    ASSERT_TRUE(fs::exists(kDefaultFontPath)) << "install fonts-wqy-microhei";
    Load("test_field");
    Load("test_screen");
    // A quarter of the logical screen each way, so there are no bars.
    RgbaImage actual = Capture(270, 480);

    fs::path golden = kGolden / "test_screen.png";
    // With the variable set the picture is rewritten and the test skipped: such a run compares
    // nothing.
    if (std::getenv("HANWALL_UPDATE_GOLDEN")) {
        WritePngFile(golden, actual);
        GTEST_SKIP() << "golden image written: " << golden;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden image; run once with HANWALL_UPDATE_GOLDEN=1 to write it";
    RgbaImage expected = ReadPngFile(golden);
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int differing = DifferingPixels(actual, expected, 24);
    // Up to one pixel in 500 may differ by more than 24 levels: 259 of the 129600 here. Beyond
    // that the frame goes to the temp folder, leaving the golden picture as it was.
    if (differing > actual.width * actual.height / 500) {
        fs::path written = fs::path(::testing::TempDir()) / "test_screen.actual.png";
        WritePngFile(written, actual);
        FAIL() << differing << " pixels differ from " << golden << "; this frame is in " << written;
    }
}

TEST_F(ScreenshotTest, AMovedWidgetNoLongerMatchesTheGolden) {
    Load("test_field");
    GameObject& screen = Load("test_screen");
    screen.Find("img_hero")->GetComponent<RectTransform>()->SetAnchoredPosition({-300, 100});
    RgbaImage actual = Capture(270, 480);
    RgbaImage expected = ReadPngFile(kGolden / "test_screen.png");
    // Uses the same limits as the test above, to show they are tight enough to notice one
    // misplaced widget.
    EXPECT_GT(DifferingPixels(actual, expected, 24), actual.width * actual.height / 500);
}

TEST_F(ScreenshotTest, TheScreenIsLetterboxedIntoAnyOutputShape) {
    struct Case {
        int width, height;
        int barX, barY;     // a pixel in a bar
        int innerX, innerY; // a pixel of the screen
    };
    // At 400 by 400 the screen is 225 pixels wide, leaving bars of about 87 at the sides, so x =
    // 10 is in one. At 300 by 900 it is about 533 high, with bars of about 183 above and below, so
    // y = 40 is in one. 270 by 480 fits exactly, and -1 marks that there is no bar to look at.
    for (const Case& c : {Case{400, 400, 10, 200, 200, 200}, Case{300, 900, 150, 40, 150, 450},
                          Case{270, 480, -1, -1, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RgbaImage image = Capture(c.width, c.height);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
        if (c.barX >= 0) {
            EXPECT_TRUE(IsBlack(At(image, c.barX, c.barY)));
        }
        EXPECT_TRUE(IsBackground(At(image, c.innerX, c.innerY)));
    }
}

TEST_F(ScreenshotTest, FillAmountFlipAndRotationShapeAPicture) {
    struct Case {
        const char* name;
        float fill;
        bool flip;
        float rotation;
        Vec2 drawn, empty; // offsets from the centre, in screen units
    };
    // The bar reaches 200 units from the centre along its length and 40 across, so offsets of 150
    // fall inside lengthwise and outside crosswise. A half fill keeps the left part. Turned 90
    // degrees anticlockwise, that part points down: (-150, 0) becomes (0, -150).
    const Case cases[] = {
        {"half filled", 0.5f, false, 0, {-150, 0}, {150, 0}},
        {"half filled, mirrored", 0.5f, true, 0, {150, 0}, {-150, 0}},
        {"turned a quarter", 1, false, 90, {0, 150}, {150, 0}},
        {"turned a quarter and half filled", 0.5f, false, 90, {0, -150}, {0, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = Canvas();
        GameObject& bar = Widget(canvas, "bar", {540, 960}, {400, 80});
        Picture(bar, c.fill);
        // Mirroring is done with a negative x scale, which must also move the filled half to the
        // other side.
        bar.GetTransform().SetLocalScale({c.flip ? -1.0f : 1.0f, 1, 1});
        bar.GetTransform().SetLocalEuler({0, 0, c.rotation});
        RgbaImage image = Capture(540, 960);
        EXPECT_FALSE(IsBackground(AtScreen(image, 540 + c.drawn.x, 960 + c.drawn.y)));
        EXPECT_TRUE(IsBackground(AtScreen(image, 540 + c.empty.x, 960 + c.empty.y)));
        // Gone by the next capture's tick; otherwise this bar would lie under the next case's.
        canvas.Destroy();
    }
}

TEST_F(ScreenshotTest, AScrollViewClipsItsContentAndAlphaBlends) {
    GameObject& canvas = Canvas();
    GameObject& view = Widget(canvas, "view", {540, 960}, {400, 200});
    auto& scroll = view.AddComponent<ScrollView>();
    // Centred in the view, the content spans 140 to 940 across and 660 to 1260 up. The view shows
    // only 340 to 740 and 860 to 1060 of it.
    GameObject& content = Widget(view, "content", {200, 100}, {800, 600}); // reaches far past the view
    scroll.SetContent(content.GetComponent<RectTransform>());
    Picture(content).SetColor({1, 1, 1, 1});
    // A child of the canvas and not of the view, created after the view so that it is drawn over
    // it.
    GameObject& veil = Widget(canvas, "veil", {540, 960}, {100, 100});
    Picture(veil).SetColor({0, 0, 0, 0.5f});

    RgbaImage image = Capture(540, 960);
    // Left of the veil, which begins at x = 490, so this is the content's plain colour to compare
    // with.
    Rgb inside = AtScreen(image, 400, 960);
    EXPECT_FALSE(IsBackground(inside));
    EXPECT_TRUE(IsBackground(AtScreen(image, 540, 1150))); // inside the content, outside the view
    // Within the veil's 490 to 590 by 910 to 1010.
    Rgb veiled = AtScreen(image, 520, 940);
    EXPECT_NEAR(veiled.r, inside.r / 2, 3) << "half-transparent black halves what is beneath";
}

TEST_F(ScreenshotTest, TextIsDrawnInItsAlignedCornerOfTheRectangle) {
    ASSERT_TRUE(fs::exists(kDefaultFontPath)) << "install fonts-wqy-microhei";
    struct Case {
        TextAlignment alignment;
        bool left, upper;
    };
    for (const Case& c :
         {Case{TextAlignment::UpperLeft, true, true}, Case{TextAlignment::LowerRight, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject& canvas = Canvas();
        GameObject& o = Widget(canvas, "text", {540, 960}, {800, 400});
        auto& text = o.AddComponent<Text>();
        text.SetText("长城 AB");
        text.SetColor({1, 1, 1, 1});
        text.SetFontSize(60);
        text.SetAlignment(c.alignment);
        RgbaImage image = Capture(540, 960);
        // Ink is in the rectangle's (140..940, 760..1160) aligned quarter and nowhere else.
        int inkInQuarter = 0, inkElsewhere = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (IsBackground(At(image, x, y)))
                    continue;
                // At 540 by 960 one pixel stands for two screen units, and y is turned to point
                // up.
                float sx = static_cast<float>(x) * 2, sy = 1920 - static_cast<float>(y) * 2;
                bool inQuarter = (c.left ? sx >= 140 && sx < 540 : sx >= 540 && sx <= 940) &&
                                 (c.upper ? sy >= 960 && sy <= 1160 : sy >= 760 && sy < 960);
                ++(inQuarter ? inkInQuarter : inkElsewhere);
            }
        // Proves that text was drawn at all; a blank picture would pass the check below.
        EXPECT_GT(inkInQuarter, 200);
        EXPECT_EQ(inkElsewhere, 0);
        canvas.Destroy();
    }
}

// The measured box is where the renderer puts the text: every ink pixel inside it, and its width the ink's
// (a box on the wrong side of an axis, or measured without the wrapping, fails one of the two).
TEST_F(ScreenshotTest, AMeasuredTextBoxHoldsTheDrawnText) {
    ASSERT_TRUE(fs::exists(kDefaultFontPath)) << "install fonts-wqy-microhei";
    TextMeasure measure;
    ASSERT_TRUE(measure.HasFont());
    struct Case {
        const char* name;
        TextAlignment alignment;
        Vec2 size;
        const char* words;
    };
    for (const Case& c :
         {Case{"upper left", TextAlignment::UpperLeft, {800, 400}, "长城 AB"},
          Case{"middle centre", TextAlignment::MiddleCenter, {800, 400}, "长城 AB"},
          Case{"lower right", TextAlignment::LowerRight, {800, 400}, "长城 AB"},
          Case{"wrapped", TextAlignment::UpperLeft, {200, 600}, "万里长城今犹在不见当年秦始皇"}}) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = Canvas();
        GameObject& o = Widget(canvas, "text", {540, 960}, c.size);
        auto& text = o.AddComponent<Text>();
        text.SetText(c.words);
        text.SetColor({1, 1, 1, 1});
        text.SetFontSize(60);
        text.SetAlignment(c.alignment);
        // Full size makes a pixel one screen unit, so a slack of one unit is enough in the checks
        // below.
        RgbaImage image = Capture(1080, 1920);
        ui.RefreshLayout();
        std::optional<DrawItem> item;
        // Keeps the last text item. There is just one, as the previous case's canvas went with the
        // capture's tick.
        for (const DrawItem& d : ui.BuildDrawList())
            if (d.kind == DrawItem::Kind::Text)
                item = d;
        ASSERT_TRUE(item);
        const Rect box = measure.Box(*item);
        // Starts inside out, so the first ink pixel sets all four edges. If there is none, left
        // stays greater than right and the assertion after the loops fails.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (IsBackground(At(image, x, y)))
                    continue;
                const float sx = static_cast<float>(x), sy = 1920 - static_cast<float>(y);
                // A pixel covers a whole unit: from sx to sx + 1 across and, with y turned, from
                // sy - 1 to sy.
                left = std::min(left, sx), right = std::max(right, sx + 1);
                bottom = std::min(bottom, sy - 1), top = std::max(top, sy);
            }
        ASSERT_LT(left, right) << "nothing was drawn";
        EXPECT_GE(left, box.x - 1);
        EXPECT_LE(right, box.XMax() + 1);
        EXPECT_GE(bottom, box.y - 1);
        EXPECT_LE(top, box.YMax() + 1);
        // The box may be a quarter wider than the ink plus 8 units, no more. The wrapped case has
        // 14 characters at size 60, roughly 840 units on one line, so a box measured without
        // wrapping fails here and against the 200-unit rectangle below.
        EXPECT_LT(box.width, (right - left) * 1.25f + 8);
        EXPECT_LE(box.width, c.size.x + 1);
        canvas.Destroy();
    }
    EXPECT_EQ(measure.Size("", 60, 0).x, 0);
    // A width of 0 gives the unwrapped height. At 100 units about one character of size 60 fits on
    // a line, so four characters must come out at least two lines high, less one unit for
    // rounding.
    EXPECT_GT(measure.Size("长城长城", 60, 100).y, 2 * measure.Size("长城长城", 60, 0).y - 1) << "wraps";
}

TEST_F(ScreenshotTest, ATextScalesWithItsObject) {
    ASSERT_TRUE(fs::exists(kDefaultFontPath)) << "install fonts-wqy-microhei";
    // Returns the height of the ink in pixel rows. With no ink it is far below zero (-1 - 960 + 1
    // = -960), so a blank picture fails the check for more than 25 rows.
    auto inkRows = [&](float scale) {
        GameObject& canvas = Canvas();
        GameObject& o = Widget(canvas, "text", {540, 960}, {800, 400});
        // Only the object's scale changes between the two calls; the font size stays 80.
        o.GetTransform().SetLocalScale({scale, scale, 1});
        auto& text = o.AddComponent<Text>();
        text.SetText("长城");
        text.SetColor({1, 1, 1, 1});
        text.SetFontSize(80);
        RgbaImage image = Capture(540, 960);
        int top = image.height, bottom = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!IsBackground(At(image, x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        canvas.Destroy();
        return bottom - top + 1;
    };
    // Size 80 is 40 pixels in this half-size picture, so more than 25 rows of ink are expected,
    // and about half as many at half scale.
    int full = inkRows(1), half = inkRows(0.5f);
    EXPECT_GT(full, 25);
    EXPECT_NEAR(half, full / 2, 3);
}

TEST_F(ScreenshotTest, FieldSpritesAreDrawnThroughTheMainCamera) {
    GameObject& camera = scene.Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().SetHalfHeight(5); // 192 screen units per world unit
    // With the camera at x = 1 and the unit at x = 3, the sprite's centre is 2 * 192 = 384 units
    // right of the middle of the screen.
    camera.GetTransform().SetPosition({1, 0, -10});
    GameObject& unit = scene.Create("unit");
    unit.AddComponent<SpriteRenderer>().SetSprite(SpriteId{BoxList(), 1});
    unit.GetTransform().SetPosition({3, 0, 0});

    RgbaImage image = Capture(540, 960);
    // Together the two points place the left edge between 70 and 110 units from the sprite's
    // centre, which checks its scale as well as its position.
    EXPECT_FALSE(
        IsBackground(AtScreen(image, 540 + 384 - 70, 960 + 70)));     // two world units right of the centre
    EXPECT_TRUE(IsBackground(AtScreen(image, 540 + 384 - 110, 960))); // just past its left edge
    unit.GetComponent<SpriteRenderer>()->SetEnabled(false);
    // The same point turns to background once the renderer is off, so the colour seen before came
    // from the sprite.
    EXPECT_TRUE(IsBackground(AtScreen(Capture(540, 960), 540 + 384 - 70, 960 + 70)));
}

} // namespace
} // namespace engine

#else

#include <gtest/gtest.h>

// Can share the fixture's suite name because only one branch of the #ifdef is compiled; GoogleTest
// does not allow TEST and TEST_F in one suite.
TEST(ScreenshotTest, TheWindowBackendIsBuilt) {
    FAIL()
        << "SDL2 and SDL2_ttf were not found at configure time: the window backend and its screenshot tests "
           "are missing (scripts/setup installs libsdl2-dev and libsdl2-ttf-dev)";
}

#endif
