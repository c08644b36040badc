// The real game scene's start-up, headless, on a data folder on disk: the process-wide services, the game
// scene with its real wiring, the profile, the cloud save and the platform stand-in.
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/GameWiring.h"
#include "battle/layers/GameLayers.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/trigger2d/Physics2D.h"
#include "engine/util/Clock.h"
#include "platform/saves/GameSaves.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/World.h"
#include "sdk/standin/Standin.h"
#include "support/Files.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include "support/TestUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Journal = std::shared_ptr<std::vector<std::string>>;

using engine::testing_support::TempFolder;

// The real wiring; the start-up steps are journalled, and at step 6 the journal subscribes to what the pages
// listen to, as the page manager will.
class ListeningWiring final : public IGameWiring {
public:
    ListeningWiring(std::unique_ptr<IGameWiring> inner, Journal journal)
        : _inner(std::move(inner)), _journal(std::move(journal)) {}

    void FillMerchantGoodsPool(Game& game) override {
        // Wraps the real call and does not replace it; the journal adds the name and the scene
        // behaves as it would without it.
        Step("FillMerchantGoodsPool", [&] { _inner->FillMerchantGoodsPool(game); });
    }
    void InitField(Game& game) override {
        Step("InitField", [&] { _inner->InitField(game); });
    }
    void InitPages(Game& game) override {
        Step("InitPages", [&] { _inner->InitPages(game); });
        // Subscribes once the real pages are initialised and before MakeWorld, so the events of
        // the later steps are caught. Entries read "name=data", and the "=" is what tells them
        // from step names.
        for (std::string_view name : {GameEvents::IsPullSavesSuccess, GameEvents::IsNetworkRequest,
                                      GameEvents::IsNetworkRequestFailed, GameEvents::showTips,
                                      GameEvents::P_Wealth_YuanBao_Update, GameEvents::P_Wealth_YuQue_Update})
            Game::RegEvent(name, [j = _journal, text = std::string(name)](const AOT::Utls::ObjectBag& bag) {
                j->push_back(text + "=" + bag.Data());
            });
    }
    void MakeWorld(Game& game) override {
        Step("MakeWorld", [&] { _inner->MakeWorld(game); });
    }
    void RegControllers(AOT::Core::ControllerServiceContainer& c) override {
        Step("RegControllers", [&] { _inner->RegControllers(c); });
    }
    void StartSaves(Game& game, std::function<void()> onLoaded) override {
        // Step runs the lambda before it returns, so capturing the callback by reference and
        // moving it on is sound.
        Step("StartSaves", [&] { _inner->StartSaves(game, std::move(onLoaded)); });
    }
    void InitVideoAd(Game& game) override {
        Step("InitVideoAd", [&] { _inner->InitVideoAd(game); });
    }
    void SetWandControlToDrag(DragableUnit& u, std::function<void()> f) override {
        // Field and account calls are passed on without an entry: they are not start-up steps and
        // would disturb the expected order.
        _inner->SetWandControlToDrag(u, std::move(f));
    }
    Coin* GetWandControlToPickUpCoin() override { return _inner->GetWandControlToPickUpCoin(); }
    Item* GetWandControlToPickUpItem() override { return _inner->GetWandControlToPickUpItem(); }
    Tomb* GetWandControlToPickUpTomb() override { return _inner->GetWandControlToPickUpTomb(); }
    std::pair<std::string, std::string> GetUser() override { return _inner->GetUser(); }
    engine::Task<void> Logout() override { return _inner->Logout(); }

private:
    template <class F> void Step(const char* name, F&& f) {
        // The name goes in before the step runs, so whatever the step announces stands after it,
        // as "IsPullSavesSuccess=0" does after "StartSaves".
        _journal->push_back(name);
        f();
    }
    std::unique_ptr<IGameWiring> _inner;
    Journal _journal;
};

engine::LocalDateTime March(int day, int hour) {
    engine::LocalDateTime t{2026, 3, day, hour, 0, 0, 0, 0};
    // The weekday is not derived from the date by itself, so it is filled in to keep the two in
    // agreement.
    t.weekday = engine::WeekdayOf(2026, 3, day);
    return t;
}

std::string ReadFile(const fs::path& file) {
    return engine::testing_support::ReadFile(file);
}

// One run of the program on the data folder: a new engine, the services, the "Game" scene loaded.
class GameRun {
public:
    GameRun(const fs::path& dataDir, std::uint64_t seed) {
        engine.AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
        auto manual = std::make_unique<engine::ManualClock>(March(4, 12), 8 * 3600);
        // Taken before the move below: the services own the clock from then on, and this pointer
        // stays valid as long as they do.
        clock = manual.get();
        services = std::make_unique<GameServices>(
            engine, GameServicesSettings{
                        .dataDir = dataDir, .seed = seed, .clock = std::move(manual), .diskThread = false});
        engine::testing_support::BindTestUser(*services);
        // An empty scene, enough for the restart test to leave "Game" and have it torn down.
        engine.GetScenes().Register("Login", [](engine::Scene&) {});
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            GameSceneOptions options;
            options.dataRoot = engine::testing_support::SourceDir() / "data";
            options.services = services.get();
            // Called for a scene load with a new wiring but the same journal, so the entries of a
            // second start follow those of the first unless a test clears them.
            options.makeWiring = [this] {
                return std::make_unique<ListeningWiring>(std::make_unique<GameWiring>(*services), journal);
            };
            BuildGameScene(scene, options);
        });
    }

    // Loads the game scene and runs until the pages would be usable: the save has loaded and both covers
    // are down.
    void StartUntilUsable() {
        engine.GetScenes().LoadScene("Game");
        // Both conditions are needed: the load is announced while the request cover may still be
        // up. On a second start the journal must be cleared first, or the old entries meet the
        // condition at once.
        engine.RunUntil([this] { return Announced("IsPullSavesSuccess=1") && LastNetworkRequest() == "0"; },
                        600);
    }
    bool Announced(const std::string& entry) const {
        // Matches the whole entry, value included, so "IsPullSavesSuccess=0" does not count as
        // "=1".
        return std::find(journal->begin(), journal->end(), entry) != journal->end();
    }
    std::string LastNetworkRequest() const {
        // Searches from the end for the latest state. The "=" in the prefix keeps
        // "IsNetworkRequestFailed=1" from being taken for it, and an empty string means that
        // nothing has been announced yet.
        for (auto it = journal->rbegin(); it != journal->rend(); ++it)
            if (it->rfind("IsNetworkRequest=", 0) == 0)
                return it->substr(it->find('=') + 1);
        return "";
    }
    // Journal entries from `from` on, of the step calls and the given events only.
    std::vector<std::string> Entries(std::initializer_list<std::string_view> events,
                                     std::size_t from = 0) const {
        std::vector<std::string> kept;
        for (std::size_t i = from; i < journal->size(); ++i) {
            const std::string& entry = (*journal)[i];
            const auto eq = entry.find('=');
            // No "=" means a step name, which is kept whatever events were asked for.
            if (eq == std::string::npos) {
                kept.push_back(entry);
                continue;
            }
            for (std::string_view event : events)
                if (entry.compare(0, eq, event) == 0)
                    kept.push_back(entry);
        }
        return kept;
    }

    std::vector<sdk::CloudRecord> Records() {
        auto list = services->Standin().CloudSave().List();
        // The listing completes while the engine runs frames, so the result is read after the
        // wait.
        engine.RunUntil([&] { return list.IsDone(); }, 30);
        return list.Result();
    }
    std::string Download(const sdk::CloudRecord& record) {
        // Uses the body limit meant for saves, since the record's content is a whole profile.
        auto request = services->Http().Get(record.DownloadUrl(),
                                            engine::HttpOptions{.maxBodyBytes = engine::kHttpSaveBodyLimit});
        engine.RunUntil([&] { return request->IsDone(); }, 30);
        // An EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a string.
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        return request->Body();
    }
    World& TheWorld() { return Game::World(); }

    // Declared before the services, which are built on it: members are destroyed in reverse order,
    // so the services go first.
    engine::Engine engine;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<GameServices> services;
    Journal journal = std::make_shared<std::vector<std::string>>();
};

// The save-loaded listener is in place before the pull reports; the pages see the profile's events before
// the covers come down.
const std::vector<std::string> kStartUpOrder = {
    "FillMerchantGoodsPool", "InitField",          "InitPages",   "MakeWorld", "RegControllers", "StartSaves",
    "IsPullSavesSuccess=0",  "IsNetworkRequest=1", "InitVideoAd",
};

TEST(GameStartUpScenario, AnEmptyFolderMakesANewPlayerWithOneRecordAndTheNextRunLoadsIt) {
    TempFolder data;
    // Declared outside the block, because these values outlive the first run and are compared with
    // the second.
    std::string stored;
    std::pair<std::string, std::string> user;
    {
        auto log = engine::LogCapture::Start();
        // The block ends this run, engine and services included, before another one opens the same
        // folder.
        GameRun run(data.Path(), 11);
        run.StartUntilUsable();
        EXPECT_EQ(log->Count(engine::LogLevel::Info, "当前用户没有 存档！"), 1);

        // The announcements in order: the start-up steps and covers, the new player's profile, then usable.
        std::vector<std::string> order = kStartUpOrder;
        // The two wealth events come from creating the new player and stand before the covers'
        // release.
        order.insert(order.end(), {"P_Wealth_YuanBao_Update=", "P_Wealth_YuQue_Update=",
                                   "IsPullSavesSuccess=1", "IsNetworkRequest=0"});
        // The failure event is asked for although it is not expected: if one were sent, it would
        // be kept and break the equality.
        EXPECT_EQ(run.Entries({"IsPullSavesSuccess", "IsNetworkRequest", "IsNetworkRequestFailed",
                               "P_Wealth_YuanBao_Update", "P_Wealth_YuQue_Update"}),
                  order);
        ASSERT_TRUE(Game::Instance().StartUpDone());
        EXPECT_EQ(engine::Physics2D::Of(run.engine)
                      .GetLayerCollision(GameLayers::HeroBullet, GameLayers::HeroBullet),
                  false); // the game's layer table, not "everything reports"

        // The new player's values.
        PlayerData& profile = run.TheWorld().PlayerData();
        EXPECT_EQ(profile.WealthYuanBao().YuanBao(), 8000);
        EXPECT_EQ(profile.WealthYuQue().YuQue(), 1000);
        EXPECT_EQ(profile.MerchantGoods().PlayerGoodsList().size(), 10u);

        // The background push: save.json and exactly one record of the local user, with that text.
        run.engine.RunFrames(60);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
        const std::string text = run.TheWorld().SerializePlayerData();
        EXPECT_EQ(ReadFile(data.Path() / "save.json"), text);
        user = run.services->User();
        EXPECT_FALSE(user.first.empty());
        EXPECT_EQ(user.second, "本地玩家");
        auto records = run.Records();
        // An ASSERT, since records[0] is read next.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Name(), user.first);
        EXPECT_EQ(records[0].Summary(), user.second);
        EXPECT_EQ(run.Download(records[0]), text);

        // A use case through the registered controller, in a transaction of the scene's cloud save.
        const std::size_t before = run.journal->size();
        Game::GetController<PlayerDataController>().ResetMerchant();
        // The start-up already left a "0" as the last state, so it is the exact list below that
        // proves the request went up and came down again.
        run.engine.RunUntil([&] { return run.LastNetworkRequest() == "0"; }, 120);
        EXPECT_EQ(run.Entries({"IsNetworkRequest", "showTips", "P_Wealth_YuQue_Update"}, before),
                  (std::vector<std::string>{"IsNetworkRequest=1", "P_Wealth_YuQue_Update=", "showTips=5",
                                            "IsNetworkRequest=0"}));
        // Checks that something was paid out of the 1000 and leaves the price to the design data.
        EXPECT_LT(profile.WealthYuQue().YuQue(), 1000);
        EXPECT_EQ(profile.MerchantTimes().Times(), 1);
        run.engine.RunFrames(30);
        stored = run.TheWorld().SerializePlayerData();
        EXPECT_EQ(ReadFile(data.Path() / "save.json"), stored);
        records = run.Records();
        // Still one record, now with the new text: a later push replaces the player's save and
        // does not add another.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(run.Download(records[0]), stored);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    }
    EXPECT_FALSE(Game::TryInstance());

    // The second run on the same folder, with another seed: the stored record comes back.
    auto log = engine::LogCapture::Start();
    GameRun run(data.Path(), 12);
    EXPECT_EQ(run.services->User(), user);
    run.StartUntilUsable();
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "当前用户没有 存档！"), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "下拉存档成功！"), 1);
    std::vector<std::string> order = kStartUpOrder;
    // No wealth events are asked for or listed here, as no new player is made; the rest of the
    // order is the same.
    order.insert(order.end(), {"IsPullSavesSuccess=1", "IsNetworkRequest=0"});
    EXPECT_EQ(run.Entries({"IsPullSavesSuccess", "IsNetworkRequest", "IsNetworkRequestFailed"}), order);
    // The profile equals the text saved after the merchant reset, so the change made in the first
    // run came back with it.
    EXPECT_EQ(run.TheWorld().SerializePlayerData(), stored);
    EXPECT_EQ(run.TheWorld().PlayerData().MerchantTimes().Times(), 1);
    run.engine.RunFrames(30);
    EXPECT_EQ(ReadFile(data.Path() / "save.json"), stored);
    EXPECT_EQ(run.Records().size(), 1u); // loading pushes nothing
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST(GameStartUpScenario, TheGameSceneStartedAgainInOneProcessPullsAgainFromCleanState) {
    TempFolder data;
    auto log = engine::LogCapture::Start();
    GameRun run(data.Path(), 21);
    run.StartUntilUsable();
    // The record has to be in the cloud before the scene is left, because the second start is
    // expected to find it.
    run.engine.RunFrames(60); // the new player's push
    const std::size_t goods = Game::MerchantGoodsPool().GoodsList().size();
    const std::string text = run.TheWorld().SerializePlayerData();

    // The play-time check sends the player to "Login", which loads "Game" again.
    run.engine.GetScenes().LoadScene("Login");
    // The scene change takes effect while frames run; afterwards the Game instance of the old
    // scene is gone.
    run.engine.RunFrames(2);
    EXPECT_FALSE(Game::TryInstance());
    // Without this the first start's "IsPullSavesSuccess=1" and "IsNetworkRequest=0" would let
    // StartUntilUsable return before the new scene had loaded.
    run.journal->clear();
    run.StartUntilUsable();
    run.engine.RunFrames(30);
    // The first start found no record and logged no successful pull, so the single line comes from
    // the second.
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "下拉存档成功！"), 1);
    EXPECT_EQ(Game::MerchantGoodsPool().GoodsList().size(), goods); // rebuilt, not appended
    EXPECT_EQ(run.TheWorld().SerializePlayerData(), text);
    EXPECT_EQ(run.Records().size(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST(GameStartUpScenario, AFailedListingKeepsTheCoversUpAndPushesNothingOverTheCloud) {
    TempFolder data;
    auto log = engine::LogCapture::Start();
    GameRun run(data.Path(), 31);
    // Set before the scene loads, so that the failure hits the start-up's own listing, the first
    // one made.
    run.services->Standin().Control().FailNth(sdk::ops::kCloudList, 1, "offline");
    run.engine.GetScenes().LoadScene("Game");
    // Runs a fixed number of frames, because StartUntilUsable waits for a state that is not
    // reached here.
    run.engine.RunFrames(60);
    EXPECT_TRUE(run.Announced("IsNetworkRequestFailed=1"));
    EXPECT_FALSE(run.Announced("IsPullSavesSuccess=1"));
    // The last request state is still 1, which means the cover has not come down.
    EXPECT_EQ(run.LastNetworkRequest(), "1");

    // A transaction over the empty profile is refused: nothing written, nothing stored.
    std::vector<bool> completions;
    // The change would add 10 YuQue and push the profile. The completion must report false, and
    // comparing the whole vector also shows that it was called exactly once.
    Game::GameSaves().BackupAndPush([] { Game::World().PlayerData().WealthYuQue().AddYuQue(10); },
                                    [&](bool ok) { completions.push_back(ok); });
    run.engine.RunFrames(30);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_FALSE(fs::exists(data.Path() / "save.json"));
    // This listing is the second one and so is not hit by the failure set for the first; an empty
    // answer really means that no record was stored.
    EXPECT_TRUE(run.Records().empty());
}

} // namespace
