#pragma once

#include "engine/base/Component.h"
#include "engine/routine/Task.h"
#include "sdk/backend/BackendUser.h"

#include <optional>
#include <string>

// The login scene's small wrapper over the backend kit: its initialisation, the bound backend user (kept
// for the whole run, never cleared) and its logout.
class PlatformSDK final : public engine::Component {
public:
    // Initialises the backend kit with the client id, the client token, the server address and the region.
    void Init();

    // The bound backend user; none before the first binding.
    static const std::optional<sdk::BackendUser>& BackendUser();
    static void SetBackendUser(sdk::BackendUser user);
    // Waits for the backend user's logout, then logs "登出"; a failure fails the task.
    static engine::Task<void> Logout();

    std::string TypeName() const override { return "PlatformSDK"; }
};
