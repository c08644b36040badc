/*
 * Checks the text helpers for blankness, UTF-8, logging and ASCII case. They work on bytes in
 * std::string, so the cases spell out broken sequences and embedded zero bytes, and malformed
 * input must give a defined result instead of an error.
 */
#include "engine/util/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Text, WhiteSpaceCoversAsciiAndSpaceSeparators) {
    struct Case {
        std::string text;
        bool blank;
    };
    // A separator of several bytes has to be recognised as a whole, so a lone \xC2 is not blank.
    // The zero byte is built with an explicit length, since a plain literal would end before it.
    const Case cases[] = {
        {"", true},
        {" \t\r\n\v\f", true},
        {"\xC2\xA0", true},     // U+00A0
        {"\xE3\x80\x80", true}, // U+3000, the ideographic space
        {"\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE1\x9A\x80",
         true}, // U+2000, U+200A, U+202F, U+205F, U+1680
        {" a ", false},
        {"\xE2\x80\x8B", false}, // U+200B zero width space is not Zs
        {"\xE2\x80\xA8", false}, // U+2028 is a line separator, not Zs
        {"\xC2", false},         // cut-off character
        {std::string("\0", 1), false},
        {"城", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNullOrWhiteSpace(c.text), c.blank);
    }
}

TEST(Text, Utf8ValidityAndCodePoints) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t codePoints;
    };
    // In malformed text each byte that belongs to no valid character counts as one: F4 90 80 80
    // gives 4, and a, 80, z gives 3.
    const Case cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"城墙塌了！", true, 5},
        {"\xF0\x9F\x98\x80", true, 1},  // U+1F600
        {"\xF4\x8F\xBF\xBF", true, 1},  // U+10FFFF
        {"\xF4\x90\x80\x80", false, 4}, // beyond U+10FFFF
        {"\xC0\xAF", false, 2},         // overlong '/'
        {"\xE0\x80\xAF", false, 3},     // overlong
        {"\xED\xA0\x80", false, 3},     // surrogate
        {"\xE4\xB8", false, 2},         // cut off
        {"a\x80z", false, 3},           // stray continuation byte
        {"\xFF", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(CodePointCount(c.text), c.codePoints);
    }
}

TEST(Text, SanitizeForLogEscapesControlsAndCapsLength) {
    struct Case {
        std::string text;
        std::size_t maxLength;
        std::string expected;
    };
    // The cap counts output bytes, the note counts input bytes left out. With a cap of 4, "ab"
    // takes 2 and the next character needs 3 more, so it stops there with 6 bytes left.
    // Backslashes are doubled so that a typed \n differs from an escaped line break.
    const Case cases[] = {
        {"plain 文字", 2048, "plain 文字"},
        {"line1\nline2\r\tend", 2048, "line1\\nline2\\r\\tend"},
        {"fake\n12:00:00.000 ERROR forged", 2048, "fake\\n12:00:00.000 ERROR forged"},
        {"a\\n", 2048, "a\\\\n"},
        {std::string("\0\x1b[31m\x7f", 7), 2048, "\\x00\\x1B[31m\\x7F"},
        {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9", 2048, "\\u{0085}|\\u{2028}|\\u{2029}"},
        {"bad\xFF\xC3", 2048, "bad\\xFF\\xC3"},
        {"abcdefghij", 4, "abcd...(6 more bytes)"},
        {"ab城墙", 4, "ab...(6 more bytes)"}, // never splits a character
        {"a\nb", 2, "a...(2 more bytes)"},    // nor an escape
        {"abcd", 4, "abcd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(SanitizeForLog(c.text, c.maxLength), c.expected);
    }
    const std::string huge(100000, 'x');
    // The default cap is 2048, and the note comes on top of it: 100000 - 2048 = 97952.
    EXPECT_EQ(SanitizeForLog(huge).size(), 2048 + std::string("...(97952 more bytes)").size());
}

TEST(Text, AsciiCaseFoldingLeavesOtherBytesAlone) {
    EXPECT_EQ(AsciiToLower("HTTPS://Api.Example.COM/Ä城"), "https://api.example.com/Ä城");
    EXPECT_EQ(AsciiToLower("@[`{"), "@[`{"); // the neighbours of A-Z are not letters

    struct Case {
        std::string text;
        std::string other;
        bool equal;
        bool startsWith; // text starts with other
    };
    // A prefix longer than the text does not match, and an empty one does. "[" and "{" differ by
    // 0x20 just as A and a do, so folding must check for a letter first.
    const Case cases[] = {
        {"StandIn://cloud", "standin://", false, true},
        {"HTTP", "http", true, true},
        {"http", "https://", false, false},
        {"", "", true, true},
        {"Ä", "ä", false, false}, // only ASCII folds
        {"[", "{", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.other);
        EXPECT_EQ(AsciiEqualsIgnoreCase(c.text, c.other), c.equal);
        EXPECT_EQ(AsciiStartsWithIgnoreCase(c.text, c.other), c.startsWith);
    }
}

} // namespace
} // namespace engine
