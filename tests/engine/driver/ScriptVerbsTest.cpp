// The script runner's checking verbs, kept numbers and extended paths, on a small screen.
#include "engine/app/App.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A page with a balance, a button over a list of two items (one hidden template first), and a cover.
class ScriptVerbsTest : public ::testing::Test {
protected:
    ScriptVerbsTest() : driver(f.engine) {
        f.engine.AddSystem<App>(FramePhase::Present, std::filesystem::path("."));
        GameObject& page = f.Box("page", {0, 0, 1080, 1920});
        f.Box("text_gold", page, {0, 1700, 500, 100}).AddComponent<Text>().SetText("金 8000");
        GameObject& list = f.Box("list", page, {0, 200, 1080, 1000});
        for (const char* label : {"template", "first", "second"}) {
            GameObject& item = f.Box("item", list, {0, 0, 300, 200});
            item.AddComponent<Image>();
            item.AddComponent<Button>();
            f.Box("label", item, {0, 0, 300, 200}).AddComponent<Text>().SetText(label);
        }
        list.Child(0).SetActive(false);
        list.Child(2).GetComponent<RectTransform>()->SetAnchoredPosition({400, 0});
        f.Box("slider", page, {0, 1500, 500, 40}).AddComponent<Slider>().SetRange(0, 10);
        cover = &f.Box("cover", {0, 0, 1080, 1920});
        cover->AddComponent<Image>();
        cover->SetActive(false);
    }

    bool Run(const std::string& script) {
        error.clear();
        return RunScriptText(f.engine, script, "s.txt", error);
    }

    test::UiFixture f;
    UiDriver driver;
    GameObject* cover = nullptr;
    std::string error;
};

TEST_F(ScriptVerbsTest, ExpectationsHoldOrStopTheRunNamingTheLineAndWhatWasSeen) {
    EXPECT_TRUE(Run("expect text page/text_gold 金 8000\n"
                    "keep GOLD page/text_gold\n"
                    "expect text page/text_gold =GOLD\n"
                    "expect text page/text_gold =GOLD-100..GOLD+1\n"
                    "expect shown page//item[0]/label\n"
                    "expect text page//item[1]/label second\n"
                    "expect hidden page/list/item\n"
                    "expect value page/slider 0\n"
                    "expect sprite page//item[0] none\n"))
        << error;
    const std::pair<const char*, const char*> failing[] = {
        {"expect text page/text_gold 金 7999", "s.txt:1: expected text: 'page/text_gold' reads '金 8000'"},
        {"expect text page/text_gold =8001", "s.txt:1: expected text: 'page/text_gold' reads '金 8000'"},
        {"expect hidden page/text_gold", "s.txt:1: expected hidden: 'page/text_gold' is shown"},
        {"expect quit", "s.txt:1: expected quit: no quit was requested"},
        {"expect text page/text_gold =NOPE", "s.txt:1: 'NOPE' is not kept (keep NAME <path>) nor a number"},
        {"until hidden page/text_gold 3",
         "s.txt:1: still not hidden after 3 frames: 'page/text_gold' is shown"},
    };
    for (const auto& [script, message] : failing) {
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(error, message);
    }
    cover->SetActive(true);
    EXPECT_FALSE(Run("expect shown page//item[0]"));
    EXPECT_EQ(error, "s.txt:1: expected shown: 'page//item[0]' is covered by 'Canvas/cover'");
}

TEST_F(ScriptVerbsTest, SilenceWaitsForEveryLoopToStopAndIgnoresOneShots) {
    AudioRecorder& recorder = *AudioSystem::Of(f.engine).Recorder();
    const auto submit = [&recorder](std::uint64_t channel, const char* source, AudioOp op, bool loop) {
        AudioCommand c;
        c.channel = channel;
        c.source = source;
        c.op = op;
        c.loop = loop;
        recorder.Submit(c);
    };
    EXPECT_TRUE(Run("expect silence")) << error;
    submit(1, "NormalBattle", AudioOp::Play, true);
    submit(2, "Click", AudioOp::Play, false);
    EXPECT_FALSE(Run("expect silence"));
    EXPECT_EQ(error, "s.txt:1: expected silence: 'NormalBattle' is playing");
    submit(1, "NormalBattle", AudioOp::Stop, true);
    EXPECT_TRUE(Run("expect silence")) << error;
    submit(1, "NormalBattle", AudioOp::Play, true);
    EXPECT_FALSE(Run("expect silence")) << "played again";
}

TEST_F(ScriptVerbsTest, TheTimeScaleIsComparedAsANumber) {
    EXPECT_TRUE(Run("expect timescale 1")) << error;
    f.engine.GetTime().SetScale(0);
    EXPECT_TRUE(Run("expect timescale 0.0")) << error;
    EXPECT_FALSE(Run("expect timescale 1"));
    EXPECT_EQ(error, "s.txt:1: expected timescale: the time scale is 0");
    EXPECT_FALSE(Run("expect timescale fast"));
    EXPECT_EQ(error, "s.txt:1: 'fast' is not a number");
}

TEST_F(ScriptVerbsTest, BadLinesAreRefusedBeforeAnythingRuns) {
    const std::pair<const char*, const char*> bad[] = {
        {"tap page//item[0]\nexpect sprite page/x List",
         "s.txt:2: 'List' is not a picture (List/id) or none"},
        {"tap page//item[0]\nkeep gold page/text_gold",
         "s.txt:2: a kept name is upper-case letters, digits and '_', not 'gold'"},
        {"tap page//item[0]\nexpect colour page/x",
         "s.txt:2: unknown expectation 'colour' (text, shown, "
         "hidden, quit, sprite, value, sound, count, silence, timescale)"},
        {"tap page//item[0]\nwallclock -1",
         "s.txt:2: the seconds must be a number from 0 to 100000, not '-1'"},
    };
    for (const auto& [script, message] : bad) {
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(error, message);
    }
    EXPECT_EQ(f.engine.GetTime().FrameCount(), 0u) << "nothing ran";
}

TEST_F(ScriptVerbsTest, ExtendedPathsSkipTheHiddenTemplateAndRefuseBadIndexes) {
    EXPECT_EQ(driver.ReadText("page//item[0]/label"), "first");
    EXPECT_EQ(driver.ReadText("page//label"), "template");
    EXPECT_FALSE(driver.Exists("page//item[2]"));
    EXPECT_THROW(driver.Find("page//item[x]"), DriverError);
    EXPECT_THROW(driver.Find("page///item"), DriverError);
}

} // namespace
} // namespace engine
