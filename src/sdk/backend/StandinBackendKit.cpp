#include "sdk/backend/StandinBackendKit.h"

#include "engine/util/Sha1.h"
#include "sdk/backend/LocalAccount.h"
#include "sdk/standin/StandinContext.h"

#include <stdexcept>

namespace sdk {

void StandinBackendKit::Init(const BackendSettings&) {
    // The client id, token and server address are a real platform's: accepted, ignored and never recorded.
    _context.Control().Record(ops::kBackendInit, {});
    _context.Emit(KitLogLevel::Debug, "backend ready (local stand-in)");
}

void StandinBackendKit::SetLogHook(KitLogHook hook) {
    _context.SetLogHook(std::move(hook));
}

const BackendUser& StandinBackendKit::BindLocalUser() {
    const LocalAccountIds ids = LoadOrCreateLocalAccount(_context.Folder(), _context.GetRandom());
    BindUser(MakeUser(ids.unionid, _context.Settings().localPlayerName));
    return *_user;
}

void StandinBackendKit::BindUser(BackendUser user) {
    if (!IsSafeObjectId(user.objectId))
        throw std::invalid_argument("a backend user's object id must be 1..64 of [A-Za-z0-9_-]");
    _context.Control().Record(ops::kBackendBindUser, "objectId=" + user.objectId);
    _user = std::move(user);
    _context.Emit(KitLogLevel::Debug, "bound backend user " + _user->objectId);
}

std::string StandinBackendKit::ObjectIdFor(std::string_view unionid) {
    return "local-" + engine::Sha1Hex(unionid).substr(0, 24);
}

BackendUser StandinBackendKit::MakeUser(std::string_view unionid, std::string nickname) {
    return BackendUser{ObjectIdFor(unionid), {{"nickname", std::move(nickname)}}};
}

} // namespace sdk
