// The "Login" scene on the stand-in's kits, headless, through its named buttons.
#include "app/LoginSceneBuilder.h"

#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/files/DiskFileStore.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/anti/AntiAddictionManager.h"
#include "platform/login/LoginScene.h"
#include "platform/login/PlatformSDK.h"
#include "platform/login/PlatformSession.h"
#include "platform/settings/PlatformSettings.h"
#include "sdk/standin/Standin.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::testing_support::TempFolder;

const std::filesystem::path kDataRoot = engine::testing_support::SourceDir() / "data";

// The engine with App and the UI driver, the whole stand-in on a fresh data folder, a platform session, the
// real "Login" scene and a "Game" scene that only counts its loads.
class LoginFixture : public ::testing::Test {
protected:
    LoginFixture() {
        engine.AddSystem<engine::App>(engine::FramePhase::Present, data.Path());
        // The registered functions run at each load of their scene, so the counters give the
        // number of loads and not of registrations.
        engine.GetScenes().Register("Login", [this](engine::Scene& scene) {
            ++loginLoads;
            BuildLoginScene(scene, kDataRoot, *session);
        });
        // Stands for the whole game: the tests need to know just that it was reached, and how
        // often.
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            ++gameLoads;
            scene.Create("GameRoot");
        });
    }
    ~LoginFixture() override { engine.TearDown(); }

    // Six frames are enough for a first launch to reach its login button. Tests that let a cached
    // token run through to the end pass 10.
    void StartLogin(int frames = 6) {
        engine.GetScenes().LoadScene("Login");
        driver.RunFrames(frames);
    }
    std::vector<std::string> Ops(std::string_view prefix) {
        std::vector<std::string> names;
        for (const auto& name : standin->Control().CallOps())
            if (name.starts_with(prefix))
                names.push_back(name);
        return names;
    }
    std::string CallArgs(std::string_view op) {
        for (const auto& call : standin->Control().Calls())
            if (call.op == op)
                return call.args;
        return "<none>";
    }
    // A name that does not exist counts as not shown; IsActive is asked only after Exists has said
    // yes.
    bool Shown(const char* name) { return driver.Exists(name) && driver.IsActive(name); }

    TempFolder data;
    engine::Engine engine;
    engine::UiDriver driver{engine};
    engine::ManualClock clock{{.year = 2026, .month = 3, .day = 5, .hour = 10}, 8 * 3600};
    engine::Random random{21};
    engine::DiskFileStore files;
    engine::HttpClient http{
        [this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    std::unique_ptr<sdk::Standin> standin =
        std::make_unique<sdk::Standin>(engine.GetDispatcher(), clock, random, files, http, data.Path());
    PlatformSettings settings = LoadPlatformSettings(kDataRoot / "platform.json", {});
    std::unique_ptr<PlatformSession> session = std::make_unique<PlatformSession>(PlatformSession::Services{
        .account = standin->Account(),
        .backend = standin->Backend(),
        .compliance = standin->Compliance(),
        .settings = settings,
        .loadScene = [this](const std::string& name) { engine.GetScenes().LoadScene(name); }});
    int loginLoads = 0;
    int gameLoads = 0;
};

const std::vector<std::string> kAuthKeys = {
    "kid", "access_token", "token_type", "mac_key", "mac_algorithm", "openid", "name", "avatar", "unionid"};

// Follows a first login from the missing token to the game scene: agreement, tap, profile,
// compliance check, backend binding. The order of the calls is checked as well as the result.
TEST_F(LoginFixture, AFirstLaunchLogsNoTokenAndTheButtonLeadsThroughProfileAndCheckToGameOnce) {
    // Started before the scene loads, so that the lines logged during its start are counted too.
    auto log = engine::LogCapture::Start();
    StartLogin();
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "本地不存在 有效 token"), 1);
    EXPECT_TRUE(Shown("btn_login"));
    EXPECT_TRUE(Shown("Agreement"));
    EXPECT_EQ(gameLoads, 0);

    driver.Click("Agreement/btn_agree");
    EXPECT_FALSE(Shown("Agreement"));
    driver.Click("btn_login");
    driver.RunFrames(8);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(Ops("Account.").back(), "Account.GetProfile");
    const std::vector<std::string> order = {
        "Account.Init", "Account.GetCachedToken",   "Account.Login", "Account.GetProfile", "Compliance.Start",
        "Backend.Init", "Backend.LoginWithAuthData"};
    // Reduces the record to the operations named above and folds repeats into one: Login, Login,
    // GetProfile becomes Login, GetProfile. Going back to an earlier operation after a different
    // one stays visible and fails the comparison.
    std::vector<std::string> seen;
    for (const auto& op : standin->Control().CallOps())
        if (std::find(order.begin(), order.end(), op) != order.end() && (seen.empty() || seen.back() != op))
            seen.push_back(op);
    EXPECT_EQ(seen, order);
    EXPECT_EQ(CallArgs("Backend.LoginWithAuthData"),
              "provider=" + settings.backendProvider +
                  " keys=kid,access_token,token_type,mac_key,mac_algorithm,openid,"
                  "name,avatar,unionid");
    ASSERT_TRUE(PlatformSDK::BackendUser());
    EXPECT_EQ(PlatformSDK::BackendUser()->Attribute("nickname"), "本地玩家");
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "开始游戏"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "BackendUser(objectId=local-"), 1);
}

TEST_F(LoginFixture, ACachedTokenGoesToGameWithoutATap) {
    // Stored before the scene loads, because the start of the scene is what looks for a token.
    standin->Account().EnsureCachedToken();
    StartLogin(10);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_TRUE(Ops("Account.Login").empty());
}

struct FailedLoginCase {
    const char* name;
    sdk::AccountLoginMode mode;
};

class LoginButtonFailures : public LoginFixture, public ::testing::WithParamInterface<FailedLoginCase> {};

// Runs once per mode. The failed attempt must stop before the compliance check, and the same scene
// must then let a second tap through without being loaded again.
TEST_P(LoginButtonFailures, ACancelledOrFailedLoginLeavesTheButtonForAnotherTry) {
    standin->Control().SetAccountLoginMode(GetParam().mode);
    StartLogin();
    driver.Click("Agreement/btn_agree");
    driver.Click("btn_login");
    driver.RunFrames(6);
    EXPECT_EQ(gameLoads, 0);
    EXPECT_TRUE(Shown("btn_login"));
    EXPECT_TRUE(Ops("Compliance.Start").empty());
    standin->Control().SetAccountLoginMode(sdk::AccountLoginMode::Succeed);
    driver.Click("btn_login");
    driver.RunFrames(8);
    EXPECT_EQ(gameLoads, 1);
}

// The last argument names the instances after their case, "cancel" and "fail", instead of by
// index. GoogleTest takes only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Modes, LoginButtonFailures,
                         ::testing::Values(FailedLoginCase{"cancel", sdk::AccountLoginMode::Cancel},
                                           FailedLoginCase{"fail", sdk::AccountLoginMode::Fail}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginFixture, AFailedBindingShowsTheErrorPanelAndTheButtonToRetry) {
    standin->Account().EnsureCachedToken();
    standin->Control().FailNth(sdk::ops::kBackendLogin, 1, "backend down");
    auto log = engine::LogCapture::Start();
    StartLogin(10);
    EXPECT_EQ(gameLoads, 0);
    EXPECT_TRUE(Shown("NetworkOrClientError"));
    EXPECT_TRUE(Shown("btn_login"));
    // Showing the panel must not swallow the error: it still has to reach the log, and just once.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "unhandled error of the asynchronous step"), 1);
    driver.Click("NetworkOrClientError/btn_close");
    driver.Click("Agreement/btn_agree");
    driver.Click("btn_login");
    driver.RunFrames(8);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(LoginFixture, TwoPassesLoadGameOnceAndEachStartOfLoginKeepsOneListener) {
    standin->Account().EnsureCachedToken();
    // The delay of 6 keeps the binding unfinished when StartLogin(6) returns, which leaves a gap
    // for the second pass.
    standin->Control().SetLatency(sdk::ops::kBackendLogin, 6);
    auto log = engine::LogCapture::Start();
    StartLogin(6);
    ASSERT_EQ(Ops("Backend.LoginWithAuthData").size(), 1u); // the first pass's binding is under way
    standin->Compliance().Inject(500, "ok");                // a second pass while it runs
    driver.RunFrames(10);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(Ops("Backend.LoginWithAuthData").size(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "already being let in; ignored"), 1);
    // The token is still cached, so each reload goes through to Game by itself: 1 + 2 = 3 loads of
    // either scene. The 16 frames leave room for the delay of 6, which still applies. A listener
    // left over from an earlier Login would show in the count below.
    for (int i = 0; i < 2; ++i) {
        engine.GetScenes().LoadScene("Login");
        driver.RunFrames(16);
    }
    EXPECT_EQ(loginLoads, 3);
    EXPECT_EQ(gameLoads, 3);
    EXPECT_EQ(session->Anti().ListenerCount(), 0); // the last login scene is gone: Game is loaded
    EXPECT_EQ(Ops("Compliance.Init").size(), 1u);  // once per process
}

// The codes are injected straight into the compliance kit, with no login before them. 1100 brings
// up the age range tip and 1200 the network error panel.
TEST_F(LoginFixture, RestrictionCodesShowTheirPanelsAndTheRestrictSwitchHidesItsTip) {
    StartLogin();
    driver.Click("Agreement/btn_agree");
    standin->Compliance().Inject(1100, "age");
    driver.RunFrames(2);
    EXPECT_TRUE(Shown("AgeRangeRestrictTip"));
    driver.Click("AgeRangeRestrictTip/btn_switchAccount");
    EXPECT_FALSE(Shown("AgeRangeRestrictTip"));
    EXPECT_TRUE(Shown("btn_login"));
    // One switch gives one exit from compliance and one account logout; a higher count would mean
    // that the click was handled twice.
    EXPECT_EQ(Ops("Compliance.Exit").size(), 1u);
    EXPECT_EQ(Ops("Account.Logout").size(), 1u);
    standin->Compliance().Inject(1200, "net");
    driver.RunFrames(2);
    EXPECT_TRUE(Shown("NetworkOrClientError"));
}

TEST_F(LoginFixture, SwitchAccountDisagreeExitAndTheLinks) {
    standin->Account().EnsureCachedToken();
    // The check gets no answer, so the cached token cannot carry on to Game and the login scene
    // stays up for the clicks that follow.
    standin->Control().NeverComplete(sdk::ops::kComplianceStart);
    StartLogin();
    driver.Click("Agreement/btn_privacy");
    driver.Click("Agreement/btn_agree");
    driver.Click("btn_toQQGroup");
    const auto& app = engine::App::Of(engine);
    // Compared in click order. The click on btn_agree lies between the two links and must open
    // nothing.
    EXPECT_EQ(app.OpenedUrls(), (std::vector<std::string>{settings.privacyUrl, settings.chatGroupUrl}));
    driver.Click("SwitchAccountButton");
    EXPECT_FALSE(std::filesystem::exists(standin->Account().TokenFile()));
    EXPECT_TRUE(Shown("btn_login"));
    // Checked before the exit click, so that the quit request seen afterwards is known to come
    // from that button.
    EXPECT_FALSE(app.QuitRequested());
    driver.Click("ExitButton");
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(LoginFixture, DisagreeQuitsAtOnce) {
    StartLogin();
    driver.Click("Agreement/btn_disagree");
    EXPECT_TRUE(engine::App::Of(engine).QuitRequested());
}

TEST_F(LoginFixture, LogoutLeavesNoTokenNorABackupAndTheNextLoginFindsTheSameUser) {
    standin->Account().EnsureCachedToken();
    standin->Account().EnsureCachedToken();
    StartLogin(10);
    ASSERT_EQ(gameLoads, 1);
    // Copied before the logout, to be compared with the user of the second login.
    const std::string first = PlatformSDK::BackendUser()->objectId;
    standin->Account().Logout();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "standin"))
        left.push_back(entry.path().filename().string());
    for (const auto& name : left)
        EXPECT_EQ(name.find("token"), std::string::npos) << name;
    standin->Account().EnsureCachedToken();
    engine.GetScenes().LoadScene("Login");
    driver.RunFrames(10);
    EXPECT_EQ(gameLoads, 2);
    // The token is a new one, made after the logout, yet it must lead to the same backend user.
    EXPECT_EQ(PlatformSDK::BackendUser()->objectId, first);
}

} // namespace
