#pragma once

#include "engine/http/HttpClient.h"
#include "sdk/cloudsave/CloudRecordStore.h"
#include "sdk/cloudsave/ICloudSaveKit.h"
#include "sdk/standin/KitAsync.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class IFileStore;
}

namespace sdk {

class CloudRecordStore;
struct StoredRecord;
class IBackendKit;
class StandinContext;

inline constexpr std::size_t kMaxGameFileBytes = engine::kHttpSaveBodyLimit; // what a download may carry
inline constexpr std::size_t kMaxRecordText = 256;                           // name and summary, in bytes

// Cloud records on this machine, in `<standin>/cloud.sqlite3`. Save copies the game file when it is called;
// times are stored as UTC instants (and as given) and shown as local time through the injected clock.
// Download addresses are served by DownloadRoute() on the engine's HTTP client.
class StandinCloudSaveKit final : public ICloudSaveKit {
public:
    // Opens (or creates) the database; throws KitError when it cannot. `files` reads the game files.
    StandinCloudSaveKit(StandinContext& context, const IBackendKit& backend, engine::IFileStore& files);
    ~StandinCloudSaveKit() override;

    CloudRecord MakeRecord(const RecordFields& fields) override;
    engine::Task<CloudRecord> Save(const CloudRecord& record) override;
    engine::Task<std::vector<CloudRecord>> List() override;
    engine::Task<> Delete(const CloudRecord& record) override;
    std::string ToText(const CloudRecord& record) const override;

    // Tests: stores a record for the bound user at once, with the given game file or none.
    CloudRecord InjectRecord(const RecordFields& fields, std::optional<std::string> gameFile = std::nullopt);

    // The handler of "standin://cloud/<objectId>/<seq>" (see StandinRoutes): 200 with the stored bytes,
    // 404 for an unknown record or one without a game file, 400 for a malformed address, 405 for a POST.
    engine::HttpSchemeHandler DownloadRoute();

    static std::string DownloadUrlFor(const std::string& objectId, std::int64_t sequence);

private:
    std::string CurrentObjectId(const char* operation) const; // throws KitError without a bound user
    CloudRecord FromStored(const StoredRecord& stored) const;
    engine::Task<CloudRecord> AsRecord(engine::Task<StoredRecord> stores);
    std::string ReadGameFile(const std::filesystem::path& file) const; // throws KitError
    void ServeDownload(const engine::HttpCall& call, const engine::HttpResponder& responder);

    StandinContext& _context;
    const IBackendKit& _backend;
    engine::IFileStore& _files;
    std::unique_ptr<CloudRecordStore> _store;
    KitAsync _async;
};

} // namespace sdk
