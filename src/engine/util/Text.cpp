/*
 * Decodes, checks and escapes UTF-8 text, and compares ASCII without regard to case. NextCodePoint
 * is the one decoder: validation, counting, the white-space test and log escaping all loop on it,
 * relying on it to move the index forward even over bad bytes. The case functions work byte by
 * byte and do not decode.
 */
#include "engine/util/Text.h"

#include "engine/util/NumberText.h"

namespace engine {
namespace {

bool IsSpaceSeparator(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsAsciiWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Fills from the right and pads with zeros, so Hex(0x85, 4) gives "0085"; digits beyond the width
// are dropped.
std::string Hex(std::uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kHex[value & 0xF];
    return text;
}

} // namespace

bool NextCodePoint(std::string_view text, std::size_t& index, char32_t& codePoint) {
    const auto b0 = static_cast<unsigned char>(text[index]);
    if (b0 < 0x80) {
        codePoint = b0;
        ++index;
        return true;
    }
    std::size_t length = 0;
    // The smallest value that needs this length; anything lower is an overlong form. C0 80 decodes
    // to 0, below 0x80, and is refused.
    char32_t min = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, min = 0x800, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = b0 & 0x07;
    }
    // A stray continuation byte or a lead of 0xF8 and up leaves length at 0. The size test keeps
    // the loop inside the text.
    bool valid = length != 0 && index + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[index + k]);
        valid = (b & 0xC0) == 0x80;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    valid = valid && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!valid) {
        // Hands back the raw byte, which SanitizeForLog prints, and steps over it alone so that a
        // good character right after it is still found.
        codePoint = b0;
        ++index;
        return false;
    }
    codePoint = cp;
    index += length;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();)
        if (!NextCodePoint(text, i, cp))
            return false;
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    char32_t cp = 0;
    // The result can be ignored because the index moves either way.
    for (std::size_t i = 0; i < text.size(); ++count)
        NextCodePoint(text, i, cp);
    return count;
}

bool IsNullOrWhiteSpace(std::string_view text) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!NextCodePoint(text, i, cp) || !(IsAsciiWhiteSpace(cp) || IsSpaceSeparator(cp)))
            return false;
    }
    return true;
}

std::string SanitizeForLog(std::string_view text, std::size_t maxLength) {
    std::string out;
    out.reserve(text.size() < maxLength ? text.size() : maxLength);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        char32_t cp = 0;
        std::string piece;
        const bool valid = NextCodePoint(text, i, cp);
        // Doubled so that a backslash in the input cannot be mistaken for an escape made here.
        if (valid && cp == '\\') {
            piece = "\\\\";
        } else if (valid && cp == '\n') {
            piece = "\\n";
        } else if (valid && cp == '\r') {
            piece = "\\r";
        } else if (valid && cp == '\t') {
            piece = "\\t";
        } else if (!valid || cp < 0x20 || cp == 0x7F) {
            // Two digits are enough: cp is a raw byte or a control code.
            piece = "\\x" + Hex(cp, 2);
        } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) {
            piece = "\\u{" + Hex(cp, 4) + "}";
        } else {
            piece = text.substr(start, i - start);
        }
        // Tested before appending, so no piece is split. The notice comes on top of maxLength:
        // "ab", a newline and "cd" with a limit of 3 give "ab...(3 more bytes)".
        if (out.size() + piece.size() > maxLength) {
            out += "...(" + FormatUInt(text.size() - start) + " more bytes)";
            return out;
        }
        out += piece;
    }
    return out;
}

char AsciiToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = AsciiToLower(c);
    return lower;
}

bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i]))
            return false;
    return true;
}

bool AsciiStartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // The size test comes first, so a text shorter than the prefix is simply no match.
    return text.size() >= prefix.size() && AsciiEqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

} // namespace engine
