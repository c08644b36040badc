// The battle page's HUD, battle view, banners and small windows over the shipped page_war template.
#include "core/assets/AudioManager.h"
#include "core/data/DataTable.h"
#include "core/events/GameEvents.h"
#include "core/views/View.h"
#include "data/ShippedData.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Scene.h"
#include "engine/base/Time.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "run/RunFixture.h"
#include "support/Files.h"
#include "support/PlayedSounds.h"
#include "ui/war/View_BossComing.h"
#include "ui/war/View_FinishStage.h"
#include "ui/war/View_Main.h"
#include "ui/war/View_PauseWin.h"
#include "ui/war/View_Playing.h"
#include "ui/war/View_StartStage.h"
#include "ui/war/View_StoryWin.h"
#include "ui/war/View_WarDefeatWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AOT::Views::View;
using AOT::Views::ViewLookupError;

// The shipped page as raw JSON text, so that a test can edit a name or a control in it before it
// is instanced.
std::string PageText() {
    return engine::testing_support::ReadFile(shipped::DataRoot() / "templates" / "ui" / "page_war.json");
}

// page_war instanced (active, so routines run) in a game root on the shipped design data, monsters included,
// with the sounds the views play recorded.
class WarHudTest : public run_test::RunFixture {
protected:
    std::unique_ptr<engine::SpriteCatalog> catalog;
    engine::ComponentRegistry registry;
    engine::GameObject* page = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        RunFixture::SetUp();
        timer->SetEnabled(false); // the game's timers are not under test here
        // Must be in place before a test asks the data table for a monster or sends a boss event,
        // since both look up the monster by id.
        game->SetDesignData(std::make_unique<DesignData>(shipped::Design()));
        ::AudioManager& audio = Game::AudioManager();
        // Gives the audio manager a source under each of these names, created beneath its own
        // object, so that playing one of them by name leaves a record the tests can read.
        for (const char* name : {"Click", "WarDrum2", "FireWorks", "Wowo", "Encourage5"})
            audio.Sounds[name] =
                engine::Handle<engine::AudioSource>(&engine.ActiveScene()
                                                         .Create(name, &audio.Owner())
                                                         .AddComponent<engine::AudioSource>(name, false));
        catalog = std::make_unique<engine::SpriteCatalog>(engine::SpriteCatalog::FromAssetsJson(
            engine::testing_support::ReadFile(shipped::DataRoot() / "assets.json")));
        engine::RegisterUiComponents(registry, catalog.get());
        AOT::Views::RegisterViewComponents(registry);
        page = &Instance(PageText());
        page->SetActive(true);
    }

    // Takes text and not a path, so the same steps build both the shipped page and an edited copy.
    // The returned object belongs to the active scene.
    engine::GameObject& Instance(const std::string& text) {
        const auto screen = engine::ObjectTemplate::FromText(text, "page_war.json", registry);
        return engine.ActiveScene().Instantiate(screen.Root());
    }
    // Looks in the fixture's page unless another root is given; the lookup test passes its edited
    // copies this way.
    View* Child(const std::string& name, engine::GameObject* root = nullptr) {
        return &(root ? root : page)->GetComponent<View>()->Get<View>(name);
    }
    // Resolves a path of two views, split at the first slash: "view_playing/view_energyBar" finds
    // view_playing on the page and then view_energyBar inside it. The path must contain a slash.
    View& Inner(const std::string& path) {
        const auto slash = path.find('/');
        return Child(path.substr(0, slash))->Get<View>(path.substr(slash + 1));
    }
    template <class T> T& At(const std::string& view, const std::string& child) {
        // A name without a slash is a view directly on the page; one with a slash goes through
        // Inner.
        const auto slash = view.find('/');
        View& v = slash == std::string::npos ? *Child(view) : Inner(view);
        return v.Get<T>(child);
    }
    std::string Read(const std::string& view, const std::string& child) {
        return At<engine::Text>(view, child).GetText();
    }
    bool Active(const std::string& view, const std::string& child = "") {
        View& v = view.find('/') == std::string::npos ? *Child(view) : Inner(view);
        // Reads the object's own flag, not whether its parents are active too. Without a child
        // name it is the view's own object that is asked.
        return (child.empty() ? v.Owner() : v.GetObject(child)).ActiveSelf();
    }
    // Reading also empties the record, so a call whose result is dropped serves to clear earlier
    // sounds before a check.
    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(engine); }
    // Makes a callback that appends its name to calls, so a test can check which callback ran and
    // how many times. It holds the fixture's pointer and must not outlive the test.
    std::function<void()> Record(std::string name) {
        return [this, name = std::move(name)] { calls.push_back(name); };
    }
    // Game seconds at 60 frames a second.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(WarHudTest, EveryViewOfTheSliceBindsToTheShippedTemplateInItsBuiltState) {
    // The last argument of each constructor decides whether the view starts shown; the table at
    // the end checks each view against the value passed here.
    View_Main main(Child("view_main"), Record("pause"), true);
    View_Playing playing(Child("view_playing"), Record("help3"), false);
    View_StartStage start(Child("view_startStage"), false);
    View_FinishStage finish(Child("view_finishStage"), Record("finish"), false);
    View_BossComing boss(Child("view_bossComing"), false);
    View_PauseWin pause(Child("view_pauseWin"), Record("exit"), Record("continue"), true);
    View_WarDefeatWin defeat(Child("view_warDefeatWin"), Record("toMain"), true);
    View_StoryWin story(Child("view_storyWin"), Record("ad"), false);

    EXPECT_EQ(Read("view_main", "text_stage"), "1");
    EXPECT_FALSE(Active("view_main", "text_boss"));
    // The built text is 5, while Show starts the count at 4, as the countdown test checks.
    EXPECT_EQ(Read("view_finishStage", "text_countDown"), "5");
    const auto& bar = At<engine::Slider>("view_playing/view_energyBar", "slider_energyBar");
    // The range of 0 to 1 matches what the view writes, which is energy divided by ten.
    EXPECT_EQ(bar.MinValue(), 0);
    EXPECT_EQ(bar.MaxValue(), 1);
    EXPECT_EQ(bar.Value(), 0);
    const std::pair<const char*, bool> shown[] = {
        {"view_main", true},         {"view_playing", false},    {"view_startStage", false},
        {"view_finishStage", false}, {"view_bossComing", false}, {"view_pauseWin", true},
        {"view_warDefeatWin", true}, {"view_storyWin", false},
    };
    for (const auto& [name, active] : shown)
        EXPECT_EQ(Active(name), active) << name;
}

TEST_F(WarHudTest, AMissingChildOrAWrongControlFailsTheViewWithTheLookupsMessage) {
    // Each case edits one string of the page and names the exact lookup message expected. The
    // first and third change only the case of a letter, which shows that names are matched
    // case-sensitively.
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"\"text_hP\"", "\"text_hp\"", "View.view_greatWall 找不到物件名：text_hP"},
        {"\"kind\": \"Slider\"", "\"kind\": \"Image\"", "物件与Slider不匹配, 请确保控件存在."},
        {"\"btn_pause\"", "\"btn_Pause\"", "View.view_main 找不到物件名：btn_pause"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = PageText();
        const auto at = text.find(c.from);
        // If the template no longer holds the string, the case stops here; otherwise it would test
        // an unedited page.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        if (std::string(c.to).find("Image") != std::string::npos) // the slider's own parameters go with it
            for (const char* key : {"\"min\": 0,", "\"max\": 1,", "\"value\": 0,", "\"fill\": \"Fill\","})
                text.erase(text.find(key, at), std::string(key).size());
        engine::GameObject* copy = nullptr;
        // Instancing has its own try block: the edited page must still load, so that the error
        // under test can come only from building the views.
        try {
            copy = &Instance(text);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        try {
            View_Main main(
                Child("view_main", copy), [] {}, true);
            // Both views are built so that whichever holds the edited control gets to throw.
            View_Playing playing(
                Child("view_playing", copy), [] {}, false);
            // Reached only when neither constructor threw, which means the edit went unnoticed.
            ADD_FAILURE() << "built";
        } catch (const ViewLookupError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(WarHudTest, TheBossTextNamesTheEventsMonsterAndTheBattleStartHidesIt) {
    View_Main main(Child("view_main"), Record("pause"), true);
    // Fetched from the same table the view should use, so the expected banner follows the design
    // data's name for monster 3.
    const MonsterData* monster = Game::DataTable().GetMonsterData(3);
    ASSERT_NE(monster, nullptr);
    Game::SendEvent(GameEvents::Stage_stageBoss_Set, 3);
    EXPECT_TRUE(Active("view_main", "text_boss"));
    EXPECT_EQ(Read("view_main", "text_boss"), "报！" + monster->Name + " 来袭！！");
    Game::SendEvent(GameEvents::Stage_Start);
    EXPECT_FALSE(Active("view_main", "text_boss"));

    // Capture starts before the bad id is sent, so the error line is counted.
    auto log = engine::LogCapture::Start();
    // An id with no monster: the text was hidden by the battle start and must stay hidden, with
    // one error logged instead of a banner with no name.
    Game::SendEvent(GameEvents::Stage_stageBoss_Set, 99999);
    EXPECT_FALSE(Active("view_main", "text_boss"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "View_Main: no monster 99999 for the boss text"), 1);
}

TEST_F(WarHudTest, TheEnergySliderShowsEnergyOverTenAsARealNumber) {
    View_Playing playing(Child("view_playing"), Record("help3"), true);
    auto& bar = At<engine::Slider>("view_playing/view_energyBar", "slider_energyBar");
    // The middle pair tells real division from integer division: 5 / 10 must give 0.5, not 0.
    const std::pair<int, float> shipped[] = {{0, 0.0f}, {5, 0.5f}, {10, 1.0f}};
    for (const auto& [energy, value] : shipped) {
        Game::SendEvent(GameEvents::Stage_EnergyBar_Value_Update, energy);
        EXPECT_FLOAT_EQ(bar.Value(), value) << energy;
    }
    // The wider range leaves room for a value above 1. Energy 37 must then read 3.7, where an
    // integer division would give 3.
    bar.SetRange(0, 10);
    Game::SendEvent(GameEvents::Stage_EnergyBar_Value_Update, 37);
    EXPECT_FLOAT_EQ(bar.Value(), 3.7f);
}

TEST_F(WarHudTest, ButtonsCallTheirCallbacksWithOrWithoutTheClick) {
    View_Main main(Child("view_main"), Record("pause"), true);
    View_Playing playing(Child("view_playing"), Record("help3"), true);
    View_PauseWin pause(Child("view_pauseWin"), Record("exit"), Record("continue"), true);
    View_WarDefeatWin defeat(Child("view_warDefeatWin"), Record("toMain"), true);
    View_StoryWin story(Child("view_storyWin"), Record("ad"), true);
    const struct {
        const char* view;
        const char* button;
        const char* call;
        // The exact sounds expected from the click; an empty list means that the button is silent.
        std::vector<std::string> sounds;
    } cases[] = {
        {"view_main", "btn_pause", "pause", {"Click"}},
        {"view_playing", "btn_help", "help3", {"Click"}},
        {"view_pauseWin", "btn_exitWar", "exit", {"Click"}},
        {"view_pauseWin", "btn_closeWin", "continue", {}},
        {"view_warDefeatWin", "btn_returnToMain", "toMain", {"Click"}},
        {"view_storyWin", "btn_ad", "ad", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Calls and sounds are both cleared before each click, because the checks compare whole
        // lists: a leftover from the previous case, or a callback run twice, would fail them.
        calls.clear();
        Played();
        At<engine::Button>(c.view, c.button).Click();
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_EQ(Played(), c.sounds);
    }
    // This button has no callback in the view's constructor: the view plays the click and hides
    // itself, so it is checked outside the table.
    At<engine::Button>("view_storyWin", "btn_exit").Click();
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
    EXPECT_FALSE(Active("view_storyWin"));
}

TEST_F(WarHudTest, TheStartBannerHidesAfterThreeGameSecondsAndStandsStillWhilePaused) {
    View_StartStage start(Child("view_startStage"), false);
    start.Show();
    Seconds(1);
    // At scale 0 the 600 frames of the next wait add no game time. A banner timed by frames or
    // real time would be gone by then.
    engine.GetTime().SetScale(0);
    Seconds(10);
    EXPECT_TRUE(Active("view_startStage"));
    engine.GetTime().SetScale(1);
    // Counted in unpaused frames: 60 + 114 = 174 is 2.9 seconds and the banner is still up; 12
    // more make 186, or 3.1 seconds, and it is hidden.
    Seconds(1.9);
    EXPECT_TRUE(Active("view_startStage"));
    Seconds(0.2);
    EXPECT_FALSE(Active("view_startStage"));
}

TEST_F(WarHudTest, TheFinishViewCountsFromFourAndFinishesOncePerShowing) {
    // Built with an empty callback that is assigned afterwards, because the lambda needs the
    // finished view in order to hide it.
    View_FinishStage finish(Child("view_finishStage"), {}, false);
    finish.OnAutoFinishStage = [&] {
        calls.push_back("finish");
        finish.Hide(); // as the page's finish does
    };
    auto log = engine::LogCapture::Start();
    finish.Show();
    // Show writes the first number at once, before a frame has run.
    EXPECT_EQ(Read("view_finishStage", "text_countDown"), "4");
    // Half a second of offset puts each later reading in the middle of a second, at 0.5, 1.5, 2.5,
    // 3.5 and 4.5, away from the moments when the number changes.
    Seconds(0.5);
    std::vector<std::string> seen = {Read("view_finishStage", "text_countDown")};
    for (int i = 0; i < 4; ++i) {
        Seconds(1);
        seen.push_back(Read("view_finishStage", "text_countDown"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    // Reaching 0 does not finish yet: at 4.5 seconds the 0 is showing and the callback has not
    // run. It runs before 5.5.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "倒计时开始=0"), 1);
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
    EXPECT_FALSE(Active("view_finishStage"));

    // The exit button finishes at once and stops the count.
    calls.clear();
    // The same view is shown again, so the count must restart after having run to its end once.
    finish.Show();
    Seconds(2.5);
    At<engine::Button>("view_finishStage", "btn_exit").Click();
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
    const std::string stopped = Read("view_finishStage", "text_countDown");
    // Far longer than what was left of the count. Had the exit click left it running, the callback
    // would come a second time and the text would change.
    Seconds(10);
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
    EXPECT_EQ(Read("view_finishStage", "text_countDown"), stopped);
}

TEST_F(WarHudTest, ASecondBossRewritesTheBannerWhichStillHidesFiveSecondsAfterTheFirst) {
    View_BossComing boss(Child("view_bossComing"), false);
    const MonsterData* first = Game::DataTable().GetMonsterData(1);
    const MonsterData* second = Game::DataTable().GetMonsterData(2);
    // Both monsters are dereferenced below, so a missing one ends the test here.
    ASSERT_TRUE(first && second);
    boss.SetViewAndShow(1);
    EXPECT_EQ(Read("view_bossComing", "text_name"), first->Name);
    EXPECT_EQ(Read("view_bossComing", "text_info"), first->Info);
    // The second boss comes 3 seconds into the first showing. The banner is still up 1.9 seconds
    // later, at 4.9, and gone at 5.1, although the second boss has then been shown for only 2.1
    // seconds.
    Seconds(3);
    boss.SetViewAndShow(2);
    EXPECT_EQ(Read("view_bossComing", "text_name"), second->Name);
    Seconds(1.9);
    EXPECT_TRUE(Active("view_bossComing"));
    Seconds(0.2);
    EXPECT_FALSE(Active("view_bossComing"));
    // The second showing's wait was stopped with the hide: a new showing lasts its own five seconds.
    boss.SetViewAndShow(1);
    // The second showing's wait would have ended 8 seconds after the first began, which is 2.9
    // seconds into this one. Still being up at 4.9 proves that wait is gone.
    Seconds(4.9);
    EXPECT_TRUE(Active("view_bossComing"));
    Seconds(0.2);
    EXPECT_FALSE(Active("view_bossComing"));
}

} // namespace
