/*
 * Checks how the monster table's JSON text, an array of rows of string cells, becomes monster data
 * that can be looked up by id. MonsterRow supplies a valid row with chosen cells replaced,
 * TableText turns rows into JSON, and Parsed loads them into a table through Init. The failing
 * cases set the text themselves so they can catch the error and compare its wording. The remaining
 * tests cover repeated loading and number parsing under another locale.
 */
#include "core/data/DataTable.h"

#include "core/CommaLocale.h"
#include "core/data/DesignDataError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of 29 cells for monster `id`; `changes` replaces cells by column.
std::vector<std::string> MonsterRow(int id, std::vector<std::pair<int, std::string>> changes = {}) {
    // Columns count from 0, so a change of {11, "eight"} replaces Damage and {24, ""} empties
    // DropMonsterId.
    std::vector<std::string> cells = {std::to_string(id),
                                      "1",
                                      "0",
                                      "0",
                                      "1",
                                      "黄巾力士",
                                      "头裹黄巾。",
                                      "杀;;冲",
                                      "1102",
                                      "3",
                                      "1",
                                      "8",
                                      "60",
                                      "5",
                                      "0",
                                      "12",
                                      "1.5",
                                      "0.25",
                                      "2",
                                      "1",
                                      "5",
                                      "2",
                                      "3",
                                      "10",
                                      "1;2",
                                      "4",
                                      "101",
                                      "7",
                                      "2"};
    // Changes are applied in order, so the last one for a column wins. The column is not checked
    // here and must be 0 to 28.
    for (auto& [column, text] : changes)
        cells[static_cast<std::size_t>(column)] = text;
    return cells;
}

// Nothing is escaped, so a cell must not contain a quotation mark or a backslash, or the table
// would no longer be the intended JSON.
std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Puts a comma before every row and cell except the first, so the rows {"1", "2"} and {"3"} become
// [["1","2"],["3"]], and no rows give [].
std::string TableText(const std::vector<std::vector<std::string>>& rows) {
    std::string text = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += r ? ",[" : "[";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            text += (c ? "," : "") + Quote(rows[r][c]);
        text += "]";
    }
    return text + "]";
}

// Suits valid rows only: Init throws on a bad one and the exception leaves this helper.
DataTable Parsed(const std::vector<std::vector<std::string>>& rows) {
    DataTable table;
    table.Monster = TableText(rows);
    table.Init();
    return table;
}

TEST(DataTable, RowBecomesAMonsterColumnByColumn) {
    const DataTable table = Parsed({MonsterRow(7)});
    const MonsterData* m = table.GetMonsterData(7);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsChief);
    EXPECT_FALSE(m->IsBoss);
    EXPECT_FALSE(m->IsYinShen);
    EXPECT_TRUE(m->IsFeiXing);
    EXPECT_EQ(m->Name, "黄巾力士");
    EXPECT_EQ(m->Info, "头裹黄巾。");
    // The text "杀;;冲" is split at each semicolon and the empty part in the middle is kept.
    EXPECT_EQ(m->Words, (std::vector<std::string>{"杀", "", "冲"}));
    EXPECT_EQ(m->ImageId, 1102);
    EXPECT_EQ(m->CombatMonsterClass, CombatMonsterClass::HanDi);
    EXPECT_EQ(m->DamageType, DamageType::Magic);
    EXPECT_EQ(m->Damage, 8);
    EXPECT_EQ(m->HealthMax, 60);
    EXPECT_EQ(m->PhysicalDefense, 5);
    EXPECT_EQ(m->MagicDefense, 0);
    // The decimals 12, 1.5 and 0.25 have exact binary forms, so comparing them for equality is
    // reliable.
    EXPECT_EQ(m->AttackSpeed, 12.0f);
    EXPECT_EQ(m->RadarRadius, 1.5f);
    EXPECT_EQ(m->MoveSpeed, 0.25f);
    EXPECT_EQ(m->DropExp, 2);
    EXPECT_EQ(m->DropCoinPro, 1);
    EXPECT_EQ(m->DropWalletPro, 5);
    EXPECT_EQ(m->DropChestPro, 2);
    EXPECT_EQ(m->DropTombPro, 3);
    EXPECT_EQ(m->DropMonsterPro, 10);
    EXPECT_EQ(m->DropMonsterId, (std::vector<int>{1, 2}));
    EXPECT_EQ(m->DropEqPro, 4);
    EXPECT_EQ(m->DropEqId, (std::vector<int>{101}));
    EXPECT_EQ(m->DropFoodValue, 7);
    EXPECT_EQ(m->DropBulletId, 2);
    // An id that is not in the table gives null, not an error.
    EXPECT_EQ(table.GetMonsterData(8), nullptr);
}

TEST(DataTable, CellEdgeCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> changes;
        std::vector<std::string> words;
        std::vector<int> dropMonsters;
        std::vector<int> dropEquipment;
    };
    // Empty cells differ by kind of list: an empty text list holds one empty string, while an
    // empty id list holds nothing. A drop id of "0" is kept as an element, so code that reads the
    // list has to treat it as no drop.
    const Case cases[] = {
        {"empty Words gives one empty line", {{7, ""}}, {""}, {1, 2}, {101}},
        {"empty drop lists give nothing", {{24, ""}, {26, ""}}, {"杀", "", "冲"}, {}, {}},
        {"zero stands for no drop", {{24, "0"}}, {"杀", "", "冲"}, {0}, {101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataTable table = Parsed({MonsterRow(1, c.changes)});
        const MonsterData* m = table.GetMonsterData(1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Words, c.words);
        EXPECT_EQ(m->DropMonsterId, c.dropMonsters);
        EXPECT_EQ(m->DropEqId, c.dropEquipment);
    }
    // Strings past the 29th are ignored.
    auto longRow = MonsterRow(3);
    longRow.push_back("extra");
    EXPECT_NE(Parsed({longRow}).GetMonsterData(3), nullptr);
}

TEST(DataTable, BadRowsFailNamingTheRowAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // One cell fewer than needed, leaving 28.
    auto shortRow = MonsterRow(2);
    shortRow.pop_back();
    // Messages count rows and columns from 0. The number of columns is checked before the cell
    // types, so [[1]] is reported as too short, and it takes 29 numbers to reach the string check.
    // "1;;2" is refused in an id list although Words accepts an empty part. In the broken JSON the
    // second line has six characters, so the error at 2:7 lies just past the end of the text.
    const Case cases[] = {
        {"not a number", TableText({MonsterRow(1), MonsterRow(2, {{11, "eight"}})}),
         "row 1 (MonsterId 2), column 11 Damage: not an integer: \"eight\""},
        {"comma decimal", TableText({MonsterRow(1, {{15, "1,5"}})}),
         "row 0 (MonsterId 1), column 15 AttackSpeed: not a decimal number: \"1,5\""},
        {"28 columns", TableText({MonsterRow(1), shortRow}), "row 1: has 28 columns, 29 needed"},
        {"repeated id", TableText({MonsterRow(4), MonsterRow(5), MonsterRow(4)}),
         "row 2 (MonsterId 4), column 0 MonsterId: MonsterId 4 repeats row 0"},
        {"bad id list", TableText({MonsterRow(1, {{24, "1;;2"}})}),
         "row 0 (MonsterId 1), column 24 DropMonsterId: not a list of integers separated by \";\": \"1;;2\""},
        {"class out of range", TableText({MonsterRow(1, {{9, "8"}})}),
         "row 0 (MonsterId 1), column 9 CombatMonsterClass: must be 0 to 7, found 8"},
        {"number cell", "[[1]]", "row 0: has 1 columns, 29 needed"},
        {"not strings", "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29]]",
         "row 0, column 0: must be a string"},
        {"not rows", "{\"a\": 1}", "the monster table must be an array of rows"},
        {"broken JSON", "[\n [\"1\",", "the monster table is not valid JSON: 2:7: syntax error"},
        {"empty text", "", "the monster table is not valid JSON: 1:1: syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataTable table;
        table.Monster = c.text;
        try {
            table.Init();
            ADD_FAILURE() << "expected DesignDataError";
        } catch (const DesignDataError& error) {
            // Only part of the message is compared, so text around the expected words does not
            // matter.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(DataTable, SecondInitRebuildsAndAFailedInitKeepsTheTable) {
    DataTable table;
    table.Monster = TableText({MonsterRow(1), MonsterRow(2)});
    table.Init();
    table.Init(); // the game scene starting again must not meet its own ids as repeats
    EXPECT_EQ(table.MonsterDatas.size(), 2u);
    // The new text has neither id 1 nor id 2, so a count of one shows that Init replaces the old
    // rows instead of adding to them.
    table.Monster = TableText({MonsterRow(3)});
    table.Init();
    EXPECT_EQ(table.MonsterDatas.size(), 1u);
    EXPECT_NE(table.GetMonsterData(3), nullptr);
    // The first row with id 5 is valid and the failure comes at the second. Monster 3 must still
    // be found afterwards, so a partly read table may not replace the current one.
    table.Monster = TableText({MonsterRow(5), MonsterRow(5)});
    EXPECT_THROW(table.Init(), DesignDataError);
    EXPECT_NE(table.GetMonsterData(3), nullptr);
}

TEST(DataTable, DecimalsParseUnderACommaDecimalLocale) {
    // The locale object has to stay in scope while the table is parsed. Under a comma-decimal
    // locale, a parser that follows the locale would stop at the point in "1.5" and yield 1.
    testing_core::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale installed";
    const DataTable table = Parsed({MonsterRow(1)});
    EXPECT_EQ(table.GetMonsterData(1)->RadarRadius, 1.5f);
}

} // namespace
