#pragma once

#include "sdk/account/IAccountKit.h"
#include "sdk/standin/KitAsync.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class StandinContext;

// The local account: the identity is this data folder's local account (ids made once), its name the
// stand-in's localPlayerName; the cached token is `<standin>/account-token.json`, written 0600 without a
// backup. Logout deletes only the token, so a later login finds the same ids and the same cloud records.
// Tokens are random and never logged. Frame thread only.
class StandinAccountKit final : public IAccountKit {
public:
    explicit StandinAccountKit(StandinContext& context);

    void Init(const std::string& clientId) override;
    engine::Task<AccessToken> GetCachedToken() override;
    engine::Task<AccessToken> Login() override;
    engine::Task<AccountProfile> GetProfile() override;
    void Logout() override;

    // Writes a token as a login would, unless one is cached (a headless run starts logged in). Immediate.
    void EnsureCachedToken();
    // True when `auth` (the backend binding's ordered auth data) carries the cached token and this account's
    // union id: the backend accepts only what this kit issued.
    bool Issued(const std::vector<std::pair<std::string, std::string>>& auth) const;

    std::filesystem::path TokenFile() const;

private:
    std::optional<AccessToken> ReadToken() const;
    AccessToken IssueToken();

    StandinContext& _context;
    KitAsync _async;
};

} // namespace sdk
