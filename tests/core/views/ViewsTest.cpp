/*
 * Tests the view layer against small scenes built by hand: child lookup in a View, its enable and
 * disable listeners, the show and hide order of UiBase wrappers, lists made from a template, and
 * the drag relay. The fixture owns an engine, and the nodes go into its active scene; MakePage
 * builds the page tree shared by the lookup, event and wrapper tests. Small UiBase subclasses
 * record calls, count ticks or hold a value, so order and lifetime can be read from plain fields.
 * Frames advance through explicit RunFrames calls, which makes the routine counts exact.
 */
#include "core/views/DragableUI.h"
#include "core/views/ListViewUi.h"
#include "core/views/PrefabsViewUi.h"
#include "core/views/UiBase.h"
#include "core/views/View.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AOT::BaseUis::ListViewUi;
using AOT::BaseUis::PrefabsViewUi;
using AOT::BaseUis::UiBase;
using AOT::Views::View;
using AOT::Views::ViewLookupError;

class ViewsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Taken from engine in its initialiser, so engine has to stay declared above it: members are
    // initialised in declaration order.
    engine::Scene& scene = engine.ActiveScene();

    // Adds a RectTransform to the node, which the list test later hands to SetContent. Pass
    // nullptr as the parent for a top-level node such as Page.
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& node = scene.Create(name, parent);
        node.AddComponent<engine::RectTransform>();
        return node;
    }

    // Page
    //   btn_ok (Button)   text_title (Text)   view_inner (View) > text_inner (Text)   obj_twice > obj_twice
    //   (Text)
    View& MakePage() {
        // The creation order is part of the contract: the lookup test expects GetObjects to list
        // the children in this order and uses indices 0 (btn_ok), 1 (text_title) and 3 (the outer
        // obj_twice).
        engine::GameObject& page = Node("Page", nullptr);
        View& view = page.AddComponent<View>();
        Node("btn_ok", &page).AddComponent<engine::Button>();
        Node("text_title", &page).AddComponent<engine::Text>().SetText("title");
        // A View inside a View marks a border for the outer one, which lists view_inner itself but
        // not text_inner below it.
        engine::GameObject& inner = Node("view_inner", &page);
        inner.AddComponent<View>();
        Node("text_inner", &inner).AddComponent<engine::Text>();
        // The same name at two depths: a lookup by name must pick the outer node, and GetMap must
        // refuse the page.
        engine::GameObject& twice = Node("obj_twice", &page);
        Node("obj_twice", &twice).AddComponent<engine::Text>();
        return view;
    }

    // Returns what() of the exception, or "no error" when the call returns normally, so a missing
    // throw shows up as a readable mismatch in EXPECT_EQ. Exceptions not derived from
    // std::exception pass through.
    template <class F> static std::string ErrorOf(F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ViewsTest, ChildLookupIsExactFirstMatchAndDoesNotEnterNestedViews) {
    View& view = MakePage();
    std::vector<std::string> names;
    for (engine::GameObject* child : view.GetObjects())
        names.push_back(child->Name());
    // Both obj_twice nodes are listed, so the search goes deeper than the direct children and
    // stops only at the nested view.
    EXPECT_EQ(names,
              (std::vector<std::string>{"btn_ok", "text_title", "view_inner", "obj_twice", "obj_twice"}));
    EXPECT_EQ(view.Get<engine::Text>("text_title").GetText(), "title");
    EXPECT_EQ(&view.GetObject("obj_twice"), view.GetObjects()[3]); // the outer one, first in the list
    EXPECT_EQ(&view.Get<engine::Button>(0), view.GetObjects()[0]->GetComponent<engine::Button>());
    EXPECT_EQ(view.Get<View>("view_inner").Get<engine::Text>("text_inner").Owner().Name(), "text_inner");

    // The cases in order: a name in the wrong case, a name behind the nested view, an existing
    // node without the component, and an index whose node (1 is text_title) lacks it.
    const std::pair<const char*, std::function<void()>> errors[] = {
        {"View.Page 找不到物件名：Btn_ok", [&] { view.GetObject("Btn_ok"); }},
        {"View.Page 找不到物件名：text_inner", [&] { view.Get<engine::Text>("text_inner"); }},
        {"物件与Button不匹配, 请确保控件存在.", [&] { view.Get<engine::Button>("text_title"); }},
        {"物件与ScrollView不匹配, 请确保控件存在.", [&] { view.Get<engine::ScrollView>(1); }},
    };
    for (const auto& [text, call] : errors)
        EXPECT_EQ(ErrorOf(call), text);
    // The page lists five objects, so 5 is the first index past the end.
    EXPECT_THROW(view.Get<engine::Text>(5), std::out_of_range);
    EXPECT_THROW(view.GetMap(), ViewLookupError); // obj_twice twice
}

TEST_F(ViewsTest, EnableAndDisableEventsAndRoutinesOfTheView) {
    View& view = MakePage();
    std::vector<std::string> calls;
    // The returned objects control the subscriptions and are kept in locals; resetting one
    // detaches its listener.
    auto onEnable = view.AddEnableListener([&] { calls.push_back("enable"); });
    auto onDisable = view.AddDisableListener([&] { calls.push_back("disable"); });
    view.Owner().SetActive(false);
    view.Owner().SetActive(true);
    // Detached before the second deactivation, so that one adds no entry and calls stays at two
    // instead of three.
    onDisable.Reset();
    view.Owner().SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"disable", "enable"}));
}

// Stores the active flag as it is when a hook runs, which shows the order: the show hook comes
// after activation, the hide hook before deactivation.
class CountingPage final : public UiBase {
public:
    CountingPage(AOT::Views::IView* v, bool display) : UiBase(v, display, "CountingPage") {}
    std::vector<std::string> calls;

protected:
    void OnUiShow() override {
        calls.push_back(GetGameObject().ActiveSelf() ? "show(active)" : "show(inactive)");
    }
    void OnUiHide() override {
        calls.push_back(GetGameObject().ActiveSelf() ? "hide(active)" : "hide(inactive)");
    }
};

// Counts once on its first pass and once more after each frame wait. The shared_ptr is a by-value
// parameter and so lives in the coroutine's own frame, which keeps the counter valid for as long
// as the routine exists.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
    while (true) {
        ++*frames;
        co_await engine::NextFrame{};
    }
}

TEST_F(ViewsTest, UiBaseShowsAndHidesInOrderAndAHiddenPageStopsItsRoutines) {
    View& view = MakePage();
    EXPECT_EQ(ErrorOf([] { CountingPage page(nullptr, true); }), "CountingPage: view = null!");

    // Building with display false deactivates the object without a recorded hide. A virtual call
    // from the base constructor could not reach this class's hook anyway, because the derived part
    // does not exist yet.
    CountingPage page(&view, false);
    EXPECT_FALSE(view.Owner().ActiveSelf());
    EXPECT_TRUE(page.calls.empty());
    page.Show();
    page.Hide();
    // Display(true) must run the same hook as Show.
    page.Display(true);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"show(active)", "hide(active)", "show(active)"}));

    auto frames = std::make_shared<int>(0);
    engine::RoutineHandle routine = page.StartCo(CountFrames(frames));
    engine.RunFrames(2);
    // One first pass plus one for each of the two frames: 1 + 2 = 3.
    EXPECT_EQ(*frames, 3);
    page.Hide();
    // Two more frames leave the count at 3, because hiding the page ended the routine instead of
    // pausing the test's view of it.
    engine.RunFrames(2);
    EXPECT_EQ(*frames, 3);
    EXPECT_FALSE(routine.Running());
}

// A wrapper whose member routine counts into the wrapper itself.
class Ticking final : public UiBase {
public:
    // Starting the routine in the constructor body works because ticks already has its initial 0
    // by then.
    explicit Ticking(View& v) : UiBase(&v, true, "Ticking") { StartCo(Tick()); }
    int ticks = 0;

private:
    engine::Routine Tick() {
        while (true) {
            ++ticks; // touches the wrapper: it must still be there
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(ViewsTest, AWrappersRoutinesAndListenersEndWithTheWrapperWhileItsViewStays) {
    View& view = MakePage();
    auto page = std::make_unique<Ticking>(view);
    int clicks = 0;
    engine::Button& ok = view.Get<engine::Button>("btn_ok");
    // The lambda keeps a raw pointer to the wrapper, so the listener is tied to page->Life() and
    // has to go when the wrapper does.
    ok.AddListener(page->Life(), [&clicks, wrapper = page.get()] { clicks += wrapper->ticks > 0 ? 1 : 0; });
    engine.RunFrames(2);
    EXPECT_EQ(page->ticks, 3);
    ok.Click();
    EXPECT_EQ(clicks, 1);
    page.reset(); // a list item's wrapper deleted, its view kept
    engine.RunFrames(2);
    EXPECT_EQ(engine.GetRoutines().Count(), 0);
    ok.Click(); // the listener went with the wrapper
    EXPECT_EQ(clicks, 1);
    // Deleting the wrapper must not hide or remove the object it wrapped.
    EXPECT_TRUE(view.Owner().ActiveSelf());
}

// Writes its value into the text_value of the copy it was given, so a test can tell whether
// wrappers and copies are paired correctly.
class Item final : public UiBase {
public:
    explicit Item(AOT::Views::View& v, int value) : UiBase(&v, true, "Item"), value(value) {
        v.Get<engine::Text>("text_value").SetText(std::to_string(value));
    }
    int value;
};

TEST_F(ViewsTest, PrefabListsHideTheirTemplateInstanceInOrderAndClearList) {
    engine::GameObject& window = Node("Window", nullptr);
    View& windowView = window.AddComponent<View>();
    engine::GameObject& scroll = Node("scroll_items", &window);
    auto& scrollView = scroll.AddComponent<engine::ScrollView>();
    engine::GameObject& content = Node("Content", &scroll);
    scrollView.SetContent(content.GetComponent<engine::RectTransform>());
    engine::GameObject& prefab = Node("prefab_item", &content);
    prefab.AddComponent<View>();
    Node("text_value", &prefab).AddComponent<engine::Text>();

    // Both names are looked up from windowView: prefab_item is the template, and scroll_items
    // leads to Content, where the copies are expected as children.
    ListViewUi<Item> list(&windowView, "prefab_item", "scroll_items", true, true);
    EXPECT_FALSE(prefab.ActiveSelf()); // hidden as a child of the parent
    int removed = 0;
    list.ClearList([&](Item&) { ++removed; });
    EXPECT_EQ(removed, 0);

    // 3, 1, 2 is neither ascending nor descending, so a list that sorted its items would fail.
    for (int value : {3, 1, 2})
        list.Instance([value](View& copy) { return std::make_unique<Item>(copy, value); });
    ASSERT_EQ(list.List().size(), 3u);
    std::vector<std::string> texts;
    for (const auto& item : list.List()) {
        EXPECT_TRUE(item->GetGameObject().ActiveSelf());
        EXPECT_EQ(item->GetGameObject().Parent(), &content);
        texts.push_back(item->GetView().Get<engine::Text>("text_value").GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "1", "2"}));

    std::vector<int> order;
    // Handles are taken before the clear because the items are gone afterwards, while a handle can
    // still be asked whether its object is alive.
    std::vector<engine::Handle<engine::GameObject>> copies;
    for (const auto& item : list.List())
        copies.emplace_back(&item->GetGameObject());
    // The callback is what destroys the copies, through Destroy; ClearList supplies the items in
    // list order and leaves the list empty.
    list.ClearList([&](Item& item) {
        order.push_back(item.value);
        item.Destroy();
    });
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(list.List().empty());
    for (const auto& copy : copies)
        EXPECT_FALSE(copy.Alive());
    EXPECT_TRUE(prefab.GetComponent<View>() != nullptr); // the template itself stays
}

TEST_F(ViewsTest, DragableUIRelaysToItsCallbacksWhenSet) {
    auto& drag = Node("card", nullptr).AddComponent<DragableUI>();
    engine::PointerData data;
    data.position = {10, 20};
    drag.OnBeginDrag(data); // nothing set: nothing happens
    std::vector<std::string> calls;
    drag.OnBeginDragAction = [&](const engine::PointerData&) { calls.push_back("begin"); };
    // Puts the y position into the entry, so "drag 20" proves that the caller's PointerData
    // reaches the callback.
    drag.OnDragAction = [&](const engine::PointerData& d) {
        calls.push_back("drag " + std::to_string(int(d.position.y)));
    };
    drag.OnEndDragAction = [&](const engine::PointerData&) { calls.push_back("end"); };
    drag.OnBeginDrag(data);
    drag.OnDrag(data);
    drag.OnEndDrag(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drag 20", "end"}));
}

} // namespace
