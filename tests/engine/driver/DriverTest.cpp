/*
 * Drives a small canvas through a UI driver and through text scripts, and checks what each reports
 * back. Every test starts from a freshly built page whose start button writes into a log, so the
 * log tells whether a tap really reached its listener. Direct driver calls fail by throwing
 * DriverError, while script runs return false and fill an error string with the file name and, for
 * a bad or failed step, its line. The dumps describe the last frame, so frames have to run before
 * they are read.
 */
#include "engine/driver/UiDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A war page with a prepare view: a start button, a tip text, a name field, an energy bar and a card list.
class DriverTest : public ::testing::Test {
protected:
    // Positions inside a box are relative to its parent, with y growing upwards, so the button's
    // centre is at (390 + 300/2, 100 + 120/2) = (540, 160).
    DriverTest() : driver(f.engine) {
        GameObject& page = f.Box("page_war", {0, 0, 1080, 1920});
        GameObject& prepare = f.Box("view_prepare", page, {0, 0, 1080, 1920});
        GameObject& start = f.Box("btn_battleStart", prepare, {390, 100, 300, 120});
        start.AddComponent<Image>().SetSprite(SpriteId{"Buttons", 3});
        start.AddComponent<Button>().AddListener([this] { log.push_back("start"); });
        f.Box("txt_tip", prepare, {0, 1700, 1080, 100}).AddComponent<Text>().SetText("准备");
        GameObject& field = f.Box("text_input", prepare, {100, 1400, 880, 100});
        field.AddComponent<Image>();
        field.AddComponent<TextInput>();
        GameObject& bar = f.Box("slider_energy", prepare, {100, 1300, 880, 40});
        bar.AddComponent<Slider>().SetRange(0, 10);
        GameObject& list = f.Box("scroll_card", prepare, {0, 400, 1080, 600});
        list.AddComponent<Image>();
        auto& scroll = list.AddComponent<ScrollView>();
        // The content is 1000 high in a 600 high list. Starting at -400 puts its top at 600, level
        // with the list's top, and leaves 400 units to scroll.
        content = &f.Box("Content", list, {0, -400, 1080, 1000});
        scroll.SetContent(content->GetComponent<RectTransform>());
        // Created after the page and as large as the screen, so once active its Image lies over
        // everything on the page. It starts hidden so that taps pass unless a test shows it.
        overlay = &f.Box("Page_NetworkRequest", {0, 0, 1080, 1920});
        overlay->AddComponent<Image>();
        overlay->SetActive(false);
    }

    // The fixture must stay declared before the driver, because members are built in declaration
    // order and the driver takes f.engine.
    test::UiFixture f;
    UiDriver driver;
    GameObject* content = nullptr;
    GameObject* overlay = nullptr;
    std::vector<std::string> log;
};

// A path may start at the root or at a name further down; comparing addresses proves both forms
// reach the same object. For a missing object Exists returns false, where Find throws.
TEST_F(DriverTest, FindsByNamePathFromARootOrFromTheFirstNamedObject) {
    EXPECT_EQ(driver.Find("page_war/view_prepare/btn_battleStart").Name(), "btn_battleStart");
    EXPECT_EQ(&driver.Find("Canvas/page_war"), &driver.Find("page_war"));
    EXPECT_TRUE(driver.Exists("Page_NetworkRequest")); // inactive objects are found too
    EXPECT_FALSE(driver.Exists("page_war/view_prepare/btn_missing"));
    EXPECT_THROW(driver.Find("page_shop"), DriverError);
}

TEST_F(DriverTest, ClickHitTestsTheCentreSoACoveredOrHiddenButtonFails) {
    driver.Click("page_war/view_prepare/btn_battleStart");
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));

    overlay->SetActive(true);
    // A try block instead of EXPECT_THROW, since the message must name both the button and the
    // object covering it. ADD_FAILURE reports the case where no exception comes.
    try {
        driver.Click("page_war/view_prepare/btn_battleStart");
        ADD_FAILURE() << "clicked through the overlay";
    } catch (const DriverError& e) {
        EXPECT_STREQ(e.what(),
                     "'page_war/view_prepare/btn_battleStart' is covered by 'Canvas/Page_NetworkRequest'");
    }
    // Each obstacle is removed before the next is set up, so that every failure below has one
    // cause only. Here the button itself stays active and just its parent is hidden.
    overlay->SetActive(false);
    driver.Find("view_prepare").SetActive(false);
    EXPECT_THROW(driver.Click("page_war/view_prepare/btn_battleStart"), DriverError);
    driver.Find("view_prepare").SetActive(true);
    driver.Find("btn_battleStart").GetComponent<Button>()->SetInteractable(false);
    EXPECT_THROW(driver.Click("btn_battleStart"), DriverError);
    EXPECT_THROW(driver.Click("txt_tip"), DriverError); // no button there
    // Still the single entry from the first click: none of the refused clicks reached the
    // listener.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DriverTest, ReadersSetTextAndDrag) {
    EXPECT_EQ(driver.ReadText("txt_tip"), "准备");
    EXPECT_TRUE(driver.IsActive("btn_battleStart"));
    EXPECT_FALSE(driver.IsActiveSelf("Page_NetworkRequest"));
    EXPECT_EQ(driver.ReadSprite("btn_battleStart"), (SpriteId{"Buttons", 3}));
    // 3.7 lies inside the range 0 to 10 and has a fraction, so a reader that rounded to whole
    // steps would be noticed.
    driver.Find("slider_energy").GetComponent<Slider>()->SetValue(3.7f);
    EXPECT_FLOAT_EQ(driver.ReadSliderValue("slider_energy"), 3.7f);
    driver.SetText("text_input", "兑换码");
    EXPECT_EQ(driver.ReadText("text_input"), "兑换码");
    EXPECT_THROW(driver.ReadSliderValue("txt_tip"), DriverError);

    driver.Drag("scroll_card", {540, 1000}, 5); // from the list's centre (540, 700), up by 300
    // The content started at -400 and follows the pointer: -400 + 300 = -100, still short of the
    // end of its travel at 0.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->AnchoredPosition().y, -100);
}

// The expected line ties the path, rectangle, colour, sprite and fill together, so a change in the
// dump's format has to be matched here.
TEST_F(DriverTest, TheDrawDumpListsTheLastFrame) {
    driver.RunFrames(1);
    std::string dump = driver.DumpDrawList();
    EXPECT_NE(dump.find("Image Canvas/page_war/view_prepare/btn_battleStart [390 100 300 120] color=1,1,1,1 "
                        "sprite=Buttons:3 fill=1\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Text Canvas/page_war/view_prepare/txt_tip"), std::string::npos);
}

TEST_F(DriverTest, TheFrameDumpAlsoListsTheSoundsOfThatFrame) {
    AudioSystem::Of(f.engine);
    auto& click = f.scene.Create("Click").AddComponent<AudioSource>("ui_click");
    // The lambda holds a reference to a local of this test, so the button must not be clicked
    // after the test body ends.
    driver.Find("btn_battleStart").GetComponent<Button>()->AddListener([&] { click.Play(); });
    driver.Tap(driver.CenterOf("btn_battleStart")); // the click lands in the second frame
    EXPECT_EQ(driver.DumpSounds(), "Play Click clip=ui_click loop=false volume=1\n");
    EXPECT_NE(driver.DumpFrame().find("sprite=Buttons:3"), std::string::npos);
    // One more frame without a click empties the list, which shows that sounds do not pile up from
    // frame to frame.
    driver.RunFrames(1);
    EXPECT_EQ(driver.DumpSounds(), "");
}

// The object comes in as a parameter because a coroutine copies its parameters into its own frame,
// where they outlive the call that started it.
Routine TipFor3Seconds(GameObject* tip) {
    co_await WaitRealSeconds{3};
    tip->SetActive(false);
}

TEST_F(DriverTest, ScaledTimeAndTheWallClockAdvanceSeparately) {
    GameObject& tip = driver.Find("txt_tip");
    StartRoutine(*tip.GetComponent<Text>(), TipFor3Seconds(&tip));
    f.engine.GetTime().SetScale(0); // paused: the tip still goes after 3 s of real time
    // At scale 0 no number of frames adds scaled time, so the request is refused rather than
    // waited for.
    EXPECT_THROW(driver.AdvanceScaled(1), DriverError);
    driver.AdvanceWallClock(2.9);
    driver.RunFrames(1);
    EXPECT_TRUE(tip.ActiveSelf());
    // 2.9 s is short of the 3 s wait, and the second driver's 0.1 s completes it. Had the new
    // driver reset the clock, the tip would still be active.
    UiDriver second(f.engine); // a script's driver keeps the clock where it is
    second.AdvanceWallClock(0.1);
    driver.RunFrames(1);
    EXPECT_FALSE(tip.ActiveSelf());

    f.engine.GetTime().SetScale(2);
    double before = f.engine.GetTime().Now();
    // 30 frames at scale 2 give 1 s, so a frame is 1/60 s of real time and counts as 1/30 s of
    // scaled time.
    driver.AdvanceScaled(1); // 30 frames at scale 2
    EXPECT_NEAR(f.engine.GetTime().Now() - before, 1.0, 1e-5);
}

TEST_F(DriverTest, AScriptTapsTypesDragsAndWaits) {
    std::string error;
    // The text argument contains a space and must arrive whole. The two taps before quit hit the
    // same button, once by path and once at its centre (540, 160), hence two log entries.
    const char* script = "# prepare and start\n"
                         "text text_input 张 三\n"
                         "drag scroll_card 540 1000 5\n"
                         "wait 3\n"
                         "tap page_war/view_prepare/btn_battleStart\n"
                         "tap 540 160\n"
                         "\n"
                         "quit\n"
                         "tap btn_battleStart\n";
    ASSERT_TRUE(RunScriptText(f.engine, script, "start.txt", error)) << error;
    EXPECT_EQ(driver.ReadText("text_input"), "张 三");
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->AnchoredPosition().y, -100);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"})); // nothing after quit
}

// Scripts are checked as a whole before their first step runs, unlike the last part of this test,
// where a valid script fails while running.
TEST_F(DriverTest, ABadScriptLineFailsWithTheFileAndLineAndRunsNothing) {
    struct Case {
        const char* script;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"tap btn_battleStart\ntap 10\n", "bad.txt:2: usage: tap <point>, tap <name path>, or tap every "
                                          "<name path>; a point is X Y or world X Y"},
        {"tap btn_battleStart\n\nwait -1\n",
         "bad.txt:3: the frame count must be a whole number from 0 to 10000000, not '-1'"},
        {"tap btn_battleStart\njump 1 2\n",
         "bad.txt:2: unknown command 'jump' (wait, tap, drag, text, quit, "
         "expect, until, on, keep, wallclock, seconds, scene, screenshot)"},
        {"tap btn_battleStart\ndrag 1 2 3 x\n", "bad.txt:2: 'x' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        EXPECT_FALSE(RunScriptText(f.engine, c.script, "bad.txt", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_TRUE(log.empty());

    overlay->SetActive(true); // a step that fails stops the script at its line
    std::string error;
    EXPECT_FALSE(RunScriptText(f.engine, "wait 1\ntap btn_battleStart\n", "run.txt", error));
    EXPECT_EQ(error, "run.txt:2: 'btn_battleStart' is covered by 'Canvas/Page_NetworkRequest'");
}

TEST_F(DriverTest, RunScriptReadsAFile) {
    auto dir = std::filesystem::temp_directory_path() /
               ("hanwall_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    auto file = dir / "start.txt";
    // The stream is a temporary, so it is closed and the file fully written by the end of this
    // statement, before the script is read. The lines end in CR LF, which must not become part of
    // an argument.
    std::ofstream(file) << "tap btn_battleStart\r\nwait 1\r\n";
    std::string error;
    EXPECT_TRUE(RunScript(f.engine, file, error)) << error;
    EXPECT_EQ(log.size(), 1u);
    // A file that cannot be read is reported through the same return value and error string as a
    // bad line.
    EXPECT_FALSE(RunScript(f.engine, dir / "missing.txt", error));
    EXPECT_NE(error.find("missing.txt: cannot read the script"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
