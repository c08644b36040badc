#include "engine/input/Input.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Camera.h"
#include "engine/input/Letterbox.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Flags {
    bool down, up, held;
    friend bool operator==(const Flags&, const Flags&) = default;
};

std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{down=" << f.down << " up=" << f.up << " held=" << f.held << "}";
}

TEST(Input, EdgeFlagsPerFrame) {
    struct Case {
        const char* name;
        std::function<void(Input&, int frame)> script; // called before each frame
        std::vector<Flags> expected;
    };
    const std::vector<Case> cases = {
        {"press",
         [](Input& in, int f) {
             if (f == 0)
                 in.Press(10, 10);
         },
         {{true, false, true}}},
        {"hold",
         [](Input& in, int f) {
             if (f == 0)
                 in.Press(10, 10);
         },
         {{true, false, true}, {false, false, true}, {false, false, true}}},
        {"release",
         [](Input& in, int f) {
             if (f == 0)
                 in.Press(10, 10);
             if (f == 1)
                 in.Release();
         },
         {{true, false, true}, {false, true, false}, {false, false, false}}},
        {"press and release in one frame",
         [](Input& in, int f) {
             if (f == 0)
                 in.TapSameFrame(10, 10);
         },
         {{true, true, false}, {false, false, false}}},
        {"press in N, release in N+2",
         [](Input& in, int f) {
             if (f == 0)
                 in.Press(10, 10);
             if (f == 2)
                 in.Release();
         },
         {{true, false, true}, {false, false, true}, {false, true, false}}},
        {"tap spans two frames",
         [](Input& in, int f) {
             if (f == 0)
                 in.Tap(10, 10);
         },
         {{true, false, true}, {false, true, false}, {false, false, false}}},
        {"a second finger is not the primary pointer",
         [](Input& in, int f) {
             if (f == 0)
                 in.PushPress({10, 10}, 3);
             if (f == 1) {
                 in.PushPress({500, 500}, 4);
                 in.PushRelease({500, 500}, 4);
             }
             if (f == 2)
                 in.PushRelease({20, 20}, 3);
         },
         {{true, false, true}, {false, false, true}, {false, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Input& input = Input::Install(engine);
        for (std::size_t f = 0; f < c.expected.size(); ++f) {
            c.script(input, static_cast<int>(f));
            engine.Tick();
            const PointerState& s = input.Pointer();
            EXPECT_EQ((Flags{s.downThisFrame, s.upThisFrame, s.held}), c.expected[f]) << "frame " << f;
        }
    }
}

TEST(Input, PositionIsTheLastKnownAndTheFingerIdIsKept) {
    Engine engine;
    Input& input = Input::Install(engine);
    input.PushPress({100, 200}, 7);
    input.PushMove({110, 230}, 7);
    input.PushMove({900, 900}, 8); // another finger
    engine.Tick();
    EXPECT_EQ(input.Pointer().position, (Vec2{110, 230}));
    EXPECT_EQ(input.Pointer().pointerId, 7);
    engine.Tick();
    EXPECT_EQ(input.Pointer().position, (Vec2{110, 230}));
}

TEST(Letterbox, WindowPixelsMapToTheLogicalScreen) {
    struct Case {
        int w, h;
        Vec2 pixel, screen;
    };
    const std::vector<Case> cases = {
        {540, 960, {0, 0}, {0, 1920}},
        {540, 960, {540, 960}, {1080, 0}},
        {540, 960, {270, 480}, {540, 960}},
        {540, 960, {135, 720}, {270, 480}},
        // 1000 x 1000: scale 1000/1920, bars of 218.75 px left and right.
        {1000, 1000, {218.75f, 0}, {0, 1920}},
        {1000, 1000, {500, 500}, {540, 960}},
        {1000, 1000, {781.25f, 1000}, {1080, 0}},
        {1000, 1000, {100, 500}, {-228, 960}}, // in the left bar: off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.pixel.x) +
                     "," + std::to_string(c.pixel.y));
        Letterbox box = Letterbox::For(c.w, c.h);
        Vec2 s = box.WindowToScreen(c.pixel);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        Vec2 back = box.ScreenToWindow(s);
        EXPECT_NEAR(back.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.01f);
    }
    EXPECT_FALSE(IsOnScreen(Letterbox::For(1000, 1000).WindowToScreen({100, 500})));
    EXPECT_EQ(Letterbox::For(0, 0).WindowToScreen({5, 5}), (Vec2{})); // a minimised window
}

TEST(Camera, ScreenToWorldForAPortraitOrthographicCamera) {
    Engine engine;
    GameObject& o = engine.ActiveScene().Create("Main Camera");
    o.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = o.AddComponent<Camera>();
    camera.SetHalfHeight(8);
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    const std::vector<Case> cases = {
        {{540, 960}, {0, 0, -10}},    {{0, 0}, {-4.5f, -8, -10}}, {{1080, 1920}, {4.5f, 8, -10}},
        {{1080, 0}, {4.5f, -8, -10}}, {{540, 1920}, {0, 8, -10}}, {{270, 480}, {-2.25f, -4, -10}},
    };
    for (const Case& c : cases) {
        Vec3 w = camera.ScreenToWorld(c.screen);
        EXPECT_FLOAT_EQ(w.x, c.world.x);
        EXPECT_FLOAT_EQ(w.y, c.world.y);
        EXPECT_FLOAT_EQ(w.z, c.world.z);
        Vec2 back = camera.WorldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
    o.GetTransform().SetLocalPosition({3, 1, -10}); // the camera follows its object
    EXPECT_FLOAT_EQ(camera.ScreenToWorld({540, 960}).x, 3);
    EXPECT_EQ(Camera::Main(engine.ActiveScene()), &camera);
    EXPECT_THROW(camera.SetHalfHeight(0), std::invalid_argument);
}

// A battlefield with a unit carrying a world-space canvas (health bar and skill button), a screen-space HUD
// text and an overlay that starts hidden.
TEST(Input, IsPointerOverUiCountsBlockingWidgetsOnBothKindsOfCanvas) {
    test::UiFixture f;
    GameObject& cam = f.scene.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().SetHalfHeight(8); // 1 world unit = 120 screen units

    GameObject& unit = f.scene.Create("Hero");
    unit.GetTransform().SetLocalPosition({2, 3, 0}); // screen (780, 1320)
    GameObject& bar = f.scene.Create("HeroCanvas", &unit);
    bar.AddComponent<RectTransform>().SetSizeDelta({2, 2});
    bar.AddComponent<Canvas>().SetMode(CanvasMode::WorldSpace);
    GameObject& health = f.Box("hp", bar, {0, 1.5f, 2, 0.5f}); // world y 3.5..4 -> screen 1380..1440
    auto& slider = health.AddComponent<Slider>();
    slider.SetBlocksPointer(false);
    GameObject& skill =
        f.Box("btn_skill", bar, {0, 0, 2, 1}); // world 1..3 x 2..3 -> screen 720..840 x 1200..1320
    skill.AddComponent<Image>();
    skill.AddComponent<Button>();

    GameObject& hud = f.Box("txt_gold", {0, 1800, 1080, 120});
    hud.AddComponent<Text>().SetText("100");
    GameObject& overlay = f.Box("Page_NetworkRequest", {0, 0, 1080, 1920});
    overlay.AddComponent<Image>();
    overlay.SetActive(false);

    struct Case {
        const char* what;
        Vec2 at;
        bool overlayShown;
        bool over;
    };
    const std::vector<Case> cases = {
        {"skill button on a unit", {780, 1260}, false, true},
        {"health bar", {780, 1410}, false, false},
        {"hud text", {540, 1850}, false, false},
        {"empty field", {300, 600}, false, false},
        {"overlay over the field", {300, 600}, true, true},
        {"overlay over the text", {540, 1850}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlay.SetActive(c.overlayShown);
        f.input.Press(c.at.x, c.at.y);
        f.engine.Tick();
        EXPECT_EQ(f.input.IsPointerOverUI(f.input.Pointer().pointerId), c.over);
        f.input.Release();
        f.engine.Tick();
    }
}

} // namespace
} // namespace engine
