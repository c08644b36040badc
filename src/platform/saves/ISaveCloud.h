#pragma once

#include "engine/util/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T> class Task;
}

// An expected failure of a cloud call (an unreachable or refusing platform), logged as a warning.
class CloudSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SaveKitLogLevel { Debug, Warning, Error, Other };

// What the game fills in for each new cloud record.
struct CloudSaveFields {
    std::string name;    // the backend user's object id
    std::string summary; // the backend user's nickname
    engine::LocalDateTime modifiedAt;
    double playedTime = 0;
    int progress = 0;
    std::filesystem::path gameFilePath;
};

// A stored cloud record as the game reads it.
struct CloudSaveRecord {
    std::string id;                   // the kit's identity of the record
    engine::LocalDateTime modifiedAt; // local time, as the game reads it
    std::int64_t modifiedAtUtcMs = 0; // the same instant, for ordering
    // Where the kit stored it among the user's records (a later record, a larger number), for records of
    // equal times; 0 when the kit gives none.
    std::int64_t storedOrder = 0;
    bool hasGameFile = false;
    std::string downloadUrl; // where a plain GET returns the game file; never logged
    std::string text;        // the kit's text form for log lines (holds no address)
};

// The platform's cloud-save records of the signed-in backend user. Every task completes on a later frame.
class ISaveCloud {
public:
    virtual ~ISaveCloud() = default;
    // Makes a record from the fields and uploads it with a copy of its game file; gives the stored record.
    virtual engine::Task<CloudSaveRecord> Save(CloudSaveFields fields) = 0;
    // The user's records, in no particular order.
    virtual engine::Task<std::vector<CloudSaveRecord>> List() = 0;
    virtual engine::Task<void> Delete(CloudSaveRecord record) = 0;
    // The backend kit's log lines, (level, text), go to this one callback.
    virtual void SetLogHook(std::function<void(SaveKitLogLevel, std::string_view)> hook) = 0;
};
