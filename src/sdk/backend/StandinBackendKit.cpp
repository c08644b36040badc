/*
 * Keeps one bound user in memory, set by a login, by the local account file or directly by the
 * caller. Logins and logouts take a plan from the control and do their work in a lambda run by
 * KitAsync, while Init and the bind methods act at once. All three ways of binding replace the
 * same slot, which CurrentUser copies out.
 */
#include "sdk/backend/StandinBackendKit.h"

#include "engine/util/Sha1.h"
#include "engine/util/Text.h"
#include "sdk/backend/LocalAccount.h"
#include "sdk/standin/KitError.h"
#include "sdk/standin/StandinContext.h"

#include <stdexcept>

namespace sdk {

StandinBackendKit::StandinBackendKit(StandinContext& context)
    : _context(context), _async(context.GetDispatcher(),
                                [&context](KitLogLevel level, std::string_view op, std::string_view error) {
                                    context.Emit(level, std::string(op) + " failed: " + std::string(error));
                                }) {}

engine::Task<BackendUser> StandinBackendKit::LoginWithAuthData(AuthData authData, std::string provider) {
    std::string keys;
    // Built before authData is moved into the lambda below, which leaves this parameter without
    // its contents.
    for (const auto& item : authData)
        keys += (keys.empty() ? "" : ",") + engine::SanitizeForLog(item.first, 32);
    const CallPlan plan = _context.Control().Begin(
        ops::kBackendLogin, "provider=" + engine::SanitizeForLog(provider, 64) + " keys=" + keys);
    return _async.Run<BackendUser>(ops::kBackendLogin, plan, [this, authData = std::move(authData)] {
        // The check is part of the planned work, after Begin, so a refused login is recorded as
        // well. It leaves the bound user as it was.
        if (!_issuedBy || !_issuedBy(authData))
            throw KitError("the auth data was not issued by the account kit");
        std::string unionid, name;
        // If a key occurs twice the last value counts; keys other than these two play no part in
        // the user.
        for (const auto& [key, value] : authData) {
            if (key == "unionid")
                unionid = value;
            else if (key == "name")
                name = value;
        }
        _user = MakeUser(unionid, name);
        _context.Emit(KitLogLevel::Debug, "logged in backend user " + _user->objectId);
        return *_user;
    });
}

engine::Task<void> StandinBackendKit::LogoutUser() {
    const CallPlan plan = _context.Control().Begin(ops::kBackendLogout, "");
    // The user stays bound until this lambda runs; with nobody bound the reset does nothing.
    return _async.Run<void>(ops::kBackendLogout, plan, [this] { _user.reset(); });
}

void StandinBackendKit::Init(const BackendSettings&) {
    // The client id, token and server address are a real platform's: accepted, ignored and never recorded.
    _context.Control().Record(ops::kBackendInit, {});
    _context.Emit(KitLogLevel::Debug, "backend ready (local stand-in)");
}

void StandinBackendKit::SetLogHook(KitLogHook hook) {
    _context.SetLogHook(std::move(hook));
}

// The returned reference points into the kit's own slot: a later bind or login changes what it
// shows, and a logout ends its validity. A broken account file throws before the present user is
// touched.
const BackendUser& StandinBackendKit::BindLocalUser() {
    const LocalAccountIds ids = LoadOrCreateLocalAccount(_context.Folder(), _context.GetRandom());
    BindUser(MakeUser(ids.unionid, _context.Settings().localPlayerName));
    return *_user;
}

void StandinBackendKit::BindUser(BackendUser user) {
    // Checked before anything is recorded or moved, so a refused id leaves the earlier user bound.
    if (!IsSafeObjectId(user.objectId))
        throw std::invalid_argument("a backend user's object id must be 1..64 of [A-Za-z0-9_-]");
    _context.Control().Record(ops::kBackendBindUser, "objectId=" + user.objectId);
    _user = std::move(user);
    _context.Emit(KitLogLevel::Debug, "bound backend user " + _user->objectId);
}

// Gives 6 + 24 = 30 characters, within the 64 that IsSafeObjectId allows, and the same union id
// always yields the same object id.
std::string StandinBackendKit::ObjectIdFor(std::string_view unionid) {
    return "local-" + engine::Sha1Hex(unionid).substr(0, 24);
}

BackendUser StandinBackendKit::MakeUser(std::string_view unionid, std::string nickname) {
    return BackendUser{ObjectIdFor(unionid), {{"nickname", std::move(nickname)}}};
}

} // namespace sdk
