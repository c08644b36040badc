#pragma once

#include "app/GameServices.h"
#include "platform/login/PlatformSDK.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/standin/Standin.h"

namespace bench {

// Benchmarks that start "Game" without the login scene sign in as the login would, so the whole start-up
// runs.
inline void BindBenchUser(GameServices& services) {
    services.Standin().Backend().BindUser(sdk::StandinBackendKit::MakeUser("bench-union", "本地玩家"));
    PlatformSDK::SetBackendUser(*services.Standin().Backend().CurrentUser());
}

} // namespace bench
