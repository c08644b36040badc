/*
 * Stores cloud records, with their optional game files, in one SQLite table. The constructor opens
 * the file and creates or checks its layout; after that each operation locks the mutex, prepares a
 * statement, binds its values and steps it. Inserts and deletes also run in a transaction that
 * rolls back if an exception leaves the method. SQLite errors and malformed rows surface as
 * KitError. The mutex covers the whole connection, because the last row id and the change count
 * belong to the connection and not to a statement.
 */
#include "sdk/cloudsave/CloudRecordStore.h"

#include "engine/util/NumberText.h"
#include "sdk/standin/KitError.h"

#include <sqlite3.h>

#include <limits>

namespace sdk {
namespace {

constexpr int kSchemaVersion = 1;

// A prepared statement, finalised when it goes.
class Statement {
public:
    // When preparing fails SQLite leaves the statement null, so nothing leaks although the
    // destructor doesn't run after a throwing constructor.
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the columns read below start at 0. SQLITE_TRANSIENT
    // makes SQLite copy the bytes, so the caller's text may go before Step.
    void Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(_stmt, index, value)); }
    void Bind(int index, double value) { Check(sqlite3_bind_double(_stmt, index, value)); }
    // No value becomes NULL and an empty string becomes a blob of length zero, which keeps "no
    // game file" apart from "an empty game file".
    void BindBlob(int index, const std::optional<std::string>& bytes) {
        if (!bytes)
            Check(sqlite3_bind_null(_stmt, index));
        else
            Check(sqlite3_bind_blob64(_stmt, index, bytes->data(), bytes->size(), SQLITE_TRANSIENT));
    }
    // True while a row is there.
    bool Step() {
        // An INSERT or DELETE does its work in the first step and returns false; a failure throws,
        // so false never hides an error.
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            Fail("step");
        return false;
    }

    // The type is checked first because SQLite would otherwise convert: a text that is no number
    // would quietly read as 0.
    std::int64_t Int(int column) const {
        ExpectType(column, SQLITE_INTEGER);
        return sqlite3_column_int64(_stmt, column);
    }
    double Real(int column) const {
        // Whole numbers are accepted as well, since they convert to double without a change of
        // meaning.
        const int type = sqlite3_column_type(_stmt, column);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            BrokenRow(column);
        return sqlite3_column_double(_stmt, column);
    }
    std::string Text(int column) const {
        ExpectType(column, SQLITE_TEXT);
        // The text is fetched before its length, so the byte count belongs to the UTF-8 form;
        // using that count also keeps embedded zero bytes.
        const auto* bytes = sqlite3_column_text(_stmt, column);
        if (bytes == nullptr)
            return {};
        return std::string(reinterpret_cast<const char*>(bytes),
                           static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)));
    }
    bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    std::string Blob(int column) const {
        const void* bytes = sqlite3_column_blob(_stmt, column);
        const int size = sqlite3_column_bytes(_stmt, column);
        // SQLite returns a null pointer for a blob of length zero, so null gives an empty string
        // here. Callers that must recognise NULL ask IsNull first.
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                     : std::string();
    }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK)
            Fail("bind");
    }
    void ExpectType(int column, int type) const {
        if (sqlite3_column_type(_stmt, column) != type)
            BrokenRow(column);
    }
    [[noreturn]] void BrokenRow(int column) const {
        throw KitError("cloud store: a stored record has a broken column " + engine::FormatInt(column),
                       KitLogLevel::Error);
    }
    [[noreturn]] void Fail(const char* what) const {
        throw KitError(std::string("cloud store: ") + what + " failed: " + sqlite3_errmsg(_db),
                       KitLogLevel::Error);
    }

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

// BEGIN IMMEDIATE now, ROLLBACK unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the work.
    explicit Transaction(sqlite3* db) : _db(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // The result is ignored because a destructor must not throw while another error is on its
        // way.
        if (!_done)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run("COMMIT");
        // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
        _done = true;
    }

private:
    void Run(const char* sql) {
        Statement statement(_db, sql);
        statement.Step();
    }
    sqlite3* _db;
    bool _done = false;
};

// The column numbers follow the SELECT in ListByUser, so both must change together. Column 8 is
// the outcome of IS NOT NULL, not the file itself, which keeps game files out of a listing.
StoredRecord ReadRow(const Statement& row) {
    StoredRecord record;
    record.sequence = row.Int(0);
    record.user = row.Text(1);
    record.name = row.Text(2);
    record.summary = row.Text(3);
    record.modifiedUtcMs = row.Int(4);
    record.modifiedLocal = row.Text(5);
    record.playedTime = row.Real(6);
    const std::int64_t progress = row.Int(7);
    // SQLite integers have 64 bits. A stored 3000000000 doesn't fit a 32-bit int and is reported
    // rather than wrapped to a wrong value.
    if (progress < std::numeric_limits<int>::min() || progress > std::numeric_limits<int>::max())
        throw KitError("cloud store: a stored record's progress is out of range", KitLogLevel::Error);
    record.progress = static_cast<int>(progress);
    record.hasGameFile = row.Int(8) != 0;
    return record;
}

} // namespace

void CloudRecordStore::Closer::operator()(sqlite3* db) const {
    // Accepts null, and puts off the real close while a statement is still unfinalised.
    sqlite3_close_v2(db);
}

CloudRecordStore::CloudRecordStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(db); // closed on every path, also when opening failed
    if (rc != SQLITE_OK)
        throw KitError("cloud store: cannot open " + file.string() + ": " +
                           (db ? sqlite3_errmsg(db) : "out of memory"),
                       KitLogLevel::Error);
    // A locked database is retried for up to 2000 milliseconds before the call fails.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // Makes SQLite flush to disk at commit, so a save that was reported as done should outlast a
    // power cut.
    Exec("PRAGMA synchronous = FULL");

    Statement version(db, "PRAGMA user_version");
    // A new database file reports version 0, which leads to the creation branch.
    const std::int64_t stored = version.Step() ? version.Int(0) : 0;
    if (stored == 0) {
        Transaction create(db);
        // AUTOINCREMENT never hands out a number again, even after its record was deleted, so an
        // old sequence can't come to mean a newer record.
        Exec("CREATE TABLE IF NOT EXISTS records ("
             " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
             " user TEXT NOT NULL,"
             " name TEXT NOT NULL,"
             " summary TEXT NOT NULL,"
             " modified_utc_ms INTEGER NOT NULL,"
             " modified_local TEXT NOT NULL,"
             " played_time REAL NOT NULL,"
             " progress INTEGER NOT NULL,"
             " game_file BLOB)");
        // Serves the lookup by user and the order by seq together, so a listing needs no separate
        // sort.
        Exec("CREATE INDEX IF NOT EXISTS records_by_user ON records (user, seq)");
        // Inside the transaction, so tables and version appear together or not at all. The literal
        // has to equal kSchemaVersion, or the next open would reject the file.
        Exec("PRAGMA user_version = 1");
        create.Commit();
    } else if (stored != kSchemaVersion) {
        throw KitError("cloud store: " + file.string() + " has an unknown layout (version " +
                           engine::FormatInt(stored) + ")",
                       KitLogLevel::Error);
    }
}

CloudRecordStore::~CloudRecordStore() = default;

void CloudRecordStore::Exec(const char* sql) {
    // Only fixed statements of this file come here; values always go through Statement's binds.
    char* message = nullptr;
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(_db.get());
        sqlite3_free(message);
        throw KitError("cloud store: " + text, KitLogLevel::Error);
    }
}

// Ignores the sequence and hasGameFile of the record passed in: the database assigns the one, and
// the other is worked out from the blob when reading.
std::int64_t CloudRecordStore::Insert(const StoredRecord& record,
                                      const std::optional<std::string>& gameFile) {
    // Declared before the transaction, so a commit or rollback is finished before the mutex is
    // released.
    std::lock_guard lock(_mutex);
    Transaction transaction(_db.get());
    std::int64_t sequence = 0;
    {
        // The inner block finalises the statement before COMMIT runs.
        Statement insert(
            _db.get(),
            "INSERT INTO records (user, name, summary, modified_utc_ms, modified_local, played_time,"
            " progress, game_file) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        insert.Bind(1, record.user);
        insert.Bind(2, record.name);
        insert.Bind(3, record.summary);
        insert.Bind(4, record.modifiedUtcMs);
        insert.Bind(5, record.modifiedLocal);
        insert.Bind(6, record.playedTime);
        insert.Bind(7, static_cast<std::int64_t>(record.progress));
        insert.BindBlob(8, gameFile);
        insert.Step();
        sequence = sqlite3_last_insert_rowid(_db.get());
    }
    transaction.Commit();
    return sequence;
}

std::vector<StoredRecord> CloudRecordStore::ListByUser(std::string_view user) {
    std::lock_guard lock(_mutex);
    Statement select(
        _db.get(), "SELECT seq, user, name, summary, modified_utc_ms, modified_local, played_time, progress,"
                   " game_file IS NOT NULL FROM records WHERE user = ?1 ORDER BY seq");
    select.Bind(1, user);
    std::vector<StoredRecord> records;
    while (select.Step())
        records.push_back(ReadRow(select));
    return records;
}

std::optional<std::string> CloudRecordStore::ReadGameFile(std::string_view user, std::int64_t sequence) {
    std::lock_guard lock(_mutex);
    Statement select(_db.get(), "SELECT game_file FROM records WHERE user = ?1 AND seq = ?2");
    select.Bind(1, user);
    select.Bind(2, sequence);
    // An unknown record, another user's record and a record without a game file all give nullopt;
    // an empty file gives an empty string.
    if (!select.Step() || select.IsNull(0))
        return std::nullopt;
    return select.Blob(0);
}

bool CloudRecordStore::Delete(std::string_view user, std::int64_t sequence) {
    std::lock_guard lock(_mutex);
    Transaction transaction(_db.get());
    {
        Statement remove(_db.get(), "DELETE FROM records WHERE user = ?1 AND seq = ?2");
        remove.Bind(1, user);
        remove.Bind(2, sequence);
        remove.Step();
    }
    // Counts the rows of the DELETE just run: 1 for a match, and 0 when the sequence is unknown or
    // belongs to another user. The latter is no error and still commits.
    const bool removed = sqlite3_changes(_db.get()) > 0;
    transaction.Commit();
    return removed;
}

} // namespace sdk
