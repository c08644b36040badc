/*
 * Wraps the platform's cloud-save and backend kits as the game's own records, tasks and log
 * levels. Save and List hand the kit's records to Remember, which stores the kit's copy under a
 * text id and returns a plain view; Delete uses that id to find the kit's record again. So a
 * record must come from the latest List or a later Save before it can be deleted. Failures of the
 * kit's calls go through Rethrow.
 */
#include "platform/saves/KitSaveCloud.h"

#include "engine/routine/Task.h"
#include "engine/util/NumberText.h"
#include "sdk/backend/IBackendKit.h"
#include "sdk/cloudsave/ICloudSaveKit.h"

#include "sdk/standin/KitError.h"

#include <stdexcept>

namespace {

// The kit's expected failures (a refused or unreachable call) become CloudSaveError; its own faults pass.
[[noreturn]] void Rethrow(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const sdk::KitError& e) {
        // Only a Warning counts as an expected failure; a KitError of another level, or an
        // exception of another type, leaves unchanged.
        if (e.Level() == sdk::KitLogLevel::Warning)
            throw CloudSaveError(e.what());
        // The bare throw passes on the original exception object, so its dynamic type survives.
        throw;
    }
}

} // namespace

KitSaveCloud::KitSaveCloud(sdk::ICloudSaveKit& cloud, sdk::IBackendKit& backend)
    : _cloud(cloud), _backend(backend) {}

KitSaveCloud::~KitSaveCloud() = default;

CloudSaveRecord KitSaveCloud::Remember(const sdk::CloudRecord& record) {
    CloudSaveRecord seen;
    // Owner "abc" with sequence 7 gives the id "abc/7", the key that Delete looks up.
    seen.id = record.Owner() + "/" + engine::FormatInt(record.Sequence());
    seen.modifiedAt = record.ModifiedAt();
    seen.modifiedAtUtcMs = record.ModifiedAtUtc();
    seen.storedOrder = record.Sequence(); // never reused, and rising
    seen.hasGameFile = record.HasGameFile();
    seen.downloadUrl = record.DownloadUrl();
    seen.text = _cloud.ToText(record);
    // A record seen again replaces the older copy under its id.
    _known.insert_or_assign(seen.id, record);
    return seen;
}

engine::Task<CloudSaveRecord> KitSaveCloud::Save(CloudSaveFields fields) {
    const sdk::CloudRecord made =
        _cloud.MakeRecord(sdk::RecordFields{fields.name, fields.summary, fields.modifiedAt, fields.playedTime,
                                            fields.progress, fields.gameFilePath});
    std::optional<sdk::CloudRecord> answer;
    std::exception_ptr error;
    try {
        answer = co_await _cloud.Save(made);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        Rethrow(error);
    // The answer is set here, since a failed call has already left through Rethrow.
    const sdk::CloudRecord& stored = *answer;
    if (!stored.IsStored())
        throw std::runtime_error("the cloud kit did not store the record");
    co_return Remember(stored);
}

engine::Task<std::vector<CloudSaveRecord>> KitSaveCloud::List() {
    std::vector<sdk::CloudRecord> records;
    std::exception_ptr error;
    try {
        records = co_await _cloud.List();
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        Rethrow(error);
    // Cleared only after the listing succeeded, so a failed List leaves the earlier records
    // deletable.
    _known.clear();
    std::vector<CloudSaveRecord> seen;
    seen.reserve(records.size());
    for (const auto& record : records)
        seen.push_back(Remember(record));
    co_return seen;
}

engine::Task<void> KitSaveCloud::Delete(CloudSaveRecord record) {
    auto it = _known.find(record.id);
    if (it == _known.end())
        throw std::invalid_argument("not a record of the cloud kit: " + record.text);
    // Copied out of the map, because another call may change the map while this one is suspended;
    // the erase below goes by id for the same reason.
    const sdk::CloudRecord target = it->second;
    std::exception_ptr error;
    try {
        co_await _cloud.Delete(target);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        Rethrow(error);
    _known.erase(record.id);
}

void KitSaveCloud::SetLogHook(std::function<void(SaveKitLogLevel, std::string_view)> hook) {
    _backend.SetLogHook([hook = std::move(hook)](sdk::KitLogLevel level, std::string_view text) {
        // With an empty hook the kit's lines are dropped here instead of calling an empty
        // function.
        if (!hook)
            return;
        switch (level) {
        case sdk::KitLogLevel::Debug:
            hook(SaveKitLogLevel::Debug, text);
            break;
        case sdk::KitLogLevel::Warning:
            hook(SaveKitLogLevel::Warning, text);
            break;
        case sdk::KitLogLevel::Error:
            hook(SaveKitLogLevel::Error, text);
            break;
        default:
            hook(SaveKitLogLevel::Other, text);
            break;
        }
    });
}
