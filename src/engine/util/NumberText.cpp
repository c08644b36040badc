/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which take no notice
 * of the locale. Parsing goes through PrepareNumber, which trims and screens the text, then
 * through one from_chars call that must use up all that is left; bad input comes back as nullopt.
 * The exported functions only choose the type for the shared templates, apart from the FormatUInt
 * overload that fills the caller's array.
 */
#include "engine/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Trims, drops a leading '+', and checks the rest starts like a plain number (digit, or '-' then a digit or
// '.'), which rules out "+-1", "nan", "inf" and their spellings before from_chars sees them.
bool PrepareNumber(std::string_view& text, bool allowPoint) {
    text = TrimAscii(text);
    std::string_view body = text;
    // from_chars refuses a leading '+', so it is cut from text itself. A '-' is skipped only in
    // body, so from_chars still sees it.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        body = text;
    } else if (!text.empty() && text.front() == '-') {
        body.remove_prefix(1);
    }
    // Stops "", blanks and a lone sign, and keeps front() below off an empty view.
    if (body.empty())
        return false;
    return IsDigit(body.front()) ||
           (allowPoint && body.front() == '.' && body.size() > 1 && IsDigit(body[1]));
}

template <class T> std::optional<T> ParseInteger(std::string_view text) {
    if (!PrepareNumber(text, false))
        return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An out-of-range value sets ec, as "3000000000" does for int; trailing text leaves end short,
    // as "12a" stops after "12".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseFloating(std::string_view text) {
    if (!PrepareNumber(text, true))
        return std::nullopt;
    T value{};
    // The general format reads both "1.5" and "1e3" but no hex, so "0x10" stops after the 0 and is
    // refused.
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <class T> std::string Format(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec; // 64 characters hold every int64 and every shortest float or double
    return std::string(buffer, end);
}

} // namespace

std::string FormatInt(std::int64_t value) {
    return Format(value);
}
std::string FormatUInt(std::uint64_t value) {
    return Format(value);
}
std::string_view FormatUInt(std::uint64_t value, UIntDigits& room) {
    auto [end, ec] = std::to_chars(room.data(), room.data() + room.size(), value);
    (void)ec; // 20 digits hold every uint64
    // The view points into room, so it holds only while the caller keeps that array alive and
    // unchanged.
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}
std::string FormatFloat(float value) {
    return Format(value);
}
std::string FormatDouble(double value) {
    return Format(value);
}

std::optional<int> TryParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}
std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

} // namespace engine
