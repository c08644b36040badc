#include "engine/json/JsonRead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine::json {
namespace {

Value ParseOrDie(const std::string& text) {
    Value value;
    ParseError error;
    if (!Parse(text, value, error))
        throw std::runtime_error(error.ToString());
    return value;
}

TEST(JsonRead, IntegersHaveOneRuleForEveryReader) {
    struct Case {
        const char* name;
        std::string text;
        std::int64_t min, max;
        IntegerRead expected;
        std::int64_t value;
    };
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {"in range", "7", 0, 31, IntegerRead::Ok, 7},
        {"the lowest bound", "-2147483648", kIntMin, kIntMax, IntegerRead::Ok, kIntMin},
        {"one past int", "2147483648", kIntMin, kIntMax, IntegerRead::OutOfRange, 0},
        {"above int64 does not wrap", "18446744073709551615", kIntMin, kIntMax, IntegerRead::OutOfRange, 0},
        {"unsigned below a positive minimum", "0", 1, 10, IntegerRead::OutOfRange, 0},
        {"a negative range refuses any unsigned", "3", -10, -1, IntegerRead::OutOfRange, 0},
        {"negative below the minimum", "-1", 0, 31, IntegerRead::OutOfRange, 0},
        {"a float is not an integer even when whole", "1.0", 0, 31, IntegerRead::NotAnInteger, 0},
        {"a bool is not an integer", "true", 0, 31, IntegerRead::NotAnInteger, 0},
        {"a string is not an integer", "\"1\"", 0, 31, IntegerRead::NotAnInteger, 0},
        {"null", "null", 0, 31, IntegerRead::NotAnInteger, 0},
    };
    for (const Case& c : cases) {
        std::int64_t out = 0;
        EXPECT_EQ(IntegerIn(ParseOrDie(c.text), c.min, c.max, out), c.expected) << c.name;
        EXPECT_EQ(out, c.value) << c.name << ": the output is written only on success";
    }
    EXPECT_EQ(IntegerOf<int>(ParseOrDie("-5")), -5);
    EXPECT_EQ(IntegerOf<int>(ParseOrDie("4294967296")), std::nullopt);
}

TEST(JsonRead, FloatsAreTheNearestToTheirDigitsAndInRange) {
    EXPECT_EQ(FloatOf(ParseOrDie("0.1")), 0.1f);
    EXPECT_EQ(FloatOf(ParseOrDie("3")), 3.0f);
    EXPECT_EQ(FloatOf(ParseOrDie("1e39")), std::nullopt);
    EXPECT_EQ(FloatOf(ParseOrDie("\"0.1\"")), std::nullopt);
}

struct Pair {
    int a = 0;
    std::string b;
};

void Read(ObjectReader& r, Pair& p) {
    r.Int("a", p.a);
    r.Text("b", p.b);
}

TEST(JsonRead, ObjectReaderNamesFileAndPathAndRefusesUnknownKeys) {
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"missing field", R"({"rows":[{"a":1}]})", "t.json: rows[0].b: missing"},
        {"unknown key", R"({"rows":[{"a":1,"b":"x","c":2}]})", "t.json: rows[0].c: unknown key"},
        {"wrong type", R"({"rows":[{"a":"1","b":"x"}]})",
         "t.json: rows[0].a: must be an integer, found \"1\""},
        {"out of range", R"({"rows":[{"a":3000000000,"b":"x"}]})",
         "t.json: rows[0].a: is outside the 32-bit integer range: 3000000000"},
        {"not an object", R"({"rows":[5]})", "t.json: rows[0]: must be an object, found 5"},
    };
    for (const auto& c : cases) {
        const Value value = ParseOrDie(c.text);
        std::vector<Pair> rows;
        try {
            ObjectReader reader(value, "", "t.json");
            reader.List("rows", rows);
            reader.Finish();
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
    }
    const Value good = ParseOrDie(R"({"rows":[{"a":1,"b":"x"},{"a":-2,"b":"y"}]})");
    std::vector<Pair> rows;
    ObjectReader reader(good, "", "t.json");
    reader.List("rows", rows);
    reader.Finish();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].a, -2);
    EXPECT_EQ(rows[1].b, "y");
}

} // namespace
} // namespace engine::json
