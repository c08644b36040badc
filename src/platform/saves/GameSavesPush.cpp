// The push of GameSaves: the local file, a new cloud record, the save date and the clean-up, one at a time.
#include "platform/saves/GameSaves.h"

#include "engine/files/FileStore.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/util/Text.h"
#include "platform/saves/CloudTimeout.h"
#include "platform/saves/ISaveCloud.h"
#include "platform/saves/ISaveProfile.h"

#include <stdexcept>

namespace {
constexpr std::size_t kLogLineCap = 512;

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
} // namespace

template <class T> engine::Task<T> GameSaves::Timed(engine::Task<T> call, const char* what) {
    return WithTimeout(std::move(call), kCloudCallTimeoutSeconds, _services.monotonicSeconds, what, Life());
}

template engine::Task<std::vector<CloudSaveRecord>>
GameSaves::Timed(engine::Task<std::vector<CloudSaveRecord>>, const char*);

engine::Task<void> GameSaves::WriteAndCreateAndPushSave() {
    if (_pull != PullState::Loaded)
        throw std::logic_error("the profile was neither pulled from the cloud nor made for a new player");
    if (_checkBeforePush && co_await CheckForUnseenRecords())
        co_return; // the profile is the cloud's again: nothing to push
    ISaveProfile& profile = *_services.profile;
    profile.DailyCheck();
    profile.WeeklyReset();
    // With a disk worker the write and the upload's read of the file are queued in this order, so the call
    // returns without waiting for the disk; without one the file is written here.
    engine::Task<void> written;
    if (_services.disk)
        written = QueueWrite(profile.SerializePlayerData());
    else
        WriteAppSave(profile.SerializePlayerData());
    auto [objectId, nickname] = _services.getUser();
    if (objectId.empty())
        throw std::runtime_error("no backend user is signed in: the save is not pushed");
    CloudSaveFields fields{std::move(objectId), std::move(nickname), _services.clock.LocalNow(),
                           kPlayedTime,         kProgress,           _services.saveFile};
    engine::Task<CloudSaveRecord> upload =
        Timed(_services.cloud->Save(std::move(fields)), "the cloud upload");
    if (written.Valid()) {
        std::exception_ptr writeError;
        try {
            co_await written;
        } catch (...) {
            writeError = std::current_exception();
        }
        if (writeError) {
            // The file was not replaced, so the upload carried the previous save: that record goes again.
            _ownerOnDisk.clear();
            try {
                CloudSaveRecord orphan = co_await upload;
                co_await Timed(_services.cloud->Delete(std::move(orphan)), "the cloud deletion");
            } catch (...) {
                engine::Log::Warning("the upload of a save whose write failed could not be taken back");
            }
            std::rethrow_exception(writeError);
        }
    }
    CloudSaveRecord stored = co_await upload;
    // Stored: from here on the push is committed, and errors are only logged.
    _checkBeforePush = false;
    _seen.insert(stored.id);
    try {
        profile.SetSavesUpDateTime(engine::DateOnly(stored.modifiedAt));
    } catch (...) {
        engine::Log::Exception("SetSavesUpDateTime", std::current_exception());
    }
    co_await CleanUpAfter(std::move(stored));
}

engine::Task<bool> GameSaves::CheckForUnseenRecords() {
    // The pull's listing may have missed the player's records (an empty answer): a profile made seconds ago
    // is never pushed over them.
    std::vector<CloudSaveRecord> records = co_await Timed(_services.cloud->List(), "the cloud listing");
    std::vector<CloudSaveRecord> unseen;
    for (auto& record : records)
        if (!_seen.contains(record.id))
            unseen.push_back(std::move(record));
    if (unseen.empty()) {
        _checkBeforePush = false;
        co_return false;
    }
    engine::Log::Warning("云存档: the new player's push found records the pull did not see; they are loaded");
    std::vector<std::string> ids;
    for (const auto& record : unseen)
        ids.push_back(record.id);
    // A failed download throws: the check runs again at the next push, and nothing is deleted meanwhile.
    const LoadOutcome outcome = co_await LoadNewestThatLoads(std::move(unseen));
    _seen.insert(ids.begin(), ids.end());
    _checkBeforePush = false;
    if (outcome != LoadOutcome::Loaded)
        co_return false;
    // Changes made on the replaced profile are not pushed: their transactions fail and restore this one.
    ++_generation;
    const std::string loaded = _services.profile->SerializePlayerData();
    for (auto& tx : _pending) {
        tx->backup = loaded;
        tx->backupDate = _services.profile->SavesUpDateTime();
    }
    co_return true;
}

engine::Task<void> GameSaves::CleanUpAfter(CloudSaveRecord stored) {
    try {
        std::vector<CloudSaveRecord> records = co_await Timed(_services.cloud->List(), "the cloud listing");
        std::vector<CloudSaveRecord> older;
        bool unseen = false;
        for (auto& record : records) {
            if (record.id == stored.id || _broken.contains(record.id))
                continue; // the new record, or one that did not load: kept
            if (!_seen.contains(record.id)) {
                // Never delete what this game has not seen before; the next push may.
                _seen.insert(record.id);
                unseen = true;
                continue;
            }
            older.push_back(std::move(record));
        }
        if (unseen)
            engine::Log::Warning("云存档: records this game had not seen are kept until the next push");
        co_await DeleteSaves(std::move(older));
    } catch (...) {
        engine::Log::Warning("云存档清理失败 (the next push cleans up): " +
                             engine::SanitizeForLog(DescribeError(std::current_exception()), kLogLineCap));
    }
}

engine::Task<void> GameSaves::DeleteSaves(std::vector<CloudSaveRecord> collection) {
    for (const auto& record : collection) {
        engine::Log::Info("云存档: " + engine::SanitizeForLog(record.text, kLogLineCap));
        co_await Timed(_services.cloud->Delete(record), "the cloud deletion");
    }
}

std::shared_ptr<GameSaves::PushSlot> GameSaves::TakePushSlot() {
    auto slot = std::make_shared<PushSlot>();
    slot->generation = _generation;
    _pushQueue.push_back(slot);
    return slot;
}

void GameSaves::MarkReady(const std::shared_ptr<PushSlot>& slot, bool go) {
    slot->go = go;
    if (_pumpRunning)
        return;
    _pumpRunning = true;
    engine::Spawn(Life(), "the save pushes", [this] { return PumpPushes(); });
}

engine::Task<void> GameSaves::PumpPushes() {
    // In call order: the pump stops at a slot whose change step has not ended; MarkReady starts it again.
    while (!_pushQueue.empty() && _pushQueue.front()->go) {
        std::shared_ptr<PushSlot> slot = std::move(_pushQueue.front());
        _pushQueue.pop_front();
        if (!*slot->go)
            continue;
        std::exception_ptr error;
        try {
            if (slot->generation != _generation)
                throw CloudSaveError(
                    "the profile was replaced by the cloud's save; the change is not pushed");
            co_await WriteAndCreateAndPushSave();
        } catch (...) {
            error = std::current_exception();
        }
        if (error)
            slot->done.SetError(error);
        else
            slot->done.SetValue();
    }
    _pumpRunning = false;
}
