#pragma once

#include "sdk/backend/IBackendKit.h"
#include "sdk/standin/KitAsync.h"

#include <functional>

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class StandinContext;

// The local backend. Until the login scene exists the game scene runs with the local user of this data
// folder (BindLocalUser); a test harness may bind a user of its own.
class StandinBackendKit final : public IBackendKit {
public:
    explicit StandinBackendKit(StandinContext& context);

    void Init(const BackendSettings& settings) override; // one Debug line; the settings are ignored
    void SetLogHook(KitLogHook hook) override;
    std::optional<BackendUser> CurrentUser() const override { return _user; }
    // Accepts only auth data that `IssuedBy` recognises (the account kit's own token and union id); records
    // the key order, never a value. The user: ObjectIdFor(unionid), "nickname" = the auth data's name.
    engine::Task<BackendUser> LoginWithAuthData(AuthData authData, std::string provider) override;
    engine::Task<void> LogoutUser() override;
    // Who issued the auth data the backend accepts (the account kit); without one every login is refused.
    void SetIssuer(std::function<bool(const AuthData&)> issuedBy) { _issuedBy = std::move(issuedBy); }

    // Binds the local user: the object id from the local account's union id, the nickname from the settings.
    // Throws KitError when the local account file is broken. Immediate; one Debug line.
    const BackendUser& BindLocalUser();
    // Binds a given user (tests, a harness); throws std::invalid_argument for an unsafe object id. Immediate.
    void BindUser(BackendUser user);

    // "local-" + the first 24 hex digits of SHA-1(unionid): stable, and safe in a path and a URL.
    static std::string ObjectIdFor(std::string_view unionid);
    static BackendUser MakeUser(std::string_view unionid, std::string nickname);

private:
    StandinContext& _context;
    KitAsync _async;
    std::function<bool(const AuthData&)> _issuedBy;
    std::optional<BackendUser> _user;
};

} // namespace sdk
