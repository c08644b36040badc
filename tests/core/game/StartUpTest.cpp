/*
 * Runs the game scene's start-up with a wiring that journals each step, then compares the journal
 * with the expected order. The fixture registers two scenes; loading "Game" builds the core scene
 * with options that make a new wiring around the fixture's journal. Event handlers registered
 * during the page step write to that same journal, so steps and announcements form one sequence.
 * The fixture's flags are read when the wiring is made, so a test must set them before it loads
 * the scene. The last test works without the fixture and checks how the build fails when its data
 * folder does not exist.
 */
#include "core/game/CoreScene.h"

#include "core/data/DataTable.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModeHandler.h"
#include "engine/app/App.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "support/RecordingWiring.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gamecore_test {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// The pages' part of a fake wiring: they subscribe while the page manager builds them (step 6).
class PagesWiring final : public IGameWiring {
public:
    PagesWiring(Journal journal, bool pullReportsAtOnce, bool pagesFail)
        : _recording(journal), _journal(journal), _pullReportsAtOnce(pullReportsAtOnce),
          _pagesFail(pagesFail) {}

    void FillMerchantGoodsPool(Game& game) override { _recording.FillMerchantGoodsPool(game); }
    void InitField(Game& game) override { _recording.InitField(game); }
    void InitPages(Game& game) override {
        // Recorded before the possible throw, so a failing page step still shows as the last entry
        // in the journal.
        _recording.InitPages(game);
        if (_pagesFail)
            throw std::runtime_error("View.Page_Main 找不到物件名：btn_war");
        // Each handler owns a copy of the journal pointer and of the event name, so it does not
        // depend on this object's members or on the loop variable. A payload of 0 is journaled as
        // "IsPullSavesSuccess=0".
        for (std::string_view name : {GameEvents::IsPullSavesSuccess, GameEvents::IsNetworkRequest})
            Game::RegEvent(name, [j = _journal, text = std::string(name)](const AOT::Utls::ObjectBag& bag) {
                j->push_back(text + "=" + bag.Data());
            });
    }
    void MakeWorld(Game& game) override { _recording.MakeWorld(game); }
    void RegControllers(AOT::Core::ControllerServiceContainer& c) override { _recording.RegControllers(c); }
    // With the flag set, onLoaded runs before this call returns, while start-up is still in
    // progress. Otherwise it is posted three frames ahead, by which time the remaining steps have
    // run.
    void StartSaves(Game& game, std::function<void()> onLoaded) override {
        _recording.StartSaves(game, onLoaded);
        if (_pullReportsAtOnce)
            onLoaded();
        else
            game.GetEngine().GetDispatcher().PostAfterFrames(3, onLoaded);
    }
    void InitVideoAd(Game& game) override { _recording.InitVideoAd(game); }
    void SetWandControlToDrag(DragableUnit& u, std::function<void()> f) override {
        _recording.SetWandControlToDrag(u, f);
    }
    Coin* GetWandControlToPickUpCoin() override { return nullptr; }
    Item* GetWandControlToPickUpItem() override { return nullptr; }
    Tomb* GetWandControlToPickUpTomb() override { return nullptr; }
    std::pair<std::string, std::string> GetUser() override { return _recording.GetUser(); }
    engine::Task<void> Logout() override { return _recording.Logout(); }

private:
    // Shares its journal with the event handlers, which is what puts wiring calls and events in a
    // single order.
    RecordingWiring _recording;
    Journal _journal;
    bool _pullReportsAtOnce;
    bool _pagesFail;
};

class StartUpTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Random random{7};
    Journal journal = std::make_shared<std::vector<std::string>>();
    bool pullReportsAtOnce = false;
    bool pagesFail = false;

    // Nothing is built here: the scene callbacks run on loading and read the flags through `this`,
    // so a value set at the start of a test body still counts.
    void SetUp() override {
        engine.AddSystem<engine::App>(engine::FramePhase::Present);
        // An empty scene, used to leave the game scene and so end the running game.
        engine.GetScenes().Register("Login", [](engine::Scene&) {});
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            CoreSceneOptions options;
            options.dataRoot = engine::testing_support::SourceDir() / "data";
            options.random = &random;
            options.makeWiring = [this] {
                return std::make_unique<PagesWiring>(journal, pullReportsAtOnce, pagesFail);
            };
            BuildCoreScene(scene, options);
        });
    }
    void LoadAndRun(const char* scene, int frames) {
        engine.GetScenes().LoadScene(scene);
        engine.RunFrames(frames);
    }
    std::vector<std::string> MusicPlayed() {
        std::vector<std::string> played;
        for (const auto& command : engine::AudioSystem::Of(engine).Recorder()->Commands())
            if (command.op == engine::AudioOp::Play)
                played.emplace_back(command.source);
        return played;
    }
};

// The journal at the end of start-up when the save reports later. The two entries with "=" are
// event payloads sent between StartSaves and InitVideoAd; the others are calls on the wiring.
const std::vector<std::string> StartUpOrder = {
    "FillMerchantGoodsPool", "InitField",          "InitPages",   "MakeWorld", "RegControllers", "StartSaves",
    "IsPullSavesSuccess=0",  "IsNetworkRequest=1", "InitVideoAd",
};

TEST_F(StartUpTest, TheStepsRunInOrderAndTheCoversStayUntilTheSaveHasLoaded) {
    LoadAndRun("Game", 2); // the scene loads at the end of the first frame, starts in the second
    ASSERT_NE(Game::TryInstance(), nullptr);
    EXPECT_TRUE(Game::Instance().StartUpDone());
    EXPECT_EQ(*journal, StartUpOrder);
    EXPECT_EQ(Game::Mode(), GameModes::Finish);
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"MainTheme"}));
    engine::App& app = engine::App::Of(engine);
    EXPECT_EQ(app.SleepTimeoutChanges(),
              (std::vector<int>{0, engine::App::kNeverSleep})); // never, from frame one
    EXPECT_EQ(app.Orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(app.GetAutoRotation(), (engine::AutoRotation{true, false, false, false}));
    EXPECT_FALSE(Game::DataTable().MonsterDatas.empty());

    // The load was posted three frames ahead, so these three frames add just the two events that
    // announce it.
    engine.RunFrames(3);
    std::vector<std::string> loaded = StartUpOrder;
    loaded.insert(loaded.end(), {"IsPullSavesSuccess=1", "IsNetworkRequest=0"});
    EXPECT_EQ(*journal, loaded);
}

TEST_F(StartUpTest, ASavePullThatReportsAtOnceIsHeardAndAnnouncedAfterTheCovers) {
    pullReportsAtOnce = true;
    LoadAndRun("Game", 2);
    // onLoaded runs inside StartSaves, yet its 1/0 pair must come after the 0/1 pair that puts the
    // covers up. An early report therefore has to be held until then; announced at once, it would
    // be undone by the covers that follow.
    EXPECT_EQ(*journal, (std::vector<std::string>{
                            "FillMerchantGoodsPool", "InitField", "InitPages", "MakeWorld", "RegControllers",
                            "StartSaves", "IsPullSavesSuccess=0", "IsNetworkRequest=1",
                            "IsPullSavesSuccess=1", "IsNetworkRequest=0", "InitVideoAd"}));
}

TEST_F(StartUpTest, AFailingStepEndsTheSequenceThereAndIsLoggedWithItsStep) {
    pagesFail = true;
    auto log = engine::LogCapture::Start();
    LoadAndRun("Game", 2);
    // The exception from the page step ends the sequence, so MakeWorld and the later steps leave
    // no entry. The Game instance still exists, which lets the test ask it whether start-up
    // finished.
    EXPECT_EQ(*journal, (std::vector<std::string>{"FillMerchantGoodsPool", "InitField", "InitPages"}));
    EXPECT_FALSE(Game::Instance().StartUpDone());
    EXPECT_EQ(log->Count(engine::LogLevel::Error,
                         "Game start-up stopped at step 6 UIManager.Init: View.Page_Main "
                         "找不到物件名：btn_war"),
              1);
    EXPECT_TRUE(MusicPlayed().empty());
}

TEST_F(StartUpTest, ASecondStartInOneProcessBeginsFromCleanState) {
    LoadAndRun("Game", 6);
    Game* first = Game::TryInstance();
    ASSERT_NE(first, nullptr);
    // Compared with the count after the second start: rows appended to those of the first start,
    // instead of replacing them, would make it larger.
    const std::size_t monsters = Game::DataTable().MonsterDatas.size();
    engine.GetTime().SetScale(0); // paused in a battle when the play-time check sends the player out

    // One frame is enough because a requested scene is loaded at the end of the frame. The old
    // Game instance must be gone by then, before another is built.
    LoadAndRun("Login", 1);
    EXPECT_EQ(Game::TryInstance(), nullptr);

    // Empties the same vector that the first start's handlers point to. A subscription that
    // outlived its game would write here too and show up as a doubled entry.
    journal->clear();
    auto log = engine::LogCapture::Start();
    LoadAndRun("Game", 6);
    ASSERT_NE(Game::TryInstance(), nullptr);
    EXPECT_TRUE(Game::Instance().StartUpDone());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Game::DataTable().MonsterDatas.size(), monsters);
    // The scale was left at 0 above, so the second start must set it back to 1 itself.
    EXPECT_EQ(engine.GetTime().Scale(), 1);
    std::vector<std::string> loaded = StartUpOrder;
    loaded.insert(loaded.end(), {"IsPullSavesSuccess=1", "IsNetworkRequest=0"});
    EXPECT_EQ(*journal, loaded);
    // The instance must belong to the object in the scene loaded last, not to the one from the
    // first start.
    EXPECT_EQ(&Game::Instance().Owner(), engine.ActiveScene().Find("Game"));
}

TEST(GameSceneData, BadSceneValuesNameTheFileAndTheEntry) {
    engine::Engine engine;
    engine::Random random{1};
    CoreSceneOptions options;
    options.dataRoot = engine::testing_support::SourceDir() / "no-such-data";
    options.random = &random;
    try {
        BuildCoreScene(engine.ActiveScene(), options);
        // Reached if the build does not throw. It records a failure without throwing, so the
        // handler below does not take it for the expected error.
        ADD_FAILURE() << "a missing data folder was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("scene.json: cannot be read"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace gamecore_test
