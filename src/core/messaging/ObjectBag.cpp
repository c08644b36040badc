#include "core/messaging/ObjectBag.h"

#include <optional>
#include <stdexcept>

namespace AOT::Utls {

namespace {

// Decodes one UTF-8 sequence at pos; an invalid sequence gives nullopt.
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size())
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return cp;
}

// ASCII white space and the Unicode space separators (Zs).
bool IsWhiteSpace(char32_t cp) {
    if (cp == ' ' || (cp >= 0x09 && cp <= 0x0D))
        return true;
    return cp == 0x00A0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

bool IsEmptyOrWhiteSpace(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto cp = DecodeAt(text, pos);
        if (!cp || !IsWhiteSpace(*cp))
            return false;
    }
    return true;
}

[[noreturn]] void ThrowFormat(int index, std::string_view kind, const std::string& text) {
    throw std::invalid_argument("payload element " + engine::FormatInt(index) + " is not " +
                                std::string(kind) + ": \"" + text + "\"");
}

} // namespace

namespace detail {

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
    if (IsEmptyOrWhiteSpace(_data))
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = _data.find(SerializeSeparator, start);
        if (at == std::string::npos) {
            _bag.push_back(_data.substr(start));
            break;
        }
        _bag.push_back(_data.substr(start, at - start));
        start = at + SerializeSeparator.size();
    }
}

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
    std::optional<char32_t> cp;
    if (!text.empty())
        cp = DecodeAt(text, pos);
    if (!cp || pos != text.size())
        ThrowFormat(index, "one character", text);
    return *cp;
}

bool ObjectBag::GetBool(int index) const {
    return GetInt(index) == 1;
}

int ObjectBag::ParseEnumValue(int index, const std::string& text) const {
    auto value = engine::TryParseInt(text);
    if (!value)
        ThrowFormat(index, "a member of the enumeration", text);
    return *value;
}

} // namespace AOT::Utls
