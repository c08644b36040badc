/*
 * Splits an event payload into element texts and converts them on request. The constructor cuts
 * the text once; each typed reader then fetches its element through GetString, so a bad index
 * fails before any parsing, and text of the wrong kind ends in ThrowFormat. EncodeCodePoint serves
 * the writing side, where a char32_t becomes text.
 */
#include "core/messaging/ObjectBag.h"

#include "engine/util/Text.h"

#include <stdexcept>

namespace AOT::Utls {

namespace {

// Being noreturn, it lets the readers dereference their optional right after the check.
[[noreturn]] void ThrowFormat(int index, std::string_view kind, const std::string& text) {
    throw std::invalid_argument("payload element " + engine::FormatInt(index) + " is not " +
                                std::string(kind) + ": \"" + text + "\"");
}

} // namespace

namespace detail {

// Encodes one code point as UTF-8, one to four bytes by range; surrogates and values above
// 0x10FFFF are refused because UTF-8 has no form for them.
std::string EncodeCodePoint(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        throw std::invalid_argument("not a Unicode code point: " +
                                    engine::FormatInt(static_cast<std::int64_t>(cp)));
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte takes the top four bits, the next two bytes six bits each: U+20AC becomes
        // E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace detail

ObjectBag::ObjectBag(std::string data) : _data(std::move(data)) {
    // Without this return an empty text would split into one empty element. A payload made of a
    // single blank string therefore has no element 0 when read.
    if (engine::IsNullOrWhiteSpace(_data))
        return;
    std::size_t start = 0;
    while (true) {
        // With | standing for the separator, "a||b" gives "a", "" and "b". After a trailing
        // separator start equals the text's size, which find and substr both accept, so the last
        // element is empty.
        const std::size_t at = _data.find(kSerializeSeparator, start);
        if (at == std::string::npos) {
            _bag.push_back(_data.substr(start));
            break;
        }
        _bag.push_back(_data.substr(start, at - start));
        start = at + kSerializeSeparator.size();
    }
}

// The reference points into this bag's own storage and must not outlive the bag.
const std::string& ObjectBag::GetString(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _bag.size())
        throw std::out_of_range("payload element " + engine::FormatInt(index) + " is past the end (" +
                                engine::FormatInt(static_cast<std::int64_t>(_bag.size())) + " elements)");
    return _bag[static_cast<std::size_t>(index)];
}

int ObjectBag::GetInt(int index) const {
    const std::string& text = GetString(index);
    auto value = engine::TryParseInt(text);
    if (!value)
        ThrowFormat(index, "an integer", text);
    return *value;
}

std::int64_t ObjectBag::GetLong(int index) const {
    const std::string& text = GetString(index);
    auto value = engine::TryParseInt64(text);
    if (!value)
        ThrowFormat(index, "an integer", text);
    return *value;
}

float ObjectBag::GetFloat(int index) const {
    const std::string& text = GetString(index);
    auto value = engine::TryParseFloat(text);
    if (!value)
        ThrowFormat(index, "a number", text);
    return *value;
}

double ObjectBag::GetDouble(int index) const {
    const std::string& text = GetString(index);
    auto value = engine::TryParseDouble(text);
    if (!value)
        ThrowFormat(index, "a number", text);
    return *value;
}

char32_t ObjectBag::GetChar(int index) const {
    const std::string& text = GetString(index);
    std::size_t pos = 0;
    char32_t cp = 0;
    // NextCodePoint moves pos past what it read, so pos must end at the text's size: "ab" stops at
    // 1 of 2 and is refused.
    if (text.empty() || !engine::NextCodePoint(text, pos, cp) || pos != text.size())
        ThrowFormat(index, "one character", text);
    return cp;
}

bool ObjectBag::GetBool(int index) const {
    // Stricter than Get<bool>: the element "2" is false here and true there.
    return GetInt(index) == 1;
}

// Get comes here when no member name matched. The number is not compared with the enumeration's
// members, so a value without a name passes through.
int ObjectBag::ParseEnumValue(int index, const std::string& text) const {
    auto value = engine::TryParseInt(text);
    if (!value)
        ThrowFormat(index, "a member of the enumeration", text);
    return *value;
}

} // namespace AOT::Utls
