#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;

namespace sdk {

// The spent gift codes, per character, in a table of the stand-in's SQLite database. Prepared statements
// only; each change in one transaction. Throws KitError on a database failure.
class GiftCodeStore {
public:
    explicit GiftCodeStore(const std::filesystem::path& file); // opens or creates the table
    ~GiftCodeStore();
    GiftCodeStore(const GiftCodeStore&) = delete;
    GiftCodeStore& operator=(const GiftCodeStore&) = delete;

    // Marks the code spent by the character; false when it already was.
    bool Spend(std::string_view code, std::string_view characterId);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> _db;
};

} // namespace sdk
