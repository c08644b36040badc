#pragma once

#include "sdk/account/StandinAccountKit.h"
#include "sdk/ads/StandinAdKit.h"
#include "sdk/backend/StandinBackendKit.h"
#include "sdk/cloudsave/StandinCloudSaveKit.h"
#include "sdk/compliance/StandinComplianceKit.h"
#include "sdk/giftcode/GiftCodeService.h"
#include "sdk/giftcode/GiftCodeStore.h"
#include "sdk/permissions/StandinPermissions.h"
#include "sdk/standin/StandinContext.h"
#include "sdk/standin/StandinRoutes.h"

#include <filesystem>
#include <memory>

namespace engine {
class HttpClient;
class IFileStore;
} // namespace engine

namespace sdk {

// The whole stand-in, built in one place: its context (with `<data>/standin/standin.json` applied when
// present), the backend, the cloud save, the permissions, and the "standin://" routes on the HTTP client.
// Throws KitError when its folder or the cloud database cannot be opened.
class Standin {
public:
    Standin(engine::Dispatcher& dispatcher, const engine::IClock& clock, engine::IRandom& random,
            engine::IFileStore& files, engine::HttpClient& http, const std::filesystem::path& dataDir);
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    StandinContext& Context() { return _context; }
    StandinControl& Control() { return _context.Control(); }
    StandinBackendKit& Backend() { return _backend; }
    StandinCloudSaveKit& CloudSave() { return _cloudSave; }
    StandinPermissions& Permissions() { return _permissions; }
    StandinAdKit& Ads() { return _ads; }
    StandinAccountKit& Account() { return _account; }
    StandinComplianceKit& Compliance() { return _compliance; }
    // Serves the gift codes of `codesFile` at "standin://giftcode/api/v1.0/cdk/game/submit-simple" (POST),
    // their spent state in a table of `<data>/standin/cloud.sqlite3`. Throws KitError for a broken file.
    void ServeGiftCodes(const std::filesystem::path& codesFile);
    GiftCodeService* GiftCodes() { return _giftCodes.get(); }

private:
    StandinContext _context;
    StandinBackendKit _backend;
    StandinCloudSaveKit _cloudSave;
    StandinPermissions _permissions;
    StandinAdKit _ads;
    StandinAccountKit _account;
    StandinComplianceKit _compliance;
    std::unique_ptr<GiftCodeStore> _giftCodeStore;
    std::unique_ptr<GiftCodeService> _giftCodes;
    std::unique_ptr<KitAsync> _giftCodeAsync;
    StandinRoutes _routes;
};

} // namespace sdk
