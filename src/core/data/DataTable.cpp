/*
 * Parses the monster table from JSON text into records keyed by MonsterId. Init checks the shape
 * of each row, hands its cells to a RowReader, and ParseRow converts them column by column. Errors
 * leave as DesignDataError, and those about a cell give its row and column, both counted from 0.
 * Results gather in a local map that replaces MonsterDatas only after the last row has passed, so
 * Init must succeed before GetMonsterData can find anything.
 */
#include "core/data/DataTable.h"

#include "core/data/DesignDataError.h"
#include "engine/util/NumberText.h"

#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The position of a name is the column number that ParseRow passes, so both must change together.
// The names serve only the error messages; the header names inside the data are not consulted.
constexpr std::array<std::string_view, DataTable::kMonsterColumnCount> ColumnNames{
    "MonsterId",     "IsChief",      "IsBoss",        "IsYinShen",       "IsFeiXing",
    "Name",          "Info",         "Words",         "ImageId",         "CombatMonsterClass",
    "DamageType",    "Damage",       "HealthMax",     "PhysicalDefense", "MagicDefense",
    "AttackSpeed",   "RadarRadius",  "MoveSpeed",     "DropExp",         "DropCoinPro",
    "DropWalletPro", "DropChestPro", "DropTombPro",   "DropMonsterPro",  "DropMonsterId",
    "DropEqPro",     "DropEqId",     "DropFoodValue", "DropBulletId"};

// Reads the cells of one row, naming the row and column in every error.
class RowReader {
public:
    RowReader(std::size_t row, std::vector<std::string> cells) : _row(row), _cells(std::move(cells)) {}

    // The index is not checked here. Init guarantees kMonsterColumnCount cells before it builds a
    // reader, which covers columns 0 to 28.
    const std::string& Text(int column) const { return _cells[static_cast<std::size_t>(column)]; }

    // Fail does not return, so the dereference below is reached only with a parsed value. Decimal
    // and Ids rely on the same thing.
    int Int(int column) const {
        auto value = engine::TryParseInt(Text(column));
        if (!value)
            Fail(column, "not an integer: \"" + Text(column) + "\"");
        return *value;
    }
    bool Flag(int column) const { return Int(column) != 0; }
    float Decimal(int column) const {
        auto value = engine::TryParseFloat(Text(column));
        if (!value)
            Fail(column, "not a decimal number: \"" + Text(column) + "\"");
        return *value;
    }
    // Both bounds are inclusive. ParseRow casts the result to an enum, and the cast itself checks
    // nothing, so an out-of-range number has to be stopped here.
    int Ranged(int column, int max) const {
        const int value = Int(column);
        if (value < 0 || value > max)
            Fail(column, "must be 0 to " + engine::FormatInt(max) + ", found " + engine::FormatInt(value));
        return value;
    }
    // Split at every ";", empty pieces kept: an empty cell gives one empty line.
    std::vector<std::string> Lines(int column) const {
        std::vector<std::string> pieces;
        const std::string& text = Text(column);
        std::size_t start = 0;
        while (true) {
            const std::size_t at = text.find(';', start);
            // For "3;7" the first pass pushes "3" and moves start to 2, and the second finds no
            // separator and pushes "7". For "3;" start equals the length, where substr still gives
            // an empty piece instead of throwing.
            pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos)
                return pieces;
            start = at + 1;
        }
    }
    // Integers separated by ";"; an empty cell is an empty list.
    std::vector<int> Ids(int column) const {
        std::vector<int> ids;
        // Needed because Lines would return one empty piece for an empty cell, and that piece
        // would then go to the integer parser.
        if (Text(column).empty())
            return ids;
        for (const auto& piece : Lines(column)) {
            auto value = engine::TryParseInt(piece);
            if (!value)
                Fail(column, "not a list of integers separated by \";\": \"" + Text(column) + "\"");
            ids.push_back(*value);
        }
        return ids;
    }

    // Called once column 0 has parsed, so that later errors can name the monster as well as the
    // row.
    void SetMonsterId(int id) { _monsterId = id; }

    [[noreturn]] void Fail(int column, const std::string& message) const {
        // Builds text such as "row 3 (MonsterId 12), column 9 CombatMonsterClass: must be 0 to 7,
        // found 9". If column 0 itself fails to parse, the id is still unset and the bracketed
        // part is left out.
        std::string where = "row " + engine::FormatInt(static_cast<std::int64_t>(_row));
        if (_monsterId)
            where += " (MonsterId " + engine::FormatInt(*_monsterId) + ")";
        throw DesignDataError(where + ", column " + engine::FormatInt(column) + " " +
                              std::string(ColumnNames[static_cast<std::size_t>(column)]) + ": " + message);
    }

private:
    std::size_t _row;
    std::vector<std::string> _cells;
    std::optional<int> _monsterId;
};

// Takes the reader by non-const reference because it stores the id in it. Columns are read in
// ascending order, so the first bad cell of a row is the one reported.
MonsterData ParseRow(RowReader& r) {
    MonsterData m;
    m.MonsterId = r.Int(0);
    r.SetMonsterId(m.MonsterId);
    m.IsChief = r.Flag(1);
    m.IsBoss = r.Flag(2);
    m.IsYinShen = r.Flag(3);
    m.IsFeiXing = r.Flag(4);
    m.Name = r.Text(5);
    m.Info = r.Text(6);
    // An empty cell gives one empty line here, whereas the two id lists below come out with no
    // entries.
    m.Words = r.Lines(7);
    m.ImageId = r.Int(8);
    m.CombatMonsterClass = static_cast<CombatMonsterClass>(r.Ranged(9, CombatMonsterClassMax));
    m.DamageType = static_cast<DamageType>(r.Ranged(10, DamageTypeMax));
    m.Damage = r.Int(11);
    m.HealthMax = r.Int(12);
    m.PhysicalDefense = r.Int(13);
    m.MagicDefense = r.Int(14);
    m.AttackSpeed = r.Decimal(15);
    m.RadarRadius = r.Decimal(16);
    m.MoveSpeed = r.Decimal(17);
    m.DropExp = r.Int(18);
    m.DropCoinPro = r.Int(19);
    m.DropWalletPro = r.Int(20);
    m.DropChestPro = r.Int(21);
    m.DropTombPro = r.Int(22);
    m.DropMonsterPro = r.Int(23);
    m.DropMonsterId = r.Ids(24);
    m.DropEqPro = r.Int(25);
    m.DropEqId = r.Ids(26);
    m.DropFoodValue = r.Int(27);
    m.DropBulletId = r.Int(28);
    return m;
}

} // namespace

void DataTable::Init() {
    engine::json::Value table;
    engine::json::ParseError error;
    if (!engine::json::Parse(Monster, table, error))
        throw DesignDataError("the monster table is not valid JSON: " + error.ToString());
    if (!table.is_array())
        throw DesignDataError("the monster table must be an array of rows");

    std::map<int, MonsterData> monsters;
    // Remembers which row introduced each id, which the monster records do not hold, so that a
    // repeat can name the earlier row.
    std::map<int, std::size_t> rowOfId;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const auto& cells = table[row];
        const std::string where = "row " + engine::FormatInt(static_cast<std::int64_t>(row));
        if (!cells.is_array())
            throw DesignDataError(where + ": must be an array of strings");
        // Must come before ParseRow, whose cell access has no bounds check. Longer rows are
        // accepted.
        if (cells.size() < kMonsterColumnCount)
            throw DesignDataError(where + ": has " +
                                  engine::FormatInt(static_cast<std::int64_t>(cells.size())) + " columns, " +
                                  engine::FormatInt(kMonsterColumnCount) + " needed");
        std::vector<std::string> texts;
        texts.reserve(kMonsterColumnCount);
        // Runs over the surplus cells too, so a number in column 29 is still rejected although its
        // text would not be kept.
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (!cells[column].is_string())
                throw DesignDataError(where + ", column " +
                                      engine::FormatInt(static_cast<std::int64_t>(column)) +
                                      ": must be a string");
            if (column < kMonsterColumnCount) // further strings are ignored
                texts.push_back(cells[column].get<std::string>());
        }
        RowReader reader(row, std::move(texts));
        MonsterData monster = ParseRow(reader);
        // emplace leaves an existing entry alone, so on a repeat the iterator points at the first
        // row with this id, and that row goes into the message.
        auto [it, added] = rowOfId.emplace(monster.MonsterId, row);
        if (!added)
            reader.Fail(0, "MonsterId " + engine::FormatInt(monster.MonsterId) + " repeats row " +
                               engine::FormatInt(static_cast<std::int64_t>(it->second)));
        monsters.emplace(monster.MonsterId, std::move(monster));
    }
    // Every throw for bad data lies above this line, which is what keeps the old table intact on
    // failure. On success the old records are destroyed, so pointers obtained earlier from
    // GetMonsterData must not be used again.
    MonsterDatas = std::move(monsters);
}

// The pointer refers to the record inside the map and stays valid until that entry is removed or
// the map is replaced.
const MonsterData* DataTable::GetMonsterData(int monsterId) const {
    auto found = MonsterDatas.find(monsterId);
    return found == MonsterDatas.end() ? nullptr : &found->second;
}
