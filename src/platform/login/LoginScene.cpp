/*
 * Turns a cached token or a button login into a bound backend user, then loads the "Game" scene.
 * Both sign-in tasks store the token and the profile and hand the profile's unionid to the
 * compliance manager, whose notice comes back through HandleAntiAddiction. A pass there starts
 * PassTask, which initialises the backend, binds the user and raises the login-success event; this
 * scene's own subscription answers by loading "Game". The session holds the event and the scene
 * handle, so a PlatformSession must exist before Start runs.
 */
#include "platform/login/LoginScene.h"

#include "engine/app/App.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/util/Text.h"
#include "platform/login/PlatformSDK.h"
#include "platform/login/PlatformSession.h"
#include "sdk/backend/IBackendKit.h"

#include <exception>

engine::Handle<LoginScene> LoginScene::instance() {
    return PlatformSession::Current().loginScene;
}

engine::Event<>& LoginScene::OnLoginSuccess() {
    return PlatformSession::Current().onLoginSuccess;
}

void LoginScene::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    // An empty handle is skipped, so a panel that is not set in the scene or is already gone does
    // no harm.
    if (engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void LoginScene::Start() {
    PlatformSession& session = PlatformSession::Current();
    session.loginScene = Self<LoginScene>();
    // The callbacks below hold a handle instead of `this`, so one that arrives after the scene is
    // gone finds null and does nothing.
    const engine::Handle<LoginScene> self = Self<LoginScene>();
    _loginSuccess = OnLoginSuccess().Subscribe(Life(), [self] {
        if (LoginScene* scene = self.Get())
            scene->LoginSuccess();
    });
    AntiAddictionManager& anti = AntiAddictionManager::Instance();
    anti.Init();
    _antiAddiction = anti.Notice().Subscribe(Life(), [self](bool isSuccess, std::string msg) {
        if (LoginScene* scene = self.Get())
            scene->HandleAntiAddiction(isSuccess, std::move(msg));
    });
    _restrictListener = anti.RegisterListener([self](int type) {
        if (LoginScene* scene = self.Get())
            scene->HandleAntiAddictionError(type);
    });
    // The callbacks are registered and the account kit is initialised before AutoLogin, whose task
    // calls the kit and may set off a compliance notice.
    session.Account().Init(clientId);
    AutoLogin();
}

void LoginScene::OnDestroy() {
    // The session can go before the scene does; Current() would then throw, so the steps that need
    // it are skipped.
    if (PlatformSession::Exists()) {
        AntiAddictionManager::Instance().UnRegisterListener(_restrictListener);
        // A login scene started later has put its own handle here, and that one must stay.
        if (PlatformSession::Current().loginScene.Key() == this)
            PlatformSession::Current().loginScene.Reset();
    }
    _loginSuccess.Reset();
    _antiAddiction.Reset();
}

void LoginScene::AutoLogin() {
    engine::LifetimeScope scope(Life());
    engine::Detach(AutoLoginTask(), Life(), "LoginScene.AutoLogin");
}

engine::Task<void> LoginScene::AutoLoginTask() {
    // Drops the token of an earlier try, so that BackendUserTask cannot bind with it when the
    // cached lookup fails.
    _accessToken.reset();
    sdk::IAccountKit& account = PlatformSession::Current().Account();
    bool failed = false;
    try {
        _accessToken = co_await account.GetCachedToken();
        // The token and the profile are both stored before the compliance check starts, because a
        // pass leads to BackendUserTask, which reads them.
        _profile = co_await account.GetProfile();
        AntiAddictionManager::Instance().StartAntiAddiction(_profile->unionid);
    } catch (const engine::OperationCancelled&) {
        // Cancellation is passed on, so a scene that is ending does not show its login button.
        throw;
    } catch (...) {
        failed = true;
    }
    if (failed) {
        engine::Log::Info("本地不存在 有效 token");
        Show(btn_login, true);
    }
}

void LoginScene::LoginAsync() {
    engine::LifetimeScope scope(Life());
    engine::Detach(LoginTask(), Life(), "LoginScene.LoginAsync");
}

engine::Task<void> LoginScene::LoginTask() {
    sdk::IAccountKit& account = PlatformSession::Current().Account();
    try {
        _accessToken = co_await account.Login();
        _profile = co_await account.GetProfile();
        AntiAddictionManager::Instance().StartAntiAddiction(_profile->unionid);
    } catch (const engine::OperationCancelled&) {
        throw;
    } catch (...) {
        // A failed or cancelled login: nothing shown, the button stays for another try.
    }
}

void LoginScene::HandleAntiAddiction(bool isSuccess, std::string msg) {
    if (!isSuccess) {
        engine::Log::Info(engine::SanitizeForLog(msg));
        return;
    }
    // `_binding` covers a PassTask under way and `_entered` one that has succeeded. Of two passes
    // in a row the second stops here instead of binding the user and loading "Game" again.
    if (_binding || _entered) {
        engine::Log::Warning(
            "LoginScene: a compliance pass while the player is already being let in; ignored");
        return;
    }
    _binding = true;
    engine::LifetimeScope scope(Life());
    engine::Detach(PassTask(std::move(msg)), Life(), "LoginScene.HandleAntiAddiction");
}

engine::Task<void> LoginScene::PassTask(std::string msg) {
    std::exception_ptr error;
    try {
        // The backend gets its settings before BackendUserTask logs in to it; a pass after a
        // failed binding runs this again.
        if (PlatformSDK* sdk = platformSDK.Get())
            sdk->Init();
        else
            throw std::logic_error("LoginScene: the scene has no PlatformSDK");
        co_await BackendUserTask();
    } catch (const engine::OperationCancelled&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared after a failure so that the next pass can try again; after a success `_entered`
    // takes over the blocking.
    _binding = false;
    if (error) {
        // The player can try again: the error panel and the login button.
        Show(NetworkOrClientError, true);
        Show(btn_login, true);
        std::rethrow_exception(error); // logged as the step's unhandled error
    }
    engine::Log::Info(engine::SanitizeForLog(msg));
}

engine::Task<void> LoginScene::BackendUserTask() {
    if (!_accessToken || !_profile)
        throw std::logic_error("LoginScene: no signed-in account to bind");
    const sdk::AuthData auth{{"kid", _accessToken->kid},
                             {"access_token", _accessToken->accessToken},
                             {"token_type", _accessToken->tokenType},
                             {"mac_key", _accessToken->macKey},
                             {"mac_algorithm", _accessToken->macAlgorithm},
                             {"openid", _profile->openid},
                             {"name", _profile->name},
                             {"avatar", _profile->avatar},
                             {"unionid", _profile->unionid}};
    PlatformSession& session = PlatformSession::Current();
    sdk::BackendUser user =
        co_await session.Backend().LoginWithAuthData(auth, session.Settings().backendProvider);
    // Stored before the event is raised, so its subscribers can already read
    // PlatformSDK::BackendUser.
    PlatformSDK::SetBackendUser(user);
    // Only the object id and the nickname: the user object may carry session data.
    engine::Log::Info(engine::SanitizeForLog(user.ToText()));
    // Set before Raise, so a compliance pass that comes while the subscribers run is ignored.
    _entered = true;
    OnLoginSuccess().Raise();
}

void LoginScene::LoginSuccess() {
    PlatformSession::Current().LoadScene("Game");
}

void LoginScene::EnterGame() {
    PlatformSession::Current().LoadScene("Game");
}

void LoginScene::OnSwitchAccount() {
    PlatformSession::Current().Account().Logout();
    AntiAddictionManager::Instance().Exit();
    Show(btn_login, true);
}

void LoginScene::OnSwitchAccountForRestrict() {
    // The age tip raised by HandleAntiAddictionError is hidden last, leaving the login button for
    // another account.
    OnSwitchAccount();
    Show(AgeRangeRestrictTip, false);
}

void LoginScene::OnExit() {
    engine::App::Of(GetEngine()).Quit();
}

// A type other than these two changes nothing on screen.
void LoginScene::HandleAntiAddictionError(int type) {
    if (type == AntiAddictionManager::EVENT_TYPE_NETWORK_ERROR)
        Show(NetworkOrClientError, true);
    else if (type == AntiAddictionManager::EVENT_TYPE_AGE_RESTRICT)
        Show(AgeRangeRestrictTip, true);
}

void LoginScene::ToQQ() {
    engine::App::Of(GetEngine()).OpenUrl(PlatformSession::Current().Settings().chatGroupUrl);
}
