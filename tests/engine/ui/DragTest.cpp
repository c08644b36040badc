#include "engine/ui/DragRelay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiFixture;

std::string Fmt(const char* what, const PointerData& d) {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return std::string(what) + " at " + n(d.position.x) + "," + n(d.position.y) + " from " +
           n(d.pressPosition.x) + "," + n(d.pressPosition.y) + " d " + n(d.delta.x) + "," + n(d.delta.y);
}

// A card with a drag relay; its picture is a button (the card's btn_click).
class DragTest : public ::testing::Test {
protected:
    DragTest()
        : card(f.Box("card", {400, 800, 280, 320})), face(f.Box("btn_click", card, {0, 0, 280, 320})),
          relay(card.AddComponent<DragRelay>()) {
        face.AddComponent<Image>();
        face.AddComponent<Button>().AddListener([this] { log.push_back("click"); });
        subs.push_back(
            relay.onBeginDrag.Subscribe([this](const PointerData& d) { log.push_back(Fmt("begin", d)); }));
        subs.push_back(
            relay.onDrag.Subscribe([this](const PointerData& d) { log.push_back(Fmt("drag", d)); }));
        subs.push_back(
            relay.onEndDrag.Subscribe([this](const PointerData& d) { log.push_back(Fmt("end", d)); }));
    }
    // Press at (500, 900), move by (dx, dy) in the next frame, release in the one after.
    void Gesture(float dx, float dy) {
        f.input.Press(500, 900);
        f.engine.Tick();
        f.input.Move(500 + dx, 900 + dy);
        f.engine.Tick();
        frameOfMove = log;
        f.input.Release();
        f.engine.Tick();
    }

    UiFixture f;
    GameObject& card;
    GameObject& face;
    DragRelay& relay;
    std::vector<Subscription> subs;
    std::vector<std::string> log, frameOfMove;
};

TEST_F(DragTest, ThresholdBeginAndFirstDragInOneFrameEndOnReleaseAndNoClick) {
    struct Case {
        const char* what;
        float dx, dy;
        std::vector<std::string> afterMove, all;
    };
    const std::vector<Case> cases = {
        {"9 units: no drag, the click stands", 9, 0, {}, {"click"}},
        {"diagonal just under 10", 7, 7, {}, {"click"}},
        {"10 units: begin and drag together, end on release, no click",
         0,
         10,
         {"begin at 500,910 from 500,900 d 0,10", "drag at 500,910 from 500,900 d 0,10"},
         {"begin at 500,910 from 500,900 d 0,10", "drag at 500,910 from 500,900 d 0,10",
          "end at 500,910 from 500,900 d 0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Gesture(c.dx, c.dy);
        EXPECT_EQ(frameOfMove, c.afterMove);
        EXPECT_EQ(log, c.all);
    }
}

TEST_F(DragTest, DragsComeOnlyOnFramesWithMovementWithDeltasSinceTheLastDrag) {
    f.input.Press(500, 900);
    f.engine.Tick();
    f.input.Move(520, 900);
    f.engine.Tick();
    f.engine.Tick(); // no movement: no drag
    f.input.Move(530, 905);
    f.input.Move(540, 910); // two moves in one frame: one drag
    f.engine.Tick();
    f.input.Release();
    f.engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "begin at 520,900 from 500,900 d 20,0", "drag at 520,900 from 500,900 d 20,0",
                       "drag at 540,910 from 500,900 d 20,10", "end at 540,910 from 500,900 d 0,0"}));
}

TEST_F(DragTest, ATargetHiddenOrDestroyedMidDragGetsNothingMore) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        log.clear();
        f.input.Press(500, 900);
        f.engine.Tick();
        f.input.Move(500, 950);
        f.engine.Tick();
        ASSERT_EQ(log.size(), 2u);
        if (destroy)
            card.Destroy();
        else
            card.SetActive(false);
        f.input.Move(500, 1000);
        f.engine.Tick();
        f.input.Release();
        f.engine.Tick();
        EXPECT_EQ(log.size(), 2u); // no drag, no end, no click
        if (!destroy)
            card.SetActive(true);
    }
}

TEST_F(DragTest, TheNearestAncestorWithADragHandlerIsTheTarget) {
    // A list whose items have no relay of their own: a press on an item scrolls the list.
    GameObject& view = f.Box("scroll_goods", {0, 0, 1080, 600});
    auto& scroll = view.AddComponent<ScrollView>();
    view.AddComponent<Image>();
    GameObject& content = f.Box("Content", view, {0, -400, 1080, 1000}); // top aligned with the view's top
    scroll.SetContent(content.GetComponent<RectTransform>());
    GameObject& item = f.Box("item", content, {0, 800, 1080, 200});
    item.AddComponent<Image>();
    item.AddComponent<Button>().AddListener([this] { log.push_back("item click"); });

    f.input.Press(540, 500);
    f.engine.Tick();
    f.input.Move(540, 800); // drags the list up by 300 (the pointer leaves the view: still the same gesture)
    f.engine.Tick();
    f.input.Release();
    f.engine.Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->AnchoredPosition().y, -100);
    EXPECT_FALSE(scroll.Dragging());
}

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest()
        : view(f.Box("scroll_cardField", {0, 0, 1080, 400})), scroll(view.AddComponent<ScrollView>()) {
        content = &f.Add<RectTransform>(f.scene.Create("Content", &view));
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1080, 1000});
        scroll.SetContent(content);
    }
    float Top() const { return content->AnchoredPosition().y; }

    UiFixture f;
    GameObject& view;
    ScrollView& scroll;
    RectTransform* content;
};

TEST_F(ScrollViewTest, DraggingIsClampedToTheContent) {
    struct Case {
        const char* what;
        float dy;
        float top;
    };
    // The content is 600 taller than the view: its top may go from 0 to 600 above the view's top.
    const std::vector<Case> cases = {
        {"up 300", 300, 300},
        {"up 1000 more stops at the end", 1000, 600},
        {"down 200", -200, 400},
        {"down past the start", -1000, 0},
        {"down at the start stays", -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll.OnDrag(PointerData{{0, 0}, {0, 0}, {0, c.dy}, -1});
        EXPECT_FLOAT_EQ(Top(), c.top);
    }
    scroll.OnDrag(PointerData{{0, 0}, {0, 0}, {500, 0}, -1}); // horizontal is off
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

TEST_F(ScrollViewTest, ContentThatShrinksIsPutBackWithinItsLimits) {
    scroll.OnDrag(PointerData{{0, 0}, {0, 0}, {0, 600}, -1});
    content->SetSizeDelta({1080, 500}); // items removed at the end of the list
    f.engine.Tick();
    EXPECT_FLOAT_EQ(Top(), 100);
}

TEST_F(ScrollViewTest, ForwardedDragsWithoutABeginAreAccepted) {
    scroll.OnEndDrag(PointerData{}); // a hero's "up" drag forwards only the end
    EXPECT_FALSE(scroll.Dragging());
    scroll.OnDrag(PointerData{{0, 0}, {0, 0}, {0, 100}, -1});
    scroll.OnEndDrag(PointerData{});
    EXPECT_FLOAT_EQ(Top(), 100);
    content->SetSizeDelta({1080, 300}); // shorter than the view: it sits at the top
    scroll.Clamp();
    EXPECT_FLOAT_EQ(Top(), 0);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewCannotBeTapped) {
    GameObject& item = f.Box("item", content->Owner(), {0, 0, 1080, 100}); // the content's bottom row
    item.AddComponent<Image>();
    f.engine.Tick();
    EXPECT_EQ(f.ui.HitTest({540, 50}), &view); // item lies below the view (y -600..-500): clipped
    EXPECT_EQ(f.ui.HitTest({540, -550}), nullptr);
    scroll.OnDrag(PointerData{{0, 0}, {0, 0}, {0, 600}, -1});
    EXPECT_EQ(f.ui.HitTest({540, 50}), &item);
}

} // namespace
} // namespace engine
