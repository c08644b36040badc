/*
 * Exercises the UI widgets on a live engine: slider clamping, layout groups, anchored rectangles,
 * hit testing, text entry and the recorded draw order. Tests build boxes with the shared fixture,
 * change a component or push input, then tick the engine and compare screen rectangles or text.
 * The tick matters, because layout and input results are mostly read after it, while slider values
 * and the first stretched rectangle are read at once. Coordinates have their origin at the lower
 * left of a 1080 by 1920 screen, so tops are measured down from 1920.
 */
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiFixture;

TEST(Slider, ValueIsClampedNaNGivesMinAndTheFillFollows) {
    UiFixture f;
    GameObject& bar = f.Box("slider_energy", {0, 0, 400, 40});
    GameObject& fillObject = f.Box("Fill", bar, {0, 0, 400, 40});
    auto& fill = fillObject.AddComponent<Image>();
    auto& slider = bar.AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetFill(&fill);
    struct Case {
        float in, value, fill;
    };
    // Each row is the input, the value kept and the fill share, (value - 0) / 10. NaN needs its
    // own row because it compares false with both limits, so an ordinary clamp would let it
    // through.
    const std::vector<Case> cases = {
        {37 / 10.0f, 3.7f, 0.37f}, // energy 37 shows 3.7 on 0..10
        {-1, 0, 0},
        {12, 10, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {std::numeric_limits<float>::infinity(), 10, 1},
        {10, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        slider.SetValue(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_FLOAT_EQ(fill.FillAmount(), c.fill);
    }
    // 8 fits the 0..10 range still in force, so it is stored as is; narrowing the range to 2..5
    // must then pull it down to 5 without another SetValue.
    slider.SetValue(8);
    slider.SetRange(2, 5); // the value is clamped again
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    EXPECT_THROW(slider.SetRange(3, 1), std::invalid_argument);
}

// Four 200 by 100 items in a list pinned to the screen's top left, so a list that grows in height
// extends downwards and its top edge stays at 1920.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : list(f.Box("tra_group0", {0, 0, 600, 100})) {
        auto& rect = *list.GetComponent<RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({0, 0}); // top-left corner at the screen's top-left
        layout = &list.AddComponent<LayoutGroup>();
        layout->SetSpacing(10);
        // The expected numbers show the order: the first pair is the left and right padding, the
        // second the top and bottom. The first item therefore starts at x = 5, y = 1920 - 20 =
        // 1900.
        layout->SetPadding({5, 5, 20, 20});
        for (int i = 0; i < 4; ++i)
            items.push_back(f.Box("item" + std::to_string(i), list, {0, 0, 200, 100}));
    }
    // Each item's top-left corner in screen units.
    std::vector<Vec2> TopLefts() {
        // The tick runs the layout, so changes made just before the call are already in the
        // result.
        f.engine.Tick();
        std::vector<Vec2> out;
        for (const Handle<GameObject>& handle : items) {
            // A destroyed item can come back as null, so the handle is resolved on each call;
            // inactive items are left out too. The result can thus be shorter than items, and its
            // indices then no longer match.
            GameObject* item = handle.Get();
            if (!item || !item->ActiveSelf())
                continue;
            Rect r = *f.ui.ScreenRectOf(*item);
            // A Rect's y is its bottom edge, so the top is YMax().
            out.push_back({r.x, r.YMax()});
        }
        return out;
    }
    // Doesn't tick; call it after TopLefts() to read the size fitted in that frame.
    float Height() { return list.GetComponent<RectTransform>()->Size().y; }

    // Must stay ahead of list, which the constructor initialises from it.
    UiFixture f;
    GameObject& list;
    LayoutGroup* layout = nullptr;
    std::vector<Handle<GameObject>> items;
};

TEST_F(LayoutTest, VerticalSkipsInactiveAndDestroyedChildrenAndFitsTheContent) {
    // Each step down is 100 + 10 = 110, from 1900 to 1570.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{5, 1900}, {5, 1790}, {5, 1680}, {5, 1570}}));
    EXPECT_FLOAT_EQ(Height(), 20 + 4 * 100 + 3 * 10 + 20);
    items[1]->SetActive(false);
    items[2]->Destroy(); // rebuilt in the same frame: no holes
    // Items 0 and 3 are left, and item 3 moves up from 1570 into the second place.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{5, 1900}, {5, 1790}}));
    EXPECT_FLOAT_EQ(Height(), 20 + 2 * 100 + 10 + 20);
}

TEST_F(LayoutTest, AStretchedItemKeepsItsSize) {
    auto& rect = *items[0]->GetComponent<RectTransform>();
    // Width is the anchor span times the parent's width plus the size delta: 1 * 600 - 100 = 500.
    // The vertical anchors coincide, so the height is the delta alone, 100.
    rect.SetAnchors({0, 0}, {1, 0}); // a full-width row: 600 - 100 wide
    rect.SetSizeDelta({-100, 100});
    f.engine.Tick();
    EXPECT_EQ(rect.Size(), (Vec2{500, 100}));
    EXPECT_EQ(TopLefts()[1], (Vec2{5, 1790}));
}

TEST_F(LayoutTest, HorizontalAndGrid) {
    layout->SetKind(LayoutKind::Horizontal);
    // Each step is 200 + 10 = 210. The row needs 840 units, more than the list's initial 600, so
    // the list has to widen.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{5, 1900}, {215, 1900}, {425, 1900}, {635, 1900}}));
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->Size().x, 5 + 4 * 200 + 3 * 10 + 5);

    layout->SetKind(LayoutKind::Grid);
    layout->SetCellSize({150, 150});
    layout->SetSpacing(Vec2{10, 30});
    layout->SetConstraintCount(3);
    // Three columns step by 150 + 10 = 160. The fourth item wraps to the next row, at 1900 - (150
    // + 30) = 1720.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{5, 1900}, {165, 1900}, {325, 1900}, {5, 1720}}));
    EXPECT_FLOAT_EQ(Height(), 20 + 2 * 150 + 30 + 20);
    // The cell size replaces the item's own width of 200.
    EXPECT_FLOAT_EQ(items[0]->GetComponent<RectTransform>()->Size().x, 150);
}

// Lists of lists (the card grids in one scroll view): a grid rebuilt with more cards pushes the grids below
// it down in the same frame, at any depth, not one frame late per level.
TEST_F(LayoutTest, NestedGroupsRebuiltInAFrameDrawInPlace) {
    // Without spacing and padding, each expected position is a plain sum of row heights.
    layout->SetSpacing(0);
    layout->SetPadding({0, 0, 0, 0});
    for (const Handle<GameObject>& item : items)
        item->Destroy();
    items.clear();
    // list > middle > {inner0, inner1}, each a fitted vertical group; one 100-high row in each inner group.
    GameObject& middle = f.Box("middle", list, {0, 0, 600, 10});
    f.Add<LayoutGroup>(middle);
    std::vector<GameObject*> inner;
    for (int i = 0; i < 2; ++i) {
        GameObject& group = f.Box("inner" + std::to_string(i), middle, {0, 0, 600, 10});
        f.Add<LayoutGroup>(group);
        f.Box("row", group, {0, 0, 600, 100});
        inner.push_back(&group);
    }
    GameObject& below = f.Box("below", list, {0, 0, 600, 50});
    // One item beside the group that will grow and one a level further out, so a delay at either
    // level would show.
    items = {Handle<GameObject>(*inner[1]), Handle<GameObject>(below)};
    // The 10-high groups have been fitted to their rows: inner1 starts at 1920 - 100 = 1820, and
    // below at 1820 - 100 = 1720.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{0, 1820}, {0, 1720}}));

    for (int i = 0; i < 2; ++i) // inner0 rebuilt with three rows
        f.Box("row", *inner[0], {0, 0, 600, 100});
    // With three rows inner0 is 300 high, so inner1 moves to 1920 - 300 = 1620 and below to 1520.
    // TopLefts() ticks just once, so both levels must settle in that frame.
    EXPECT_EQ(TopLefts(), (std::vector<Vec2>{{0, 1620}, {0, 1520}})) << "after one frame";
    EXPECT_FLOAT_EQ(Height(), 4 * 100 + 50);
}

TEST(RectTransform, StretchAnchorsFollowTheParentAndMovesOfTheTransformAreKept) {
    UiFixture f;
    GameObject& panel = f.Box("panel", {100, 200, 800, 1000});
    GameObject& child = f.scene.Create("fill", &panel);
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // The offsets move the lower-left and upper-right corners from their anchors: width 800 - 10 -
    // 30 = 760, height 1000 - 20 - 40 = 940, starting at (100 + 10, 200 + 20).
    rect.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rect.Size(), (Vec2{760, 940}));
    EXPECT_EQ(*f.ui.ScreenRectOf(child), (Rect{110, 220, 760, 940})); // right away, before any frame

    panel.GetComponent<RectTransform>()->SetSizeDelta({400, 500}); // the child stretches with it
    f.engine.Tick();
    EXPECT_EQ(*f.ui.ScreenRectOf(child), (Rect{110, 220, 360, 440}));

    // Other code moves the object (a card following the finger); the layout keeps the move.
    child.GetTransform().SetPosition({300, 400, 0});
    f.engine.Tick();
    Rect moved = *f.ui.ScreenRectOf(child);
    EXPECT_FLOAT_EQ(moved.Center().x, 300);
    EXPECT_FLOAT_EQ(moved.Center().y, 400);
    // The panel's x goes from 100 to 0, so the child's centre goes from 300 to 200: its move is
    // kept relative to the parent.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0}); // moving the parent carries the child
    f.engine.Tick();
    EXPECT_FLOAT_EQ(f.ui.ScreenRectOf(child)->Center().x, 200);
}

TEST(RectTransform, ASwitchTurnedTo180KeepsItsOtherAnglesAndStillTakesTaps) {
    UiFixture f;
    GameObject& sw = f.Box("img_switch", {400, 900, 300, 100});
    sw.AddComponent<Image>();
    sw.GetTransform().SetLocalEuler({15, 30, 0});
    for (float z : {180.0f, 360.0f, 0.0f}) {
        SCOPED_TRACE(z);
        // The angles are read back and written again on each pass, so an inexact round trip would
        // show up in the exact comparisons below.
        Vec3 e = sw.GetTransform().LocalEuler();
        sw.GetTransform().SetLocalEuler({e.x, e.y, z});
        f.engine.Tick();
        EXPECT_EQ(sw.GetTransform().LocalEuler().x, 15);
        EXPECT_EQ(sw.GetTransform().LocalEuler().y, 30);
        // Turned about its lower-left pivot: at 180 the rectangle lies left of and below the pivot.
        Vec2 inside = z == 180.0f ? Vec2{250, 850} : Vec2{550, 950};
        EXPECT_EQ(f.ui.HitTest(inside), &sw);
    }
    // A quarter turn puts the long side upright.
    sw.GetTransform().SetLocalEuler({15, 30, 90});
    f.engine.Tick();
    // Leaving the slight x and y tilt aside, the box now spans x 300..400 and y 900..1200. The
    // point that hit it when unturned, (550, 950), falls outside.
    EXPECT_EQ(f.ui.HitTest({350, 1150}), &sw);
    EXPECT_EQ(f.ui.HitTest({550, 950}), nullptr);
}

TEST(TextInput, APressFocusesTypingIsCappedAndAPressElsewhereDropsTheFocus) {
    UiFixture f;
    GameObject& field = f.Box("text_input", {100, 1000, 800, 100});
    field.AddComponent<Image>();
    auto& input = field.AddComponent<TextInput>();
    GameObject& label = f.Box("Text", field, {0, 0, 800, 100});
    input.SetTextComponent(&label.AddComponent<Text>());

    // Text typed without focus is dropped, not saved up: it must not appear after the tap either.
    f.input.PushText("ignored"); // nothing focused
    f.engine.Tick();
    EXPECT_EQ(input.GetText(), "");
    f.input.TapSameFrame(500, 1050);
    f.engine.Tick();
    EXPECT_TRUE(input.IsFocused());
    f.input.PushText("兑换码");
    f.input.PushText(std::string(70, 'a'));
    f.engine.Tick();
    // 3 + 61 = 64. The cap counts characters, not bytes, as each of the three Chinese ones takes
    // three bytes in UTF-8.
    EXPECT_EQ(input.GetText(), "兑换码" + std::string(61, 'a')); // 64 characters
    // Both arrive in one frame and must apply in order: the backspace frees the place that the new
    // character takes. The other way round, the full field would refuse it.
    f.input.PushBackspace();
    f.input.PushText("码");
    f.engine.Tick();
    EXPECT_EQ(input.GetText(), "兑换码" + std::string(60, 'a') + "码");
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), input.GetText());
    f.input.TapSameFrame(500, 300);
    f.engine.Tick();
    EXPECT_FALSE(input.IsFocused());
    // The cap also holds for text set by code, with no focus and no tick.
    input.SetText(std::string(100, 'b'));
    EXPECT_EQ(input.GetText(), std::string(64, 'b'));
}

TEST(DrawRecorder, RecordsCanvasesBySortOrderThenDepthFirstChildOrder) {
    UiFixture f;
    DrawRecorder& recorder = DrawRecorder::Install(f.engine);
    // Made before the page but given sort order 5, so its tip must still be recorded last.
    GameObject& top = f.scene.Create("TopCanvas");
    top.AddComponent<RectTransform>();
    top.AddComponent<Canvas>().SetSortOrder(5);
    GameObject& tip = f.Box("tip", top, {0, 0, 100, 50});
    tip.AddComponent<Text>().SetText("提示");

    GameObject& page = f.Box("page", {0, 0, 1080, 1920});
    auto& bg = page.AddComponent<Image>();
    bg.SetSprite(SpriteId{"Bg", 1});
    GameObject& icon = f.Box("icon", page, {10, 20, 30, 40});
    auto& img = icon.AddComponent<Image>();
    img.SetSprite(SpriteId{"HeroCards", 101});
    img.SetColor({1, 0, 0, 0.5f});
    f.Box("noPicture", page, {0, 0, 5, 5}).AddComponent<Image>(); // draws nothing
    GameObject& label = f.Box("label", page, {0, 0, 5, 5});
    label.AddComponent<Text>().SetText("吕布");
    // An inactive object is left out of the list even though it has text.
    label.SetActive(false);

    f.engine.Tick();
    const DrawList& drawn = recorder.LastFrame();
    // Page, icon and tip. The assertion is fatal, so the indexing below can't run past a shorter
    // list.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].path, "Canvas/page");
    EXPECT_EQ(drawn[1].path, "Canvas/page/icon");
    EXPECT_EQ(drawn[1].rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(drawn[1].sprite, (SpriteId{"HeroCards", 101}));
    EXPECT_EQ(drawn[2].path, "TopCanvas/tip");
    EXPECT_EQ(drawn[2].text, "提示");
    EXPECT_EQ(FormatDrawList({drawn[1]}),
              "Image Canvas/page/icon [10 20 30 40] color=1,0,0,0.5 sprite=HeroCards:101 fill=1\n");
}

} // namespace
} // namespace engine
