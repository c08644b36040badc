/*
 * Passes backend calls on to the kit, settings and user held by the live PlatformSession, so this
 * component has no state of its own. LoginScene calls Init before each binding and SetBackendUser
 * after it.
 */
#include "platform/login/PlatformSDK.h"

#include "engine/log/Log.h"
#include "platform/login/PlatformSession.h"
#include "sdk/backend/IBackendKit.h"

void PlatformSDK::Init() {
    const PlatformSettings& settings = PlatformSession::Current().Settings();
    PlatformSession::Current().Backend().Init(sdk::BackendSettings{.clientId = settings.clientId,
                                                                   .clientToken = settings.clientToken,
                                                                   .serverUrl = settings.serverUrl,
                                                                   .region = settings.region});
}

const std::optional<sdk::BackendUser>& PlatformSDK::BackendUser() {
    return PlatformSession::Current().backendUser;
}

void PlatformSDK::SetBackendUser(sdk::BackendUser user) {
    // Replaces an earlier user, so after a second binding BackendUser() gives the newer one.
    PlatformSession::Current().backendUser = std::move(user);
}

engine::Task<void> PlatformSDK::Logout() {
    co_await PlatformSession::Current().Backend().LogoutUser();
    engine::Log::Info("登出");
}
