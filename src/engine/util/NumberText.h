#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number <-> text in the invariant form ("1.5", "-3"), whatever the process locale.
std::string FormatInt(std::int64_t value);
std::string FormatUInt(std::uint64_t value);
// FormatUInt's digits written into `room` (no string made), for a caller that copies them where they go.
using UIntDigits = std::array<char, 20>;
std::string_view FormatUInt(std::uint64_t value, UIntDigits& room);
std::string FormatFloat(float value);   // shortest round-trip: 1.5, 10, 0.1
std::string FormatDouble(double value); // shortest round-trip

// Trims ASCII whitespace, accepts an optional sign; rejects separators, NaN, Infinity, trailing text.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

} // namespace engine
