#pragma once

#include "engine/routine/Task.h"
#include "sdk/backend/BackendUser.h"
#include "sdk/standin/StandinContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// What a real platform's backend needs; the stand-in accepts these and ignores them (never logs them).
struct BackendSettings {
    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    std::string region;
};

// Ordered auth data of a backend binding: (key, value) in the binding's order.
using AuthData = std::vector<std::pair<std::string, std::string>>;

// The platform's backend: settings, the bound user and the kit's log lines.
class IBackendKit {
public:
    virtual ~IBackendKit() = default;
    virtual void Init(const BackendSettings& settings) = 0; // immediate
    // Every log line of the kits goes to `hook` as (level, text); replaces an earlier hook.
    virtual void SetLogHook(KitLogHook hook) = 0;
    // The bound user; none before one is bound. Immediate.
    virtual std::optional<BackendUser> CurrentUser() const = 0;
    // Logs in with the account's auth data under the provider's name; binds and returns the user.
    virtual engine::Task<BackendUser> LoginWithAuthData(AuthData authData, std::string provider) = 0;
    // Logs the bound user out.
    virtual engine::Task<void> LogoutUser() = 0;
};

} // namespace sdk
