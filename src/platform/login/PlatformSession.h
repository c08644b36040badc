#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "platform/anti/AntiAddictionManager.h"
#include "platform/settings/PlatformSettings.h"
#include "sdk/backend/BackendUser.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {
class IAccountKit;
class IBackendKit;
class IComplianceKit;
} // namespace sdk
class LoginScene;

// What the login scene, the compliance check and the platform wrapper share for the whole process, and
// what survives scene loads: the kits, the settings, the compliance manager, the login scene started last,
// the login-success event and the bound backend user. main.cpp builds one beside the game's services (the
// services own it); a test fixture builds its own. One at a time.
class PlatformSession {
public:
    struct Services {
        sdk::IAccountKit& account;       // outlives the session
        sdk::IBackendKit& backend;       // outlives the session
        sdk::IComplianceKit& compliance; // outlives the session
        PlatformSettings settings;
        std::function<void(const std::string&)> loadScene; // loads a scene by name
    };

    explicit PlatformSession(Services services);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // The live session; throws std::logic_error when there is none.
    static PlatformSession& Current();
    static bool Exists();

    sdk::IAccountKit& Account() { return _services.account; }
    sdk::IBackendKit& Backend() { return _services.backend; }
    const PlatformSettings& Settings() const { return _services.settings; }
    void LoadScene(const std::string& name) { _services.loadScene(name); }
    AntiAddictionManager& Anti() { return _anti; }

    engine::Handle<LoginScene> loginScene;       // LoginScene::instance
    engine::Event<> onLoginSuccess;              // LoginScene::OnLoginSuccess
    std::optional<sdk::BackendUser> backendUser; // PlatformSDK::BackendUser

private:
    Services _services;
    AntiAddictionManager _anti;
};
