/*
 * Checks Parse and Write by feeding in short texts and comparing values, written text and error
 * messages. Parse signals failure by returning false and filling a ParseError, while Write throws.
 * Where member order or number form matters, the output of Write is compared, because it shows
 * both.
 */
#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace engine::json {
namespace {

TEST(JsonParse, ReadsADocumentKeepingMemberOrderAndTheLastDuplicate) {
    Value value;
    ParseError error;
    // The second "b" replaces the value but keeps the first one's place, so it still comes before
    // "a". The surrogate pair must join into one code point, which Write emits as raw UTF-8.
    ASSERT_TRUE(Parse(R"({"b":1,"a":[true,null,"x"],"b":2,"s":"\ud83d\ude00\u4e2d"})", value, error))
        << error.ToString();
    EXPECT_EQ(Write(value), R"({"b":2,"a":[true,null,"x"],"s":"😀中"})");
}

TEST(JsonParse, SkipsAUtf8Bom) {
    Value value;
    ParseError error;
    ASSERT_TRUE(Parse("\xEF\xBB\xBF[1]", value, error)) << error.ToString();
    EXPECT_EQ(value, Value::array({1}));
}

TEST(JsonParse, ErrorsCarryLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    // An error points at the character that breaks the text, or one past its end: "[1" fails at
    // column 3, and "tru" fails at the line break after it, column 11.
    const Case cases[] = {
        {"[1,]", 1, 4},
        {"{\n  \"a\": tru\n}", 2, 11},
        {"[\"中文\", x]", 1, 8},          // columns count code points
        {"\xEF\xBB\xBF{\"a\":1,}", 1, 9}, // the BOM is not a column
        {"[\"\xFF\"]", 1, 3},             // invalid UTF-8
        {"[\"\\ud800\"]", 1, 9},          // lone surrogate
        {"{\"a\":1} x", 1, 9},            // trailing text
        {"[1] // note", 1, 5},            // no comments
        {"{'a':1}", 1, 2},
        {"[01]", 1, 3},
        {"[1", 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand to prove that a failed Parse leaves the output value alone.
        Value value = "untouched";
        ParseError error;
        EXPECT_FALSE(Parse(c.text, value, error));
        EXPECT_EQ(error.line, c.line) << error.ToString();
        EXPECT_EQ(error.column, c.column) << error.ToString();
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(value, "untouched");
    }
}

TEST(JsonParse, EnforcesDepthAndSizeLimits) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Value value;
    ParseError error;
    // Depth 128 is the last one allowed, so the 129th bracket fails at its own column.
    EXPECT_TRUE(Parse(nested(128), value, error)) << error.ToString();
    EXPECT_FALSE(Parse(nested(129), value, error));
    EXPECT_EQ(error.ToString(), "1:129: nesting deeper than 128 levels");
    EXPECT_FALSE(Parse(nested(10000), value, error));
    EXPECT_FALSE(Parse(std::string(10000, '{'), value, error));
    // Brackets inside strings do not count.
    EXPECT_TRUE(Parse("[\"" + std::string(500, '[') + "\\\"\"]", value, error)) << error.ToString();

    // The byte limit is inclusive: 7 bytes fail under 6 and pass under 7.
    EXPECT_FALSE(Parse("[1,2,3]", value, error, Limits{.maxBytes = 6, .maxDepth = 128}));
    EXPECT_EQ(error.ToString(), "the text is 7 bytes, more than the limit of 6");
    EXPECT_TRUE(Parse("[1,2,3]", value, error, Limits{.maxBytes = 7, .maxDepth = 128}));

    EXPECT_FALSE(Parse("[1e400]", value, error));
    EXPECT_EQ(error.ToString(), "number overflow parsing '1e400'");
}

TEST(JsonWrite, IsCompactWithRawUtf8AndShortestNumbers) {
    Value value = Value::object();
    value["z"] = 0.1;
    value["a"] = "城墙\"\\\n\x01";
    value["n"] = -3;
    // Written as 10.0, not 10, so it reads back as a floating-point number.
    value["f"] = 10.0;
    EXPECT_EQ(Write(value), "{\"z\":0.1,\"a\":\"城墙\\\"\\\\\\n\\u0001\",\"n\":-3,\"f\":10.0}");
    // 0xC3 opens a two-byte UTF-8 sequence that is never completed.
    EXPECT_THROW(Write(Value("\xC3")), std::invalid_argument);
}

} // namespace
} // namespace engine::json
