#include "platform/ads/VideoAD.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/driver/UiDriver.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "sdk/ads/StandinAdKit.h"
#include "sdk/standin/StandinContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::testing_support::TempFolder;

constexpr int kShowFrames = 30;

// A VideoAD on the stand-in's ad kit, its grants recorded as text ("event X", "coins N", "times", "tip N").
class VideoADTest : public ::testing::Test {
protected:
    VideoAD& Make() {
        VideoAD::Rewards rewards{
            .sendEvent = [this](const std::string& name) { grants.push_back("event " + name); },
            .showTips = [this](int tip) { grants.push_back("tip " + std::to_string(tip)); },
            .adCoin = [] { return 50; },
            .addRunCoins = [this](int coins) { grants.push_back("coins " + std::to_string(coins)); },
            .addTimesByAd = [this] { grants.push_back("times"); }};
        VideoAD::Settings settings{.mediaId = "1234567",
                                   .mediaName = "铁壁群英",
                                   .mediaKey = kMediaKey,
                                   .spaceId = "7654321",
                                   .rewardName = "奖励",
                                   .clientId = "abcdefghij01234567",
                                   .debugLog = true};
        object = &engine.ActiveScene().Create("VideoAD");
        ad = &object->AddComponent<VideoAD>(kit, clock, settings, std::move(rewards));
        return *ad;
    }
    // The game root's start-up order.
    VideoAD& Started() {
        VideoAD& videoAd = Make();
        videoAd.Init();
        videoAd.RequestPermission();
        videoAd.LoadRewardVideoAd(false);
        engine.RunFrames(3);
        return videoAd;
    }
    // Plays and runs the whole show.
    void PlayThrough(int rewardId) {
        ad->PlayRewardVideoAd(rewardId);
        engine.RunFrames(kShowFrames + 5);
    }
    std::vector<std::string> OpsNamed(std::string_view prefix) {
        std::vector<std::string> names;
        for (const auto& name : context.Control().CallOps())
            if (name.starts_with(prefix))
                names.push_back(name);
        return names;
    }

    static constexpr const char* kMediaKey =
        "SecretMediaKey00000000000000000000000000000000000000000000000000";
    TempFolder data;
    engine::Engine engine;
    engine::ManualClock clock{{.year = 2026, .month = 3, .day = 5, .hour = 10}, 8 * 3600};
    engine::Random random{5};
    sdk::StandinContext context{engine.GetDispatcher(), clock, random, data.Path()};
    sdk::StandinAdKit kit{context};
    engine::GameObject* object = nullptr;
    VideoAD* ad = nullptr;
    std::vector<std::string> grants;
};

struct RewardCase {
    const char* name;
    int rewardId;
    bool verified;
    std::vector<std::string> grants;
};

class VideoADRewardTable : public VideoADTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(VideoADRewardTable, AVerifiedRewardGrantsByTheNumberPlayed) {
    const RewardCase& c = GetParam();
    Started();
    context.Control().SetAdShowMode(c.verified ? sdk::AdShowMode::Verified : sdk::AdShowMode::NotVerified);
    PlayThrough(c.rewardId);
    EXPECT_EQ(grants, c.grants);
    EXPECT_EQ(ad->RewardId(), c.rewardId);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, VideoADRewardTable,
    ::testing::Values(RewardCase{"skip_war", 1, true, {"event AdOnRewardVerify_1"}},
                      RewardCase{"skip_war_unverified", 1, false, {}},
                      RewardCase{"run_coins", 2, true, {"coins 50", "event AdOnRewardVerify_2"}},
                      RewardCase{"run_coins_unverified", 2, false, {}},
                      RewardCase{"story_attempt", 3, true, {"times"}},
                      RewardCase{"story_attempt_unverified", 3, false, {}},
                      RewardCase{"unknown", 7, true, {}}, RewardCase{"unknown_unverified", 7, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoADTest, StartUpInitialisesRequestsPermissionsThenLoadsWithTheFixedRequest) {
    auto log = engine::LogCapture::Start();
    Started();
    EXPECT_EQ(OpsNamed("Ads."), (std::vector<std::string>{"Ads.Init", "Ads.RequestPermissions",
                                                          "Ads.CreateRewardVideo", "Ads.Load"}));
    const auto& calls = context.Control().Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].args,
              "mediaId=1234567 mediaName=铁壁群英 debugLog=true mediaVersion=1 channel=\"\" "
              "clientId=abcdefghij01234567 location=false givenLocation=false phoneState=false "
              "wifiState=false writeExternal=false appList=false androidId=false imei=\"\" "
              "oaid=none customUser=false");
    EXPECT_EQ(calls[2].args, "space=7654321 extra={} rewardName=奖励 rewardCount=9 userId=123");
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "初始化完毕 | Time: 2026-03-05 10:00"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "请求权限"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Info,
                         "RewardVideo素材 Load 完毕! ad != null: True Thread On MainThread: True"),
              1);
    for (const auto& line : log->Lines())
        EXPECT_EQ(line.text.find(kMediaKey), std::string::npos) << line.text;
    for (const auto& call : calls)
        EXPECT_EQ(call.args.find(kMediaKey), std::string::npos);
}

TEST_F(VideoADTest, AnInitialisationAfterFramesIsAwaitedBeforeTheFirstLoad) {
    context.Control().SetAdInitFrames(5);
    auto log = engine::LogCapture::Start();
    VideoAD& videoAd = Make();
    videoAd.LoadRewardVideoAd(false); // the kit is not initialised: the load initialises it and waits
    engine.RunFrames(2);
    EXPECT_TRUE(OpsNamed("Ads.Load").empty());
    engine.RunFrames(8);
    EXPECT_EQ(OpsNamed("Ads."), (std::vector<std::string>{"Ads.Init", "Ads.CreateRewardVideo", "Ads.Load"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "initialising it now"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "initialisation is complete"), 1);
    // The permission request before the kit is ready only logs.
    TempFolder other;
    sdk::StandinContext slowContext{engine.GetDispatcher(), clock, random, other.Path()};
    slowContext.Control().SetAdInitFrames(5);
    sdk::StandinAdKit slowKit{slowContext};
    VideoAD& early =
        engine.ActiveScene().Create("Early").AddComponent<VideoAD>(slowKit, clock, VideoAD::Settings{});
    early.Init();
    early.RequestPermission();
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "must be initialised before its permissions"), 1);
}

struct NotReadyCase {
    const char* name;
    bool init;
    bool load;
    bool loadFails;
    const char* line;
};

class VideoADNotReadyTable : public VideoADTest, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(VideoADNotReadyTable, APlayThatCannotShowLogsShowsTipNineteenAndLoadsOnce) {
    const NotReadyCase& c = GetParam();
    context.Control().SetAdInitFrames(3);
    Make();
    if (c.loadFails)
        context.Control().FailNth(sdk::ops::kAdLoad, 1, "no fill");
    if (c.init)
        ad->Init();
    engine.RunFrames(4);
    if (c.load) {
        ad->LoadRewardVideoAd(false);
        engine.RunFrames(3);
    }
    auto log = engine::LogCapture::Start();
    const auto loadsBefore = OpsNamed("Ads.Load").size();
    ad->PlayRewardVideoAd(1);
    EXPECT_EQ(grants, std::vector<std::string>{"tip 19"});
    EXPECT_GE(log->Count(engine::LogLevel::Info, c.line) + log->Count(engine::LogLevel::Error, c.line), 1);
    engine.RunFrames(8);
    EXPECT_EQ(OpsNamed("Ads.Load").size(), loadsBefore + 1);
    EXPECT_TRUE(OpsNamed("Ads.Show").empty());
    // The new load works: the next play shows and grants.
    PlayThrough(1);
    EXPECT_EQ(grants, (std::vector<std::string>{"tip 19", "event AdOnRewardVerify_1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Plays, VideoADNotReadyTable,
    ::testing::Values(NotReadyCase{"before_init", false, false, false, "must be initialised before a video"},
                      NotReadyCase{"before_any_video", true, false, false, "未加载好视频,无法播放!"},
                      NotReadyCase{"after_a_load_error", true, true, true, "未加载好视频,无法播放!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoADTest, ALoadErrorIsLoggedWithItsCodeAndNullForAMissingMessage) {
    context.Control().FailNth(sdk::ops::kAdLoad, 1, "no fill");
    context.Control().FailNth(sdk::ops::kAdLoad, 2, "no fill");
    auto log = engine::LogCapture::Start();
    Started();
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "加载激励视频错误! 错误 code: 40001 message: no fill"), 1);
    context.Control().SetAdLoadErrorWithoutMessage(true);
    ad->LoadRewardVideoAd(false);
    engine.RunFrames(3);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "加载激励视频错误! 错误 code: 40001 message: NULL"), 1);
}

TEST_F(VideoADTest, TheLoadAfterShowDisposesTheShownVideoAndItsRewardStillArrives) {
    Started();
    ad->PlayRewardVideoAd(2);
    engine.RunFrames(3); // shown: the next video loads and the shown one is disposed
    EXPECT_EQ(OpsNamed("Ads.Dispose").size(), 1u);
    EXPECT_EQ(OpsNamed("Ads.Load").size(), 2u);
    EXPECT_TRUE(grants.empty());
    engine.RunFrames(kShowFrames + 2);
    EXPECT_EQ(grants, (std::vector<std::string>{"coins 50", "event AdOnRewardVerify_2"}));
    // The video loaded during the show plays next.
    PlayThrough(3);
    EXPECT_EQ(grants.back(), "times");
}

TEST_F(VideoADTest, ALateVerificationGrantsItsOwnVideosRewardAndADoubleOneGrantsOnce) {
    Started();
    context.Control().SetAdShowMode(sdk::AdShowMode::VerifiedTwice);
    ad->PlayRewardVideoAd(1);
    engine.RunFrames(3);
    ad->PlayRewardVideoAd(3); // the video loaded during the first show
    EXPECT_EQ(ad->RewardId(), 3);
    engine.RunFrames(kShowFrames + 5);
    EXPECT_EQ(grants, (std::vector<std::string>{"event AdOnRewardVerify_1", "times"}));
}

TEST_F(VideoADTest, AShowErrorShowsTipNineteenAndLoadsAgain) {
    Started();
    context.Control().FailNth(sdk::ops::kAdShow, 1, "render failed");
    auto log = engine::LogCapture::Start();
    ad->PlayRewardVideoAd(1);
    engine.RunFrames(4);
    EXPECT_EQ(grants, std::vector<std::string>{"tip 19"});
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "onVideoError code: 40002 message: render failed"), 1);
    EXPECT_EQ(OpsNamed("Ads.Load").size(), 2u);
}

TEST_F(VideoADTest, WhileAVideoPlaysABlockingOverlayCoversTheGameUntilItCloses) {
    engine::UiDriver driver(engine);
    Started();
    ad->PlayRewardVideoAd(1);
    driver.RunFrames(3);
    ASSERT_TRUE(driver.Exists("StandinAdOverlay"));
    EXPECT_TRUE(driver.IsActive("StandinAdOverlay"));
    EXPECT_TRUE(engine::UiSystem::Install(engine).IsOverBlockingWidget({540, 960}));
    driver.RunFrames(kShowFrames + 2);
    EXPECT_FALSE(driver.Exists("StandinAdOverlay"));
    EXPECT_EQ(grants, std::vector<std::string>{"event AdOnRewardVerify_1"});
}

TEST_F(VideoADTest, CallbacksAfterTheComponentIsGoneAreDropped) {
    Started();
    ad->PlayRewardVideoAd(1);
    engine.RunFrames(3);
    object->Destroy();
    engine.RunFrames(kShowFrames + 5);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(kit.ShowsUnderway(), 0);
}

} // namespace
