#pragma once

// Tests that start "Game" without the login scene bind one fixed backend user, as the login would.

#include "app/GameServices.h"
#include "platform/login/PlatformSDK.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/standin/Standin.h"

namespace engine::testing_support {

inline void BindTestUser(GameServices& services) {
    services.Standin().Backend().BindUser(sdk::StandinBackendKit::MakeUser("test-union", "本地玩家"));
    PlatformSDK::SetBackendUser(*services.Standin().Backend().CurrentUser());
}

} // namespace engine::testing_support
