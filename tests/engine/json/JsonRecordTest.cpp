#include "engine/json/JsonRecord.h"

#include "support/CommaDecimalLocale.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::json {
namespace {

enum class Quality { None = 0, Blue = 2, Purple = 3 };

struct Item {
    int id = 0;
    int count = 0;
    static auto JsonFields() { return std::tuple{Field{"id", &Item::id}, Field{"count", &Item::count}}; }
};

struct Save {
    int yuanBao = 0;
    std::int64_t Timestamp = 0;
    bool isUnlockWeeklyReset = false;
    float speed = 0.0f;
    double ratio = 0.0;
    Quality quality = Quality::None;
    std::string name = "玩家";
    std::optional<int> chosen;
    std::vector<int> heroIds;
    std::vector<std::vector<int>> grid;
    std::vector<Item> content_obj;
    Item bonus;
    int startLevel = 1; // constructed non-zero: a stored 0 must not replace it

    static auto JsonFields() {
        return std::tuple{Field{"yuanBao", &Save::yuanBao},
                          Field{"Timestamp", &Save::Timestamp},
                          Field{"isUnlockWeeklyReset", &Save::isUnlockWeeklyReset},
                          Field{"speed", &Save::speed},
                          Field{"ratio", &Save::ratio},
                          Field{"quality", &Save::quality},
                          Field{"name", &Save::name},
                          Field{"chosen", &Save::chosen},
                          Field{"heroIds", &Save::heroIds},
                          Field{"grid", &Save::grid},
                          Field{"content_obj", &Save::content_obj},
                          Field{"bonus", &Save::bonus},
                          Field{"startLevel", &Save::startLevel}};
    }
};

using Table = std::vector<std::vector<std::string>>;

TEST(JsonRecord, DefaultMembersAreLeftOutButArraysAndStringsAreWritten) {
    Save save;
    save.name.clear(); // an empty string is a value, not the missing one
    save.startLevel = 0;
    EXPECT_EQ(Serialize(save), R"({"name":"","heroIds":[],"grid":[],"content_obj":[],"bonus":{}})");
}

TEST(JsonRecord, MembersComeOutInDeclarationOrder) {
    Save save;
    save.yuanBao = 5;
    save.Timestamp = 1700000000123;
    save.isUnlockWeeklyReset = true;
    save.speed = 0.1f;
    save.ratio = 2.0;
    save.quality = Quality::Purple;
    save.chosen = 0;
    save.heroIds = {3, 1};
    save.grid = {{1, 0}, {}};
    save.content_obj = {{7, 2}, {8, 0}};
    save.bonus.count = 4;
    EXPECT_EQ(Serialize(save),
              "{\"yuanBao\":5,\"Timestamp\":1700000000123,\"isUnlockWeeklyReset\":true,"
              "\"speed\":0.1,\"ratio\":2.0,\"quality\":3,\"name\":\"玩家\",\"chosen\":0,"
              "\"heroIds\":[3,1],\"grid\":[[1,0],[]],\"content_obj\":[{\"id\":7,\"count\":2},"
              "{\"id\":8}],\"bonus\":{\"count\":4},\"startLevel\":1}");
}

TEST(JsonRecord, RoundTripsEveryMemberType) {
    Save save;
    save.yuanBao = -2147483647 - 1;
    save.Timestamp = std::numeric_limits<std::int64_t>::max();
    save.isUnlockWeeklyReset = true;
    save.speed = 3.7f;
    save.ratio = 1.0 / 3.0;
    save.quality = Quality::Blue;
    save.name = "a\"b\\c\nd\x01 城墙塌了！";
    save.chosen = 9;
    save.heroIds = {1, 2, 3};
    save.grid = {{1, 2}, {3}};
    save.content_obj = {{1, 10}, {2, 20}};
    save.bonus = {5, 6};
    save.startLevel = 7;
    std::string error;
    const auto back = Deserialize<Save>(Serialize(save), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->yuanBao, save.yuanBao);
    EXPECT_EQ(back->Timestamp, save.Timestamp);
    EXPECT_TRUE(back->isUnlockWeeklyReset);
    EXPECT_EQ(back->speed, save.speed);
    EXPECT_EQ(back->ratio, save.ratio);
    EXPECT_EQ(back->quality, Quality::Blue);
    EXPECT_EQ(back->name, save.name);
    EXPECT_EQ(back->chosen, 9);
    EXPECT_EQ(back->heroIds, save.heroIds);
    EXPECT_EQ(back->grid, save.grid);
    ASSERT_EQ(back->content_obj.size(), 2u);
    EXPECT_EQ(back->content_obj[1].count, 20);
    EXPECT_EQ(back->bonus.count, 6);
    EXPECT_EQ(back->startLevel, 7);
}

TEST(JsonRecord, EscapesRoundTrip) {
    const std::string cases[] = {"\"", "\\", "\n", "\x01", "中文", "\t\r\b\f", "\x7f", ""};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        const std::vector<std::string> original{text};
        const auto back = Deserialize<std::vector<std::string>>(Serialize(original));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, original);
    }
    EXPECT_EQ(Serialize(std::vector<std::string>{"\"\\\n\x01中"}), "[\"\\\"\\\\\\n\\u0001中\"]");
}

TEST(JsonRecord, StoredDefaultsAndNullsKeepTheConstructedValues) {
    std::string error;
    const auto save = Deserialize<Save>(
        R"({"startLevel":0,"name":null,"heroIds":null,"bonus":null,"chosen":null,"unknown":[1,{"x":2}]})",
        error);
    ASSERT_TRUE(save) << error;
    EXPECT_EQ(save->startLevel, 1);
    EXPECT_EQ(save->name, "玩家");
    EXPECT_TRUE(save->heroIds.empty());
    EXPECT_FALSE(save->chosen);

    const auto empty = Deserialize<Save>(R"({"name":""})", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->name, ""); // "" is not the missing value, so it is assigned
}

TEST(JsonRecord, KeysMatchExactlyFirstThenIgnoringAsciiCase) {
    std::string error;
    const auto lower = Deserialize<Save>(R"({"yuanbao":3,"TIMESTAMP":4,"Content_Obj":[{"ID":1}]})", error);
    ASSERT_TRUE(lower) << error;
    EXPECT_EQ(lower->yuanBao, 3);
    EXPECT_EQ(lower->Timestamp, 4);
    ASSERT_EQ(lower->content_obj.size(), 1u);
    EXPECT_EQ(lower->content_obj[0].id, 1);

    const auto both = Deserialize<Save>(R"({"yuanbao":3,"yuanBao":8})", error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(both->yuanBao, 8);
}

TEST(JsonRecord, BadTextGivesNoneWithoutThrowing) {
    const char* cases[] = {"",        "null",  "   ",      "\t\r\n",      R"({"yuanBao":5)",
                           "garbage", "[1,2]", "\"text\"", "\xEF\xBB\xBF"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Deserialize<Save>(text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Deserialize<Save>(std::string(10000, '[') + std::string(10000, ']'), error));
    EXPECT_EQ(error, "1:129: nesting deeper than 128 levels");
    EXPECT_FALSE(Deserialize<Save>(R"({"name":"long"})", error, Limits{.maxBytes = 10, .maxDepth = 128}));
}

TEST(JsonRecord, AnyTypeMismatchFailsTheWholeRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"yuanBao":2147483648})",
         "$.yuanBao: the integer 2147483648 is outside [-2147483648, 2147483647]"},
        {R"({"yuanBao":-2147483649})",
         "$.yuanBao: the integer -2147483649 is outside [-2147483648, 2147483647]"},
        {R"({"yuanBao":1.5})", "$.yuanBao: expected an integer, got 1.5"},
        {R"({"yuanBao":1e2})", "$.yuanBao: expected an integer, got 100.0"},
        {R"({"yuanBao":2.0})", "$.yuanBao: expected an integer, got 2.0"},
        {R"({"yuanBao":"5"})", "$.yuanBao: expected an integer, got a string"},
        {R"({"yuanBao":true})", "$.yuanBao: expected an integer, got true"},
        {R"({"yuanBao":null})", "$.yuanBao: expected a value, got null"},
        {R"({"Timestamp":9223372036854775808})", "$.Timestamp: the integer 9223372036854775808 is outside "
                                                 "[-9223372036854775808, 9223372036854775807]"},
        {R"({"isUnlockWeeklyReset":1})", "$.isUnlockWeeklyReset: expected true or false, got 1"},
        {R"({"speed":1e39})", "$.speed: the number 1e+39 is outside the range of a float"},
        {R"({"name":7})", "$.name: expected a string, got 7"},
        {R"({"heroIds":{}})", "$.heroIds: expected an array, got an object"},
        {R"({"heroIds":[1,"2"]})", "$.heroIds[1]: expected an integer, got a string"},
        {R"({"grid":[[1],[2,null]]})", "$.grid[1][1]: expected an integer, got null"},
        {R"({"content_obj":[{"id":1},{"count":0.5}]})",
         "$.content_obj[1].count: expected an integer, got 0.5"},
        {R"({"bonus":[]})", "$.bonus: expected an object, got an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Deserialize<Save>(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonRecord, ReadsATableOfStringRows) {
    std::string error;
    const auto table = Deserialize<Table>(R"([["1","小兵","10"],[],["2","精英","20"]])", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(*table, (Table{{"1", "小兵", "10"}, {}, {"2", "精英", "20"}}));
    EXPECT_FALSE(Deserialize<Table>(R"([["1",2]])", error));
    EXPECT_EQ(error, "$[0][1]: expected a string, got 2");
    EXPECT_FALSE(Deserialize<Table>(R"([["1"],null])", error));
}

TEST(JsonRecord, WritingANonFiniteNumberOrBrokenTextThrows) {
    Save save;
    save.ratio = std::nan("");
    EXPECT_THROW(Serialize(save), std::invalid_argument);
    save.ratio = 0;
    save.speed = std::numeric_limits<float>::infinity();
    EXPECT_THROW(Serialize(save), std::invalid_argument);
    save.speed = 0;
    save.name = "\xE4\xB8"; // a cut-off character
    EXPECT_THROW(Serialize(save), std::invalid_argument);
}

TEST(JsonRecord, MutatedTextsNeverThrow) {
    // A cheap stand-in for fuzzing: single-byte edits, cuts and splices of a valid save.
    Save save;
    save.yuanBao = 5;
    save.name = "城墙";
    save.grid = {{1, 2}, {3}};
    save.content_obj = {{1, 2}};
    const std::string valid = Serialize(save);
    const char bytes[] = {'"', '{', '}', '[', ']', ',',    ':',    '\\',
                          '0', '-', 'e', '.', 'n', '\xE5', '\xFF', ' '};
    std::uint64_t state = 12345;
    auto next = [&] { return (state = state * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (int i = 0; i < 3000; ++i) {
        std::string text = valid;
        const std::size_t at = next() % text.size();
        switch (next() % 3) {
        case 0:
            text[at] = bytes[next() % sizeof bytes];
            break;
        case 1:
            text.resize(at);
            break;
        default:
            text.insert(at, valid.substr(next() % valid.size(), 8));
            break;
        }
        std::string error;
        std::optional<Save> result;
        EXPECT_NO_THROW(result = Deserialize<Save>(text, error)) << text;
        EXPECT_EQ(result.has_value(), error.empty()) << text;
    }
}

using JsonUnderCommaLocale = testing_support::CommaDecimalLocale;

TEST_F(JsonUnderCommaLocale, NumbersKeepTheirPoint) {
    Save save;
    save.speed = 3.7f;
    save.ratio = 1234.5;
    const std::string text = Serialize(save);
    EXPECT_NE(text.find("\"speed\":3.7,\"ratio\":1234.5"), std::string::npos) << text;
    const auto back = Deserialize<Save>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->speed, 3.7f);
    EXPECT_EQ(back->ratio, 1234.5);

    Value value;
    ParseError error;
    ASSERT_TRUE(Parse("[0.25,1e-3]", value, error)) << error.ToString();
    EXPECT_EQ(value[0].get<double>(), 0.25);
    EXPECT_EQ(Write(value), "[0.25,0.001]");
}

} // namespace
} // namespace engine::json
