// Taps and drags on the field: world coordinates through the main camera, field objects tapped at their
// screen point, and a parent's children tapped until none is left.
#include "engine/app/App.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/UiDriver.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A pickup on the field: a press within 20 screen units of its screen point takes it (it goes inactive) and
// is noted; the press positions of every frame are noted too.
class TestPickup final : public Component {
public:
    explicit TestPickup(std::shared_ptr<std::vector<std::string>> taken) : _taken(std::move(taken)) {}
    void Update() override {
        const PointerState& pointer = Input::Of(GetEngine()).Pointer();
        if (!pointer.downThisFrame)
            return;
        const Vec2 at =
            Camera::Main(GetEngine().ActiveScene())->WorldToScreen(Owner().GetTransform().Position());
        if (std::hypot(pointer.position.x - at.x, pointer.position.y - at.y) < 20) {
            _taken->push_back(Owner().Name());
            Owner().SetActive(false);
        }
    }
    std::string TypeName() const override { return "TestPickup"; }

private:
    std::shared_ptr<std::vector<std::string>> _taken;
};

// A camera of half-height 8 at the origin (world (0, 0) is screen (540, 960); 120 screen units a world unit),
// three coins under "Field/coins", one far off the screen, and a HUD bar across the top of the screen.
class FieldTapTest : public ::testing::Test {
protected:
    FieldTapTest() : driver(f.engine) {
        f.engine.AddSystem<App>(FramePhase::Present, std::filesystem::path("."));
        GameObject& camera = f.scene.Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>().SetHalfHeight(8);
        GameObject& field = f.scene.Create("Field");
        coins = &f.scene.Create("coins", &field);
        const Vec3 at[] = {{1, 1, 0}, {-2, 0.5f, 0}, {0, -3, 0}};
        for (int i = 0; i < 3; ++i) {
            GameObject& coin = f.scene.Create("coin" + std::to_string(i), coins);
            coin.GetTransform().SetLocalPosition(at[i]);
            coin.AddComponent<TestPickup>(taken);
        }
        GameObject& far = f.scene.Create("far", &field);
        far.GetTransform().SetLocalPosition({30, 0, 0});
        f.Box("hud", {0, 1800, 1080, 120}).AddComponent<Image>();
        GameObject& under = f.scene.Create("under", &field);
        under.GetTransform().SetLocalPosition({0, 7.5f, 0}); // screen (540, 1860): under the HUD
    }

    bool Run(const std::string& script) {
        error.clear();
        return RunScriptText(f.engine, script, "s.txt", error);
    }

    test::UiFixture f;
    UiDriver driver;
    GameObject* coins = nullptr;
    std::shared_ptr<std::vector<std::string>> taken = std::make_shared<std::vector<std::string>>();
    std::string error;
};

TEST_F(FieldTapTest, WorldPointsMapThroughTheMainCameraInTapsAndDrags) {
    EXPECT_EQ(driver.WorldToScreen({1, 1, 0}), (Vec2{660, 1080}));
    ASSERT_TRUE(Run("tap world 1 1\n"
                    "tap world -2 0.5\n"))
        << error;
    EXPECT_EQ(*taken, (std::vector<std::string>{"coin0", "coin1"}));
    ASSERT_TRUE(Run("drag world 0 -3 world 1 1 4\n")) << error;
    EXPECT_EQ(taken->back(), "coin2");
    ASSERT_TRUE(Run("drag 540 600 world 0 0\n")) << error;
    EXPECT_EQ(f.input.Pointer().position, (Vec2{540, 960}));
}

TEST_F(FieldTapTest, AFieldObjectIsTappedAtItsScreenPointUnlessOffTheScreenOrCovered) {
    ASSERT_TRUE(Run("tap Field/coins/coin2\n")) << error;
    EXPECT_EQ(*taken, std::vector<std::string>{"coin2"});
    const std::pair<const char*, const char*> failing[] = {
        {"tap Field/coins/coin2", "s.txt:1: 'Field/coins/coin2' is inactive"},
        {"tap Field/far", "s.txt:1: 'Field/far' is off the screen at (4140, 960)"},
        {"tap Field/under", "s.txt:1: 'Field/under' is covered by 'Canvas/hud'"},
    };
    for (const auto& [script, message] : failing) {
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(error, message);
    }
}

TEST_F(FieldTapTest, TapEveryTakesTheActiveChildrenInOrderAndStopsAtItsLimit) {
    coins->Child(1).SetActive(false);
    ASSERT_TRUE(Run("tap every Field/coins\n")) << error;
    EXPECT_EQ(*taken, (std::vector<std::string>{"coin0", "coin2"}));
    EXPECT_EQ(driver.TapEvery("Field/coins"), 0);

    // A child the tap does not take is tapped again until the limit.
    GameObject& stone = f.scene.Create("stone", coins);
    stone.GetTransform().SetLocalPosition({0, 0, 0});
    try {
        driver.TapEvery("Field/coins", 3);
        ADD_FAILURE() << "no error";
    } catch (const DriverError& e) {
        EXPECT_STREQ(e.what(), "'Field/coins' still has active children after 3 taps");
    }
}

TEST_F(FieldTapTest, BadPointsAreRefusedBeforeAnythingRuns) {
    const std::pair<const char*, const char*> bad[] = {
        {"tap world 1", "s.txt:1: usage: world X Y (two numbers after 'world')"},
        {"tap world 1 2 3", "s.txt:1: usage: tap <point>, tap <name path>, or tap every <name path>; a point "
                            "is X Y or world X Y"},
        {"drag world 1 2", "s.txt:1: usage: drag <point> <point> [steps], or drag <name path> <point> "
                           "[steps]; a point is X Y or "
                           "world X Y"},
        {"tap every",
         "s.txt:1: usage: tap <point>, tap <name path>, or tap every <name path>; a point is X Y "
         "or world X Y"},
    };
    for (const auto& [script, message] : bad) {
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(error, message);
    }
    EXPECT_EQ(f.engine.GetTime().FrameCount(), 0u) << "nothing ran";
}

} // namespace
} // namespace engine
