#include "sdk/giftcode/GiftCodeStore.h"

#include "sdk/standin/KitError.h"

#include <sqlite3.h>

#include <string>

namespace sdk {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw KitError(std::string("gift-code store: ") + what +
                       " failed: " + (db ? sqlite3_errmsg(db) : "no database"),
                   KitLogLevel::Error);
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, "statement");
}

} // namespace

void GiftCodeStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

GiftCodeStore::GiftCodeStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(db);
    if (rc != SQLITE_OK)
        Fail(db, "open");
    sqlite3_busy_timeout(db, 2000);
    Exec(db, "PRAGMA synchronous = FULL");
    Exec(db, "CREATE TABLE IF NOT EXISTS spent_gift_codes ("
             " code TEXT NOT NULL,"
             " character_id TEXT NOT NULL,"
             " PRIMARY KEY (code, character_id))");
}

GiftCodeStore::~GiftCodeStore() = default;

bool GiftCodeStore::Spend(std::string_view code, std::string_view characterId) {
    sqlite3* db = _db.get();
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* stmt = nullptr;
    struct Finish {
        sqlite3* db;
        sqlite3_stmt*& stmt;
        bool committed = false;
        ~Finish() {
            sqlite3_finalize(stmt);
            if (!committed)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } finish{db, stmt};
    if (sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO spent_gift_codes (code, character_id) VALUES (?1, ?2)",
                           -1, &stmt, nullptr) != SQLITE_OK)
        Fail(db, "prepare");
    if (sqlite3_bind_text(stmt, 1, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK ||
        sqlite3_bind_text(stmt, 2, characterId.data(), static_cast<int>(characterId.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db, "bind");
    if (sqlite3_step(stmt) != SQLITE_DONE)
        Fail(db, "step");
    const bool inserted = sqlite3_changes(db) == 1;
    Exec(db, "COMMIT");
    finish.committed = true;
    return inserted;
}

} // namespace sdk
