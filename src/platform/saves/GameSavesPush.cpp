// The push of GameSaves: the local file, a new cloud record, the save date and the clean-up, one at a time.
#include "platform/saves/GameSaves.h"

#include "engine/files/FileStore.h"
#include "engine/log/Log.h"
#include "engine/util/Text.h"
#include "platform/saves/ISaveCloud.h"
#include "platform/saves/ISaveProfile.h"

#include <stdexcept>

namespace {
constexpr std::size_t kLogLineCap = 512;
}

engine::Task<void> GameSaves::WriteAndCreateAndPushSave() {
    if (_pull != PullState::Loaded)
        throw std::logic_error("the profile was neither pulled from the cloud nor made for a new player");
    ISaveProfile& profile = *_services.profile;
    profile.DailyCheck();
    profile.WeeklyReset();
    WriteAppSave(profile.SerializePlayerData());
    auto [objectId, nickname] = _services.getUser();
    if (objectId.empty())
        throw std::runtime_error("no backend user is signed in: the save is not pushed");
    CloudSaveFields fields{std::move(objectId), std::move(nickname), _services.clock.LocalNow(),
                           kPlayedTime,         kProgress,           _services.saveFile};
    CloudSaveRecord stored = co_await _services.cloud->Save(std::move(fields));
    // Stored: from here on the push is committed, and errors are only logged.
    try {
        profile.SetSavesUpDateTime(engine::DateOnly(stored.modifiedAt));
    } catch (...) {
        engine::Log::Exception("SetSavesUpDateTime", std::current_exception());
    }
    co_await CleanUpAfter(std::move(stored));
}

engine::Task<void> GameSaves::CleanUpAfter(CloudSaveRecord stored) {
    try {
        std::vector<CloudSaveRecord> records = co_await _services.cloud->List();
        std::vector<CloudSaveRecord> older;
        for (auto& record : records)
            if (record.id != stored.id)
                older.push_back(std::move(record));
        co_await DeleteSaves(std::move(older));
    } catch (...) {
        engine::Log::Exception("云存档清理失败 (the next push cleans up)", std::current_exception());
    }
}

engine::Task<void> GameSaves::DeleteSaves(std::vector<CloudSaveRecord> collection) {
    for (const auto& record : collection) {
        engine::Log::Info("云存档: " + engine::SanitizeForLog(record.text, kLogLineCap));
        co_await _services.cloud->Delete(record);
    }
}

engine::Task<void> GameSaves::QueuePush() {
    auto slot = std::make_shared<PushSlot>();
    engine::Task<void> done = slot->done.GetTask();
    _pushQueue.push_back(std::move(slot));
    if (!_pumpRunning)
        engine::Detach(PumpPushes(), Life(), "the save pushes");
    co_await done;
}

engine::Task<void> GameSaves::PumpPushes() {
    _pumpRunning = true;
    while (!_pushQueue.empty()) {
        std::shared_ptr<PushSlot> slot = std::move(_pushQueue.front());
        _pushQueue.pop_front();
        std::exception_ptr error;
        try {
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
