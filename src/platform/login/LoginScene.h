#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/routine/Task.h"
#include "platform/anti/AntiAddictionManager.h"
#include "sdk/account/IAccountKit.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}
class PlatformSDK;

// The controller of the "Login" scene: signs the player in with the account kit (the cached token, else the
// login button), runs the compliance check, and on a pass initialises the backend, binds the backend user
// and loads "Game", once per start of the scene. Its asynchronous steps end with the scene.
class LoginScene final : public engine::Component {
public:
    // The login scene that started last (empty once it is gone).
    static engine::Handle<LoginScene> instance();
    // Raised when the backend user is bound.
    static engine::Event<>& OnLoginSuccess();

    std::string clientId;
    engine::Handle<PlatformSDK> platformSDK;
    engine::Handle<engine::GameObject> btn_login;
    engine::Handle<engine::GameObject> SwitchAccountButton;
    engine::Handle<engine::GameObject> ExitButton;
    engine::Handle<engine::GameObject> btn_toQQGroup;
    engine::Handle<engine::GameObject> AgeRangeRestrictTip;
    engine::Handle<engine::GameObject> NetworkOrClientError;

    void AutoLogin();
    void LoginAsync();
    // The compliance notice: a pass binds the backend user (at most once per start of the scene).
    void HandleAntiAddiction(bool isSuccess, std::string msg);
    engine::Task<void> BackendUserTask();
    void LoginSuccess();
    void EnterGame();
    // Logs out of the account kit, closes the compliance check and shows the login button.
    void OnSwitchAccount();
    void OnSwitchAccountForRestrict();
    void OnExit();
    // The restriction listener: 2 shows NetworkOrClientError, 1 shows AgeRangeRestrictTip.
    void HandleAntiAddictionError(int type);
    void ToQQ();

    const std::optional<sdk::AccountProfile>& Profile() const { return _profile; }

    std::string TypeName() const override { return "LoginScene"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> AutoLoginTask();
    engine::Task<void> LoginTask();
    engine::Task<void> PassTask(std::string msg);
    static void Show(const engine::Handle<engine::GameObject>& object, bool shown);

    std::optional<sdk::AccountProfile> _profile;
    std::optional<sdk::AccessToken> _accessToken;
    engine::Subscription _loginSuccess;
    engine::Subscription _antiAddiction;
    AntiAddictionManager::ListenerToken _restrictListener = 0;
    bool _binding = false; // a binding runs
    bool _entered = false; // a binding succeeded: "Game" is on its way
};
