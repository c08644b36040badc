#pragma once

#include "engine/util/Clock.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace sdk {

// What the game fills in when it makes a record.
struct RecordFields {
    std::string name;
    std::string summary;
    engine::LocalDateTime modifiedAt; // local time of this device
    double playedTime = 0;
    int progress = 0;
    std::filesystem::path gameFilePath; // empty: the record has no game file
};

// One cloud-save record: made by MakeRecord (not stored yet), returned by Save (stored) or by List.
class CloudRecord {
public:
    struct Data {
        std::string owner;         // object id of the user it is stored for; "" until stored
        std::int64_t sequence = 0; // its identity among the stored records; 0 until stored
        std::string name;
        std::string summary;
        engine::LocalDateTime modifiedAt; // local time, as this device shows the stored instant
        std::int64_t modifiedAtUtc = 0;   // UTC epoch milliseconds
        double playedTime = 0;
        int progress = 0;
        std::filesystem::path gameFilePath; // a made record's game file
        bool hasGameFile = false;
        std::string downloadUrl; // a stored record's game file; "" without one
    };

    CloudRecord() = default;
    explicit CloudRecord(Data data) : _data(std::move(data)) {}

    const std::string& Name() const { return _data.name; }
    const std::string& Summary() const { return _data.summary; }
    const engine::LocalDateTime& ModifiedAt() const { return _data.modifiedAt; }
    std::int64_t ModifiedAtUtc() const { return _data.modifiedAtUtc; } // for a sound ordering
    double PlayedTime() const { return _data.playedTime; }
    int Progress() const { return _data.progress; }
    const std::filesystem::path& GameFilePath() const { return _data.gameFilePath; }
    bool HasGameFile() const { return _data.hasGameFile; }
    // "standin://cloud/<objectId>/<seq>": a plain GET returns the game file as text. "" without one.
    const std::string& DownloadUrl() const { return _data.downloadUrl; }

    bool IsStored() const { return _data.sequence > 0; }
    std::int64_t Sequence() const { return _data.sequence; }
    const std::string& Owner() const { return _data.owner; }
    // The same stored record (owner and sequence); false for records not stored.
    bool SameRecord(const CloudRecord& other) const {
        return IsStored() && _data.sequence == other._data.sequence && _data.owner == other._data.owner;
    }

private:
    Data _data;
};

} // namespace sdk
