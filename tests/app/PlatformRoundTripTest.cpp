// Login -> Game -> the compliance kit sends the player back while an upload, a gift code and an ad show wait.
#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/LoginSceneBuilder.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/files/DiskFileStore.h"
#include "engine/log/Log.h"
#include "engine/util/Clock.h"
#include "platform/ads/VideoAD.h"
#include "platform/cdkey/CDKeyHandle.h"
#include "platform/login/PlatformSDK.h"
#include "platform/saves/GameSaves.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "sdk/standin/Standin.h"
#include "support/Dates.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::testing_support::TempFolder;

// Runs the app in-process on a temporary data folder, with a clock the test moves by hand. The
// constructor only registers the scene builders; a test first gives the account kit a cached
// token, then loads Login and runs frames until GameReady(). The load counters show which scene
// was built and how often.
class PlatformRoundTrip : public ::testing::Test {
protected:
    PlatformRoundTrip() {
        engine.AddSystem<engine::App>(engine::FramePhase::Present, data.Path());
        auto manual =
            std::make_unique<engine::ManualClock>(engine::testing_support::At(2026, 3, 4, 12), 8 * 3600);
        // The clock is moved into the services' settings just below, so the pointer has to be
        // taken first; the fixture uses it without owning it.
        clock = manual.get();
        services = std::make_unique<GameServices>(
            engine, GameServicesSettings{.dataDir = data.Path(), .seed = 9, .clock = std::move(manual)});
        engine.GetScenes().Register("Login", [this](engine::Scene& scene) {
            ++loginLoads;
            BuildLoginScene(scene, GameDataRoot(), services->Session());
        });
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            ++gameLoads;
            BuildGameScene(scene, GameSceneOptions{.dataRoot = GameDataRoot(),
                                                   .services = services.get(),
                                                   .random = nullptr,
                                                   .makeWiring = {}});
        });
    }
    // Can be polled from the first Login frame: without a Game the null check ends the chain. A
    // started Game is not enough, because the tests read profile values that count only once the
    // save is loaded.
    bool GameReady() {
        Game* game = Game::TryInstance();
        return game && game->StartUpDone() && game->gameSaves && game->gameSaves->IsSaveLoaded();
    }
    // Waiting runs engine frames, so a call also moves other pending work on; whatever must still
    // be waiting has to be checked before it.
    std::vector<sdk::CloudRecord> Records() {
        auto list = services->Standin().CloudSave().List();
        engine.RunUntil([&] { return list.IsDone(); }, 30);
        return list.Result();
    }
    sdk::StandinControl& Control() { return services->Standin().Control(); }

    // Members are built top down and destroyed bottom up: the folder exists before its path is
    // handed out, and the driver and the services go before the engine they were given.
    TempFolder data;
    engine::Engine engine;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<engine::UiDriver> driver = std::make_unique<engine::UiDriver>(engine);
    int loginLoads = 0;
    int gameLoads = 0;
};

TEST_F(PlatformRoundTrip,
       ABackToLoginDropsTheGamesContinuationsButTheKitsFinishAndTheNextLoginLoadsTheProfile) {
    // With a cached token the first login goes through to the game without a click.
    services->Standin().Account().EnsureCachedToken();
    engine.GetScenes().LoadScene("Login");
    engine.RunUntil([this] { return GameReady(); }, 600);
    engine.RunFrames(30); // the new player's background push
    ASSERT_EQ(gameLoads, 1);
    const std::string user = PlatformSDK::BackendUser()->objectId;
    const auto before = Records();
    // One record is the baseline, so the count of 2 further down shows that the push below added
    // its own.
    ASSERT_EQ(before.size(), 1u);
    const int yuanBao = Game::World().PlayerData().WealthYuanBao().YuanBao();

    clock->Advance(60); // the next record is the newer one
    // Three things wait when the compliance kit sends the player back.
    Control().SetLatency(sdk::ops::kCloudSave, 5);
    Control().SetLatency(sdk::ops::kGiftCodeSubmit, 5);
    bool completed = false;
    // The first callback changes the profile for the record, the second hears the result. The 1
    // added marks this record, so the balance after the second login tells it from the first one.
    Game::GameSaves().BackupAndPush([] { Game::World().PlayerData().WealthYuanBao().AddYuanBao(1); },
                                    [&completed](bool) { completed = true; });
    Game::CDKeyHandle().Open("HANWALL100");
    Game::VideoAd().PlayRewardVideoAd(VideoAD::kSkipWarReward);
    // Enough for the calls to start. With many more frames the delayed upload and gift code would
    // finish before the switch, and nothing would be left waiting.
    engine.RunFrames(2);
    // Started only now, so the counts below cover the lines from the switch on, not those of the
    // first login.
    auto log = engine::LogCapture::Start();
    services->Standin().Compliance().Inject(1001, "switch");
    engine.RunFrames(60);

    // One load by the test and one by the switch. Game stays at 1, since the logged-out player is
    // held at the login button.
    EXPECT_EQ(loginLoads, 2);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_FALSE(completed);                                      // the game's continuation is dropped
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "存档成功"), 0); // so is the gift code's
    EXPECT_EQ(Records().size(), 2u);                              // the kit stored the record all the same
    EXPECT_TRUE(driver->IsActive("btn_login"));                   // logged out: the button is the way back
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    driver->Click("Agreement/btn_agree");
    driver->Click("btn_login");
    engine.RunUntil([this] { return GameReady(); }, 600);
    EXPECT_EQ(gameLoads, 2);
    EXPECT_EQ(PlatformSDK::BackendUser()->objectId, user);
    // Exactly 1 more: had the gift code's 100 been applied and kept as well, this would be yuanBao
    // + 101.
    EXPECT_EQ(Game::World().PlayerData().WealthYuanBao().YuanBao(), yuanBao + 1); // the stored record
}

} // namespace

namespace {

TEST_F(PlatformRoundTrip, TheStandInsGiftCodesRedeemOncePerPlayerAndNoSecretReachesTheLog) {
    // The capture starts before the token is obtained, so the search at the end covers login, gift
    // codes, ad and logout.
    auto log = engine::LogCapture::Start();
    services->Standin().Account().EnsureCachedToken();
    engine.GetScenes().LoadScene("Login");
    engine.RunUntil([this] { return GameReady(); }, 600);
    engine.RunFrames(30);
    std::vector<int> tips;
    // The handler holds the local list by reference, so the key is kept to remove it again before
    // the test ends.
    const auto key = Game::RegEvent(
        "showTips", [&tips](const AOT::Utls::ObjectBag& bag) { tips.push_back(bag.GetInt(0)); });
    const int yuanBao = Game::World().PlayerData().WealthYuanBao().YuanBao();
    Game::CDKeyHandle().Open("HANWALL100");
    engine.RunFrames(10);
    // The frames in between let the first submission finish, so this one is judged as a repeat and
    // not as a second pending request.
    Game::CDKeyHandle().Open("HANWALL100");
    engine.RunFrames(10);
    Game::VideoAd().PlayRewardVideoAd(VideoAD::kSkipWarReward);
    engine.RunFrames(40);
    // 15: the code's reward; 18: the code already used; 14: the skip-war video's war skipped and kept.
    EXPECT_EQ(tips, (std::vector<int>{15, 18, 14}));
    // 100 once: the repeated code and the video add nothing to the balance.
    EXPECT_EQ(Game::World().PlayerData().WealthYuanBao().YuanBao(), yuanBao + 100);
    Game::RemoveEvent(key);

    // The issued token and MAC key, as the kit wrote them.
    const std::string tokenFile = *engine::ReadWholeFile(services->Standin().Account().TokenFile()).text;
    // Cuts a string value out of JSON written without spaces. The 4 counts the quote before the
    // key and the three characters after it, so for mac_key the value starts 7 + 4 = 11 characters
    // after the match and runs to the next quote. The key has to be present.
    auto member = [&tokenFile](const std::string& key) {
        const auto at = tokenFile.find("\"" + key + "\":\"") + key.size() + 4;
        return tokenFile.substr(at, tokenFile.find('"', at) - at);
    };
    const std::string issued = member("access_token"), macKey = member("mac_key");
    // Shows that a whole token was cut out; with a wrong piece of text the search of the log would
    // prove nothing.
    ASSERT_EQ(issued.size(), 40u);
    // Logout deletes the token file, so it has to come after the two values are read.
    auto logout = Game::Logout();
    engine.RunUntil([&] { return logout.IsDone(); }, 10);
    EXPECT_FALSE(std::filesystem::exists(services->Standin().Account().TokenFile()));
    EXPECT_FALSE(std::filesystem::exists(services->Standin().Account().TokenFile().string() + ".bak"));

    const PlatformSettings& settings = services->Platform();
    for (const auto& line : log->Lines()) {
        for (const std::string& secret : {settings.clientToken, settings.adMediaKey, settings.giftCodeUrl,
                                          std::string("HANWALL100"), issued, macKey})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    // The arguments recorded for the kit calls are a second way out besides the log, so the client
    // token and the ad key are looked for there too.
    for (const auto& call : Control().Calls()) {
        EXPECT_EQ(call.args.find(settings.clientToken), std::string::npos) << call.ToText();
        EXPECT_EQ(call.args.find(settings.adMediaKey), std::string::npos) << call.ToText();
    }
}

} // namespace
