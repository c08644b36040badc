/*
 * Drives simulated pointer input through the UI and checks which button listeners run, how often
 * and in what order. A test registers listeners that append to a shared record, queues a press and
 * release, ticks the engine so that the UI handles them, then compares the record. The cases cover
 * listeners that change the button or its list during a click, gestures that must not count, and
 * what lies on top of the button. The last test builds its own engine, because the order in which
 * systems are installed is its subject.
 */
#include "engine/ui/Button.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiFixture;

// GoogleTest builds a fresh fixture for each test, so listeners and recorded calls never leak
// between tests; cases looped inside one test do share them.
class ButtonTest : public ::testing::Test {
protected:
    // A window with an "unlock" button in the middle of the screen.
    ButtonTest()
        : window(f.Box("Window", {0, 0, 1080, 1920})),
          buttonObject(f.Box("btn_unLock", window, {440, 900, 200, 120})),
          button(buttonObject.AddComponent<Button>()) {
        // The picture gives the pointer something to hit; the overlay test below shows that a
        // disabled one blocks nothing.
        buttonObject.AddComponent<Image>();
    }
    // Aims at the button's centre: 440 + 200 / 2 = 540 and 900 + 120 / 2 = 960. Input is only
    // queued until the tick.
    void TapButton() {
        f.input.TapSameFrame(540, 960);
        f.engine.Tick();
    }

    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    UiFixture f;
    GameObject& window;
    GameObject& buttonObject;
    Button& button;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, EveryListenerOfTheSnapshotRunsEvenWhenTheFirstHidesTheWindowAndDestroysTheButton) {
    // Taken before the click, so the second listener can ask about the object after the first has
    // destroyed it.
    Handle<GameObject> self = buttonObject;
    button.AddListener([&] {
        calls.push_back("hide");
        window.SetActive(false);
        buttonObject.Destroy();
    });
    button.AddListener(
        [&] { calls.push_back(std::string("unlock, button alive: ") + (self.Alive() ? "yes" : "no")); });
    TapButton();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "unlock, button alive: no"}));
    f.engine.RunFrames(2); // the button is freed; nothing touches it again (ASan)
    EXPECT_FALSE(self.Alive());
}

TEST_F(ButtonTest, ListenersAddedDuringAClickRunFromTheNextClick) {
    button.AddListener([&] {
        calls.push_back("first");
        // True only in the first click: by the second, the record already holds two entries when
        // this is checked, so just one extra listener is added.
        if (calls.size() == 1)
            button.AddListener([&] { calls.push_back("added"); });
    });
    TapButton();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    TapButton();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(ButtonTest, RemoveAllThenAddInsideTheClickGivesOneCallPerClick) {
    // A list item rebinding its own button on every click, as a shop rebuild does.
    std::function<void()> bind = [&] {
        // Removes the very listener that is running. Without this, every call would add one more
        // listener and three taps would give 1 + 2 + 4 = 7 calls.
        button.RemoveAllListeners();
        button.AddListener([&] {
            calls.push_back("buy");
            bind();
        });
    };
    bind();
    for (int i = 0; i < 3; ++i)
        TapButton();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(button.ListenerCount(), 1);
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheNextStillRuns) {
    auto capture = LogCapture::Start();
    button.AddListener([] { throw std::runtime_error("no such goods"); });
    button.AddListener([&] { calls.push_back("second"); });
    TapButton();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    // With the total above also 1, the single error logged must carry both the object's name and
    // the exception's text.
    EXPECT_EQ(capture->Count(LogLevel::Error, "btn_unLock': no such goods"), 1);
}

TEST_F(ButtonTest, ClickGesture) {
    button.AddListener([&] { calls.push_back("click"); });
    GameObject& label = f.Box("label", buttonObject, {0, 0, 200, 120}); // a child text: still the button
    label.AddComponent<Text>().SetText("解锁");
    GameObject& other = f.Box("btn_other", window, {440, 200, 200, 120});
    other.AddComponent<Image>();
    // Records a different word, so a click delivered to the wrong button fails the loop at the end
    // even if the count matches.
    other.AddComponent<Button>().AddListener([&] { calls.push_back("other"); });

    struct Case {
        const char* what;
        std::function<void()> gesture;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"tap in one frame",
         [&] {
             f.input.TapSameFrame(540, 960);
             f.engine.Tick();
         },
         1},
        {"tap over two frames",
         [&] {
             f.input.Tap(540, 960);
             f.engine.RunFrames(2);
         },
         1},
        {"press on the button, release outside",
         [&] {
             f.input.Press(540, 960);
             f.engine.Tick();
             // The button spans y 900 to 1020, so 1500 is well outside it.
             f.input.Move(540, 1500);
             f.input.Release();
             f.engine.Tick();
         },
         0},
        {"press on another button, release on this one",
         [&] {
             f.input.Press(540, 260);
             f.engine.Tick();
             f.input.Move(540, 960);
             f.input.Release();
             f.engine.Tick();
         },
         0},
        {"not interactable",
         [&] {
             button.SetInteractable(false);
             f.input.TapSameFrame(540, 960);
             f.engine.Tick();
             // Restored because the cases share one button; left off, the later cases would expect
             // 0 clicks and pass for the wrong reason.
             button.SetInteractable(true);
         },
         0},
        {"made non-interactable between press and release",
         [&] {
             f.input.Press(540, 960);
             f.engine.Tick();
             button.SetInteractable(false);
             f.input.Release();
             f.engine.Tick();
             button.SetInteractable(true);
         },
         0},
        {"hidden between press and release",
         [&] {
             f.input.Press(540, 960);
             f.engine.Tick();
             // Hides the parent, not the button itself, which must cancel the pending click just
             // the same.
             window.SetActive(false);
             f.input.Release();
             f.engine.Tick();
             window.SetActive(true);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        c.gesture();
        EXPECT_EQ(static_cast<int>(calls.size()), c.clicks);
        for (const auto& call : calls)
            EXPECT_EQ(call, "click");
    }
}

TEST_F(ButtonTest, AnOverlayBlocksTheButtonBelowItAndANonBlockingOneDoesNot) {
    button.AddListener([&] { calls.push_back("click"); });
    GameObject& tips = f.Box("Page_Tips", {0, 0, 1080, 1920}); // later sibling: on top
    tips.AddComponent<Text>().SetText("tip");
    GameObject& overlay = f.Box("Page_PullSaves", {0, 0, 1080, 1920});
    overlay.AddComponent<Image>();

    TapButton();
    EXPECT_TRUE(calls.empty());
    // The overlay has no button, yet it is what the pointer hits, so the tap ends there.
    EXPECT_EQ(f.ui.HitTest({540, 960}), &overlay);

    overlay.SetActive(false);
    TapButton();
    EXPECT_EQ(calls.size(), 1u); // the tips page above does not block
    EXPECT_EQ(f.ui.HitTest({540, 960}), &buttonObject);

    overlay.SetActive(true);
    overlay.GetComponent<Image>()->SetEnabled(false); // a disabled picture blocks nothing
    TapButton();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, LaterCanvasesAndHigherSortOrdersAreOnTop) {
    button.AddListener([&] { calls.push_back("click"); });
    GameObject& popup = f.scene.Create("PopupCanvas");
    popup.AddComponent<RectTransform>();
    auto& canvas = popup.AddComponent<Canvas>();
    // Covers the whole screen and has no listener, so a tap that reaches it leaves the count
    // unchanged.
    GameObject& shade = f.Box("shade", popup, {0, 0, 1080, 1920});
    shade.AddComponent<Image>();

    canvas.SetSortOrder(-1); // beneath the main canvas
    TapButton();
    EXPECT_EQ(calls.size(), 1u);
    canvas.SetSortOrder(1);
    TapButton();
    // Still 1: the shade is now on top and took the second tap.
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(UiSystemOrder, InstalledBeforeInputItStillHandlesEachTapOnce) {
    Engine engine;
    engine.AddSystem<UiSystem>(FramePhase::Input); // out of order: runs before the input step
    Input& input = Input::Install(engine);
    GameObject& canvas = engine.ActiveScene().Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& button = engine.ActiveScene().Create("btn", &canvas);
    // No position is set, so the tap at (540, 960) relies on the default placement putting this
    // 200 x 200 square there.
    button.AddComponent<RectTransform>().SetSizeDelta({200, 200});
    int clicks = 0;
    button.AddComponent<Button>().AddListener([&] { ++clicks; });
    button.AddComponent<Image>();
    input.TapSameFrame(540, 960);
    // Three frames leave room for a tap noticed a frame late, and would expose one handled again
    // in a later frame.
    engine.RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
