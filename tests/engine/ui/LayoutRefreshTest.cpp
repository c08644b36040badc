// The layout refresh lays out only what changed; these cases are the changes such a scheme can miss.
#include "engine/ui/Button.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

using test::UiFixture;

// Runs an action from its Update in the next frame: a change made mid-frame by game code.
class MidFrame : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (auto run = std::exchange(action, nullptr))
            run();
    }
};

// A vertical list at the screen's top-left (items a, b, c of 600 x 100 and a second list) and a panel
// with a stretched child, all drawing, plus the recorder the renderer stands in for.
class LayoutRefreshTest : public ::testing::Test {
protected:
    LayoutRefreshTest()
        : recorder(DrawRecorder::Install(f.engine)), list(TopLeftList("list", 0)),
          other(TopLeftList("other", 700)), panel(Drawn(f.Box("panel", {100, 200, 800, 1000}))),
          driver(f.scene.Create("driver").AddComponent<MidFrame>()) {
        for (const char* name : {"a", "b", "c"})
            Drawn(f.Box(name, list, {0, 0, 600, 100}));
        GameObject& fill = Drawn(f.scene.Create("fill", &panel));
        auto& rect = fill.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({10, 20}, {-30, -40});
        f.engine.Tick();
    }

    GameObject& TopLeftList(const std::string& name, float x) {
        GameObject& o = Drawn(f.Box(name, {x, 0, 600, 10}));
        auto& rect = *o.GetComponent<RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({x, 0});
        o.AddComponent<LayoutGroup>();
        return o;
    }
    static GameObject& Drawn(GameObject& o) {
        o.AddComponent<Image>().SetSprite(SpriteId{"Bg", 1});
        return o;
    }
    GameObject& Get(const std::string& path) {
        GameObject* o = f.scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    RectTransform& Rect(const std::string& path) { return *Get(path).GetComponent<RectTransform>(); }

    // Where the last frame drew an object (nullopt: not drawn).
    std::optional<engine::Rect> DrawnAt(const std::string& path) const {
        for (const DrawItem& item : recorder.LastFrame())
            if (item.path == path)
                return item.rect;
        return std::nullopt;
    }
    // The whole drawing, then the drawing after every canvas is laid out again from scratch.
    std::pair<std::string, std::string> IncrementalAndWhole() {
        f.ui.RefreshLayout();
        std::string incremental = FormatDrawList(f.ui.BuildDrawList());
        f.ui.InvalidateLayout();
        f.ui.RefreshLayout();
        return {incremental, FormatDrawList(f.ui.BuildDrawList())};
    }

    UiFixture f;
    DrawRecorder& recorder;
    GameObject& list;
    GameObject& other;
    GameObject& panel;
    MidFrame& driver;
};

TEST_F(LayoutRefreshTest, AChangeMadeMidFrameIsDrawnInThatFrame) {
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* probe;
        std::optional<engine::Rect> at; // nullopt: not drawn
    };
    const std::vector<Case> cases = {
        {"an item grows",
         [&] {
             Rect("Canvas/list/a").SetSizeDelta({600, 300});
         },
         "Canvas/list/c", engine::Rect{0, 1420, 600, 100}},
        {"an item is hidden", [&] { Get("Canvas/list/a").SetActive(false); }, "Canvas/list/c",
         engine::Rect{0, 1720, 600, 100}},
        {"a hidden item comes back", [&] { Get("Canvas/list/a").SetActive(true); }, "Canvas/list/c",
         engine::Rect{0, 1420, 600, 100}},
        {"an item is destroyed", [&] { Get("Canvas/list/a").Destroy(); }, "Canvas/list/c",
         engine::Rect{0, 1720, 600, 100}},
        {"an item moves to the other list", [&] { Get("Canvas/list/b").SetParent(&other, false); },
         "Canvas/other/b", engine::Rect{700, 1820, 600, 100}},
        {"the list it left closes up", [] {}, "Canvas/list/c", engine::Rect{0, 1820, 600, 100}},
        {"an item is added",
         [&] {
             Drawn(f.Box("d", other, {0, 0, 600, 40}));
         },
         "Canvas/other/d", engine::Rect{700, 1780, 600, 40}},
        {"the spacing grows", [&] { other.GetComponent<LayoutGroup>()->SetSpacing(50); }, "Canvas/other/d",
         engine::Rect{700, 1730, 600, 40}},
        {"code moves a list item: the list puts it back",
         [&] {
             Get("Canvas/other/b").GetTransform().SetPosition({20, 30, 0});
         },
         "Canvas/other/b", engine::Rect{700, 1820, 600, 100}},
        {"the panel shrinks: its stretched child follows",
         [&] {
             Rect("Canvas/panel").SetSizeDelta({400, 500});
         },
         "Canvas/panel/fill", engine::Rect{110, 220, 360, 440}},
        {"the list turns horizontal",
         [&] { other.GetComponent<LayoutGroup>()->SetKind(LayoutKind::Horizontal); }, "Canvas/other/d",
         engine::Rect{1350, 1880, 600, 40}},
        {"a whole list is hidden", [&] { other.SetActive(false); }, "Canvas/other/d", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        driver.action = c.make;
        f.engine.Tick();
        EXPECT_EQ(DrawnAt(c.probe), c.at);
        auto [incremental, whole] = IncrementalAndWhole();
        EXPECT_EQ(incremental, whole);
    }
}

// Hiding a rectangle and showing it again (a kept damage figure) may skip its layout only when nothing it
// reads changed meanwhile; each case is a series of frames, ending in the showing.
TEST_F(LayoutRefreshTest, ARectangleShownAgainIsWhereAWholeLayoutPutsIt) {
    GameObject& tag = Drawn(f.Box("tag", panel, {50, 60, 200, 80}));
    tag.AddComponent<Text>().SetText("12");
    GameObject& mark = Drawn(f.Box("mark", tag, {0, 0, 20, 20}));
    mark.GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1}); // at the tag's upper-right corner
    f.engine.Tick();
    GameObject& fill = Get("Canvas/panel/fill");
    auto hide = [](GameObject& o) { return [&o] { o.SetActive(false); }; };
    auto show = [](GameObject& o) { return [&o] { o.SetActive(true); }; };
    struct Case {
        const char* change;
        std::vector<std::function<void()>> frames;
        const char* probe;
        engine::Rect at;
    };
    const std::vector<Case> cases = {
        {"shown again unchanged", {hide(tag), show(tag)}, "Canvas/panel/tag/mark", {350, 340, 20, 20}},
        {"shown again with a new text",
         {hide(tag), [&] { tag.GetComponent<Text>()->SetText("345"); }, show(tag)},
         "Canvas/panel/tag",
         {150, 260, 200, 80}},
        {"shown again with a new size: its child follows",
         {hide(tag),
          [&] {
              tag.GetComponent<RectTransform>()->SetSizeDelta({300, 90});
          },
          show(tag)},
         "Canvas/panel/tag/mark",
         {450, 350, 20, 20}},
        {"resized and hidden in one frame",
         {[&] {
              tag.GetComponent<RectTransform>()->SetSizeDelta({200, 80});
              tag.SetActive(false);
          },
          show(tag)},
         "Canvas/panel/tag/mark",
         {350, 340, 20, 20}},
        {"its parent shrank while it was hidden",
         {hide(fill),
          [&] {
              Rect("Canvas/panel").SetSizeDelta({400, 500});
          },
          show(fill)},
         "Canvas/panel/fill",
         {110, 220, 360, 440}},
        {"its parent, hidden too, grew",
         {hide(fill), hide(panel),
          [&] {
              Rect("Canvas/panel").SetSizeDelta({800, 1000});
          },
          show(panel), show(fill)},
         "Canvas/panel/fill",
         {110, 220, 760, 940}},
        {"shown again in a list: the list makes room",
         {hide(Get("Canvas/list/a")), show(Get("Canvas/list/a"))},
         "Canvas/list/c",
         {0, 1620, 600, 100}},
        {"a hidden list whose item grew",
         {hide(list),
          [&] {
              Rect("Canvas/list/a").SetSizeDelta({600, 300});
          },
          show(list)},
         "Canvas/list/c",
         {0, 1420, 600, 100}},
        {"moved into the list while it was hidden",
         {hide(tag), [&] { tag.SetParent(&list, false); }, show(tag)},
         "Canvas/list/tag",
         {0, 1340, 200, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        for (const std::function<void()>& frame : c.frames) {
            driver.action = frame;
            f.engine.Tick();
        }
        EXPECT_EQ(DrawnAt(c.probe), c.at);
        auto [incremental, whole] = IncrementalAndWhole();
        EXPECT_EQ(incremental, whole);
    }
}

// A rectangle hidden and shown under a plain parent (a kept damage figure) is passed by while nothing it
// reads changes; each change made while it is hidden still places it where a whole layout does.
TEST_F(LayoutRefreshTest, ARectangleHiddenUnderAPlainParentIsPassedByUntilSomethingItReadsChanges) {
    GameObject& tag = Drawn(f.Box("tag", panel, {0, 0, 200, 80}));
    RectTransform& rect = *tag.GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1}); // from the panel's upper-right corner, (900, 1200)
    rect.SetAnchoredPosition({-250, -140});
    auto frame = [&](std::function<void()> action) {
        driver.action = std::move(action);
        f.engine.Tick();
    };
    frame([] {});
    struct Case {
        const char* change;
        std::function<void()> whileHidden;
        engine::Rect at;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {650, 1060, 200, 80}},
        {"moved by other code",
         [&] {
             Vec3 p = tag.GetTransform().LocalPosition();
             p.x += 10;
             tag.GetTransform().SetLocalPosition(p);
         },
         {660, 1060, 200, 80}},
        {"resized",
         [&] {
             rect.SetSizeDelta({100, 40});
         },
         {660, 1060, 100, 40}},
        {"its parent resized",
         [&] {
             Rect("Canvas/panel").SetSizeDelta({400, 500});
         },
         {260, 560, 100, 40}},
        {"a whole relayout asked", [&] { f.ui.InvalidateLayout(); }, {260, 560, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        frame([&] { tag.SetActive(false); });
        frame([&] { tag.SetActive(true); });
        frame([&] { tag.SetActive(false); });
        EXPECT_TRUE(rect.Dormant()) << "an unchanged hide and show took the long way";
        frame(c.whileHidden);
        frame([&] { tag.SetActive(true); });
        EXPECT_EQ(DrawnAt("Canvas/panel/tag"), c.at);
        auto [incremental, whole] = IncrementalAndWhole();
        EXPECT_EQ(incremental, whole);
    }
}

// A rectangle remembers whether its parent arranges it; a group switched on or off there (also on another
// object in between), or a move to another parent, must reach what it remembers: hiding it then closes the
// gap in the group, or leaves a plain parent alone.
TEST_F(LayoutRefreshTest, AHiddenChildClosesTheGapOfAGroupItsParentGotAfterItsLastHiding) {
    GameObject& row = Drawn(f.Box("row", panel, {0, 0, 400, 300}));
    GameObject& first = Drawn(f.Box("first", row, {0, 0, 100, 50}));
    GameObject& second = Drawn(f.Box("second", row, {0, 0, 100, 50}));
    auto frame = [&](const std::function<void()>& action) {
        driver.action = action;
        f.engine.Tick();
    };
    frame([&] { first.SetActive(false); }); // remembered: the row does not arrange
    frame([&] { first.SetActive(true); });
    LayoutGroup& group = row.AddComponent<LayoutGroup>();
    group.SetFitContent(false);
    frame([] {});
    const std::optional<engine::Rect> firstSlot = DrawnAt("Canvas/panel/row/first");
    ASSERT_TRUE(firstSlot.has_value());
    ASSERT_NE(DrawnAt("Canvas/panel/row/second"), firstSlot);
    frame([&] { first.SetActive(false); });
    EXPECT_EQ(DrawnAt("Canvas/panel/row/second"), firstSlot) << "the group did not close the gap";
    auto [incremental, whole] = IncrementalAndWhole();
    EXPECT_EQ(incremental, whole);

    // Switched off, then on again while another group toggles: the answer follows each time.
    frame([&] { first.SetActive(true); });
    frame([&] {
        group.SetEnabled(false);
        list.GetComponent<LayoutGroup>()->SetEnabled(false);
        list.GetComponent<LayoutGroup>()->SetEnabled(true);
        group.SetEnabled(true);
    });
    frame([&] { first.SetActive(false); });
    EXPECT_EQ(DrawnAt("Canvas/panel/row/second"), firstSlot);
    std::tie(incremental, whole) = IncrementalAndWhole();
    EXPECT_EQ(incremental, whole);

    // Moved under the plain panel: hiding it there leaves the row's arrangement as it is.
    frame([&] { first.SetActive(true); });
    frame([&] { second.SetParent(&panel, false); });
    const std::optional<engine::Rect> secondAlone = DrawnAt("Canvas/panel/second");
    frame([&] { second.SetActive(false); });
    frame([&] { second.SetActive(true); });
    EXPECT_EQ(DrawnAt("Canvas/panel/second"), secondAlone);
    EXPECT_EQ(DrawnAt("Canvas/panel/row/first"), firstSlot);
    std::tie(incremental, whole) = IncrementalAndWhole();
    EXPECT_EQ(incremental, whole);
}

// What UiDriver and scripts do: a query between frames sees a change at once, a destroyed item included
// (it is freed only at the end of the frame).
TEST_F(LayoutRefreshTest, ARefreshBetweenFramesSeesChangesBeforeTheFlush) {
    Get("Canvas/list/a").Destroy();
    Rect("Canvas/list/b").SetSizeDelta({600, 50});
    f.ui.RefreshLayout();
    EXPECT_EQ(f.ui.ScreenRectOf(Get("Canvas/list/c")), (engine::Rect{0, 1770, 600, 100}));
    EXPECT_EQ(f.ui.HitTest({300, 1900}), &Get("Canvas/list/b")); // not the destroyed item drawn there before
}

TEST_F(LayoutRefreshTest, AScrolledListStaysClampedWhenItsContentShrinks) {
    GameObject& view = f.Box("view", {0, 0, 600, 300});
    auto& scroll = view.AddComponent<ScrollView>();
    GameObject& content = f.Box("content", view, {0, 0, 600, 10});
    auto& rect = *content.GetComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, 0});
    content.AddComponent<LayoutGroup>();
    std::vector<GameObject*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(&f.Box("row" + std::to_string(i), content, {0, 0, 600, 100}));
    scroll.SetContent(&rect);
    f.engine.Tick();
    scroll.ScrollBy({0, 400}); // rows 4..6 in view
    f.engine.Tick();
    EXPECT_EQ(f.ui.ScreenRectOf(*rows[4])->YMax(), 300);

    driver.action = [&] { // five rows go: the content no longer reaches that far
        for (int i = 3; i < 8; ++i)
            rows[static_cast<std::size_t>(i)]->SetActive(false);
    };
    f.engine.Tick();
    f.ui.RefreshLayout();
    EXPECT_EQ(f.ui.ScreenRectOf(*rows[0])->YMax(), 300) << "back at the top";
    auto [incremental, whole] = IncrementalAndWhole();
    EXPECT_EQ(incremental, whole);
}

// A unit's world-space canvas: a bar with a text and a button, on a unit that moves.
class UnitCanvasTest : public ::testing::Test {
protected:
    UnitCanvasTest()
        : recorder(DrawRecorder::Install(f.engine)), unit(f.scene.Create("Unit")),
          driver(f.scene.Create("driver").AddComponent<MidFrame>()) {
        unit.GetTransform().SetPosition({200, 300, 0});
        canvasObject = &MakeCanvas(unit);
        GameObject& bar = f.Box("HealthBar", *canvasObject, {0, 0, 100, 20});
        label = &bar.AddComponent<Text>();
        label->SetText("100");
        GameObject& skill = f.Box("SkillButton", *canvasObject, {0, 40, 100, 60});
        skill.AddComponent<Image>().SetSprite(SpriteId{"Buttons", 1});
        skill.AddComponent<Button>().AddListener([this] { ++clicks; });
        f.engine.Tick();
    }
    GameObject& MakeCanvas(GameObject& parent) {
        GameObject& o = f.scene.Create("Canvas", &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetPivot({0, 0});
        o.AddComponent<Canvas>().SetMode(CanvasMode::WorldSpace);
        return o;
    }
    std::vector<std::string> Drawn() const {
        std::vector<std::string> paths;
        for (const DrawItem& item : recorder.LastFrame())
            paths.push_back(item.path + (item.kind == DrawItem::Kind::Text ? " " + item.text : ""));
        return paths;
    }
    // The button's centre on the screen (no camera: world = screen).
    Vec2 SkillCentre() const {
        Vec3 p = unit.GetTransform().Position();
        return {p.x + 50, p.y + 70};
    }

    UiFixture f;
    DrawRecorder& recorder;
    GameObject& unit;
    MidFrame& driver;
    GameObject* canvasObject = nullptr;
    Text* label = nullptr;
    int clicks = 0;
};

TEST_F(UnitCanvasTest, AMovedUnitTakesTapsAtItsNewPlaceAndATextChangeIsDrawn) {
    const Vec2 before = SkillCentre();
    for (int frame = 0; frame < 3; ++frame) { // marching: moved by its own code every frame
        unit.GetTransform().SetPosition({200 + 150.0f * static_cast<float>(frame + 1), 300, 0});
        label->SetText(std::to_string(90 - frame));
        f.engine.Tick();
    }
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Unit/Canvas/HealthBar 88", "Unit/Canvas/SkillButton"}));
    EXPECT_EQ(f.ui.ScreenRectOf(*canvasObject->Find("HealthBar")), (engine::Rect{650, 300, 100, 20}));
    EXPECT_EQ(f.ui.HitTest(before), nullptr);
    f.input.TapSameFrame(SkillCentre().x, SkillCentre().y);
    f.engine.Tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UnitCanvasTest, ACanvasActivatedHiddenReparentedOrDestroyedMidFrameIsDrawnAndTappedAccordingly) {
    const Vec2 tap = SkillCentre();
    GameObject* skill = canvasObject->Find("SkillButton");
    GameObject& holder = f.scene.Create("Holder");
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* drawnAs; // nullptr: not drawn
    };
    const std::vector<Case> cases = {
        {"hidden", [&] { canvasObject->SetActive(false); }, nullptr},
        {"shown again", [&] { canvasObject->SetActive(true); }, "Unit/Canvas/SkillButton"},
        {"its canvas disabled", [&] { canvasObject->GetComponent<Canvas>()->SetEnabled(false); }, nullptr},
        {"its canvas enabled", [&] { canvasObject->GetComponent<Canvas>()->SetEnabled(true); },
         "Unit/Canvas/SkillButton"},
        // Nested in the screen canvas it draws with it, once, on top of the screen's earlier children.
        {"moved into the screen canvas", [&] { unit.SetParent(&f.canvas); },
         "Canvas/Unit/Canvas/SkillButton"},
        {"moved out again", [&] { unit.SetParent(&holder); }, "Holder/Unit/Canvas/SkillButton"},
        {"destroyed", [&] { canvasObject->Destroy(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        driver.action = c.make;
        f.engine.Tick();
        const std::vector<std::string> drawn = Drawn();
        if (c.drawnAs) {
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::string(c.drawnAs)), 1);
            EXPECT_EQ(drawn.back(), c.drawnAs);
        } else {
            EXPECT_EQ(std::count_if(
                          drawn.begin(), drawn.end(),
                          [](const std::string& p) { return p.find("SkillButton") != std::string::npos; }),
                      0);
        }
        EXPECT_EQ(f.ui.HitTest(tap), c.drawnAs ? skill : nullptr);
    }
}

} // namespace
} // namespace engine
