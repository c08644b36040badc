#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace sdk {

// One stored record as the database holds it.
struct StoredRecord {
    std::int64_t sequence = 0;
    std::string user;
    std::string name;
    std::string summary;
    std::int64_t modifiedUtcMs = 0;
    std::string modifiedLocal; // the local time as the game gave it, "yyyy-MM-dd HH:mm:ss"
    double playedTime = 0;
    int progress = 0;
    bool hasGameFile = false;
};

// The cloud records in one SQLite database: one row per record, the game file's bytes in the row. Every
// statement is prepared with bound values; every change runs in one transaction. Safe from two threads.
// Throws KitError on a database failure or a row that does not read back as written.
class CloudRecordStore {
public:
    explicit CloudRecordStore(const std::filesystem::path& file); // opens or creates it
    ~CloudRecordStore();
    CloudRecordStore(const CloudRecordStore&) = delete;
    CloudRecordStore& operator=(const CloudRecordStore&) = delete;

    // Stores a record (its sequence is ignored); returns the new sequence number, never reused.
    std::int64_t Insert(const StoredRecord& record, const std::optional<std::string>& gameFile);
    // The user's records in insertion order, without their game files.
    std::vector<StoredRecord> ListByUser(std::string_view user);
    // The record's game file; none when the user has no such record or it has no game file.
    std::optional<std::string> ReadGameFile(std::string_view user, std::int64_t sequence);
    // False when the user has no such record.
    bool Delete(std::string_view user, std::int64_t sequence);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    void Exec(const char* sql);
    std::unique_ptr<sqlite3, Closer> _db;
    std::mutex _mutex; // the frame thread reads, the disk worker writes
};

} // namespace sdk
