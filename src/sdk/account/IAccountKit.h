#pragma once

#include "engine/routine/Task.h"

#include <string>

namespace sdk {

// The publisher account's access token. The token and the MAC key are secrets: never logged or recorded.
struct AccessToken {
    std::string kid;
    std::string accessToken;
    std::string tokenType;
    std::string macKey;
    std::string macAlgorithm;
};

// The signed-in player's profile.
struct AccountProfile {
    std::string openid;
    std::string name;
    std::string avatar;
    std::string unionid;
};

// The publisher platform's account kit.
class IAccountKit {
public:
    virtual ~IAccountKit() = default;
    virtual void Init(const std::string& clientId) = 0; // immediate
    // The token of an earlier login; fails when there is none.
    virtual engine::Task<AccessToken> GetCachedToken() = 0;
    // The interactive login; fails, or is cancelled by the player.
    virtual engine::Task<AccessToken> Login() = 0;
    virtual engine::Task<AccountProfile> GetProfile() = 0;
    virtual void Logout() = 0; // immediate
};

} // namespace sdk
