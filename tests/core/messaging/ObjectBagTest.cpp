/*
 * Checks the text form in which event arguments travel. Serialize joins the text of its arguments
 * with a separator; a bag splits that text again and converts an element when it is read by index.
 * The text carries no types, so a reader has to know what was sent and in which order. Mistakes
 * surface at the read: std::invalid_argument for text that does not convert, std::out_of_range for
 * an index without an element. Numbers keep one form under any locale tested here, and records and
 * lists travel as JSON.
 */
#include "core/messaging/ObjectBag.h"

#include "core/CommaLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <stdexcept>
#include <tuple>

namespace {

enum class Mode { Prepare = 0, Playing = 1, Finish = 2 };
// Has no EnumNames specialisation, unlike Mode, so it covers reading an enumeration that is known
// by number alone.
enum class Unnamed { A = 0, B = 7 };

} // namespace

// Must stand before the first use of EnumNames<Mode>, since C++ does not allow a specialisation to
// follow an implicit instantiation of the same template.
template <> struct AOT::Utls::EnumNames<Mode> {
    static std::span<const std::pair<std::string_view, Mode>> Items() {
        // Static storage is required because the returned span refers to this array after the
        // function has ended.
        static constexpr std::array<std::pair<std::string_view, Mode>, 3> items{
            {{"Prepare", Mode::Prepare}, {"Playing", Mode::Playing}, {"Finish", Mode::Finish}}};
        return items;
    }
};

namespace AOT::Utls {
namespace {

const std::string Sep(ObjectBag::kSerializeSeparator);

TEST(ObjectBag, SerializeWritesEachKindOfArgument) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Strings are written without escaping. The single argument "a" + Sep + "b" therefore gives
    // the same text as the two arguments "a" and "b", and a reader cannot tell them apart.
    const Case cases[] = {
        {"no arguments", ObjectBag::Serialize(), ""},
        {"empty string", ObjectBag::Serialize(std::string()), ""},
        {"string as is", ObjectBag::Serialize(std::string(" 元宝 ")), " 元宝 "},
        {"int then one-letter string", ObjectBag::Serialize(3, "a"), "3" + Sep + "a"},
        {"true", ObjectBag::Serialize(true), "1"},
        {"false", ObjectBag::Serialize(false), "0"},
        {"negative int", ObjectBag::Serialize(-7), "-7"},
        {"int64", ObjectBag::Serialize(std::int64_t{9000000000}), "9000000000"},
        {"float invariant", ObjectBag::Serialize(1.5f), "1.5"},
        {"float shortest", ObjectBag::Serialize(0.1f), "0.1"},
        {"whole float", ObjectBag::Serialize(10.0f), "10"},
        {"double", ObjectBag::Serialize(2.25), "2.25"},
        {"enum as decimal", ObjectBag::Serialize(Mode::Finish), "2"},
        {"character", ObjectBag::Serialize(U'龙'), "龙"},
        {"string holding the separator", ObjectBag::Serialize(std::string("a") + Sep + "b"), "a" + Sep + "b"},
        {"mixed, no trailing separator", ObjectBag::Serialize(1, true, 0.5f, "x"),
         "1" + Sep + "1" + Sep + "0.5" + Sep + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ObjectBag, DecodingSplitsAtEverySeparatorAndTreatsBlankTextAsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> elements;
    };
    // Blank applies to the text as a whole and includes the ideographic and no-break spaces, given
    // here as UTF-8 bytes. In other text, padding is kept and each separator adds one element, so
    // a separator alone yields two empty ones.
    const Case cases[] = {
        {"empty", "", {}},
        {"ASCII blanks", " \t\n", {}},
        {"ideographic and no-break spaces", "\xE3\x80\x80\xC2\xA0", {}},
        {"one element", "3", {"3"}},
        {"padded element kept", " a ", {" a "}},
        {"two elements", "3" + Sep + "a", {"3", "a"}},
        {"empty pieces kept", "a" + Sep + Sep + "b", {"a", "", "b"}},
        {"separator alone", Sep, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBag bag(c.text);
        // The original text stays available even where it counts as blank and yields no elements.
        EXPECT_EQ(bag.Data(), c.text);
        EXPECT_EQ(bag.ToString(), c.text);
        EXPECT_EQ(bag.Bag(), c.elements);
    }
}

TEST(ObjectBag, NumberReadersParseTheInvariantForm) {
    ObjectBag bag(ObjectBag::Serialize(42, std::int64_t{-5000000000}, 1.5f, 0.25, " 7 "));
    EXPECT_EQ(bag.GetInt(0), 42);
    EXPECT_EQ(bag.GetLong(1), -5000000000);
    EXPECT_EQ(bag.GetFloat(2), 1.5f);
    EXPECT_EQ(bag.GetDouble(3), 0.25);
    // The numeric reader ignores the blanks around the 7, whereas the string readers below return
    // the same element with them.
    EXPECT_EQ(bag.GetInt(4), 7);
    EXPECT_EQ(bag.Get<int>(0), 42);
    EXPECT_EQ(bag.Get<float>(2), 1.5f);
    EXPECT_EQ(bag.GetString(4), " 7 ");
    EXPECT_EQ(bag.GetValue(4), " 7 ");
}

TEST(ObjectBag, ReadingFailsOnBadTextAndPastTheEnd) {
    // Element 1 has a decimal comma, which the invariant form rejects. Element 2 is one more than
    // the largest 32-bit signed integer, so GetInt refuses it while GetLong reads it.
    ObjectBag bag("abc" + Sep + "1,5" + Sep + "2147483648" + Sep + "ab");
    EXPECT_THROW(bag.GetInt(0), std::invalid_argument);
    EXPECT_THROW(bag.GetFloat(1), std::invalid_argument);
    EXPECT_THROW(bag.GetInt(2), std::invalid_argument);
    EXPECT_EQ(bag.GetLong(2), 2147483648);
    EXPECT_THROW(bag.GetChar(3), std::invalid_argument);
    EXPECT_THROW(bag.GetBool(0), std::invalid_argument);
    EXPECT_THROW(bag.Get<Mode>(0), std::invalid_argument);
    EXPECT_THROW(bag.GetString(4), std::out_of_range);
    EXPECT_THROW(bag.GetString(-1), std::out_of_range);
    // Empty text has no element 0, so this is an index error and not a conversion error.
    EXPECT_THROW(ObjectBag("").GetInt(0), std::out_of_range);
}

TEST(ObjectBag, GetBoolNeedsOneWhileGetBoolTemplateTakesAnyPositive) {
    struct Case {
        const char* text;
        bool getBool;
        bool getTemplate;
    };
    // "2" is where the two readers part: GetBool is true for 1 alone, while Get<bool> is true for
    // anything above zero. Replacing one call with the other would change what such a value means.
    const Case cases[] = {{"1", true, true}, {"0", false, false}, {"2", false, true}, {"-1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ObjectBag bag(c.text);
        EXPECT_EQ(bag.GetBool(0), c.getBool);
        EXPECT_EQ(bag.Get<bool>(0), c.getTemplate);
    }
}

TEST(ObjectBag, EnumerationsReadByNameOrDecimal) {
    // Serialize writes enumerations as decimals, so the name in element 0 is a form that only the
    // reading side accepts.
    ObjectBag bag("Playing" + Sep + "2" + Sep + "7" + Sep + "9");
    EXPECT_EQ(bag.Get<Mode>(0), Mode::Playing);
    EXPECT_EQ(bag.Get<Mode>(1), Mode::Finish);
    EXPECT_EQ(bag.Get<Unnamed>(2), Unnamed::B);
    EXPECT_EQ(static_cast<int>(bag.Get<Mode>(3)), 9); // a value outside the members is kept, as sent
}

TEST(ObjectBag, CharacterIsOneCodePoint) {
    // These characters take one, three and four bytes in UTF-8, yet each must come back as a
    // single value. The text that fails below is the first two of the three bytes of the second
    // character.
    ObjectBag bag(ObjectBag::Serialize(U'a', U'龙', U'\U0001F600'));
    EXPECT_EQ(bag.GetChar(0), U'a');
    EXPECT_EQ(bag.GetChar(1), U'龙');
    EXPECT_EQ(bag.Get<char32_t>(2), U'\U0001F600');
    EXPECT_THROW(ObjectBag("\xE9\xBE").GetChar(0), std::invalid_argument); // truncated sequence
}

TEST(ObjectBag, NumbersStayInvariantUnderACommaDecimalLocale) {
    testing_core::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Formatting that followed the locale would give "1,5" here, which GetFloat would then reject.
    const std::string text = ObjectBag::Serialize(1.5f, 2.5);
    EXPECT_EQ(text, "1.5" + Sep + "2.5");
    ObjectBag bag(text);
    EXPECT_EQ(bag.GetFloat(0), 1.5f);
    EXPECT_EQ(bag.GetDouble(1), 2.5);
}

} // namespace
} // namespace AOT::Utls

namespace {

struct Offer {
    int heroId = 0;
    std::vector<int> prices;
    // Pairs each JSON name with its member. The fields appear in the written text in this order,
    // so reordering them changes what is sent.
    static auto JsonFields() {
        using engine::json::Field;
        return std::tuple{Field<Offer, int>{"heroId", &Offer::heroId},
                          Field<Offer, std::vector<int>>{"prices", &Offer::prices}};
    }
};

TEST(ObjectBag, RecordsAndListsTravelAsJson) {
    using AOT::Utls::ObjectBag;
    const std::string sep(ObjectBag::kSerializeSeparator);
    // The default Offer shows what is left out: its heroId of 0 is not written, but its empty
    // price list still appears as [].
    const std::string text = ObjectBag::Serialize(Offer{102, {3, 4}}, std::vector<int>{1, 2}, Offer{});
    EXPECT_EQ(text, "{\"heroId\":102,\"prices\":[3,4]}" + sep + "[1,2]" + sep + "{\"prices\":[]}");
    ObjectBag bag(text);
    EXPECT_EQ(bag.Get<Offer>(0).heroId, 102);
    EXPECT_EQ(bag.Get<Offer>(0).prices, (std::vector<int>{3, 4}));
    EXPECT_EQ(bag.Get<std::vector<int>>(1), (std::vector<int>{1, 2}));
    // JSON that breaks off raises the same exception type as a malformed number, so callers can
    // treat both alike.
    EXPECT_THROW(ObjectBag("{\"heroId\":").Get<Offer>(0), std::invalid_argument);
}

} // namespace
