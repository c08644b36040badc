#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes the UTF-8 sequence at `index` and moves past it. An invalid sequence (overlong, surrogate, beyond
// U+10FFFF, cut off) gives false and moves past one byte. `index` must be < text.size().
bool NextCodePoint(std::string_view text, std::size_t& index, char32_t& codePoint);

bool IsValidUtf8(std::string_view text);
std::size_t CodePointCount(std::string_view text); // each invalid byte counts as one

// True when every code point is white space: ASCII whitespace or a space separator (Zs: U+0020, U+00A0,
// U+1680, U+2000..U+200A, U+202F, U+205F, U+3000). True for "". Invalid UTF-8 is not white space.
bool IsNullOrWhiteSpace(std::string_view text);

// Remote or untrusted text made safe for one log line: backslash, control characters (C0, DEL, C1) and
// U+2028/U+2029 escaped (\n, \r, \t, \xNN, \u{NNNN}), invalid bytes as \xNN; cut at `maxLength` bytes of
// output on a whole escape or character, then "...(N more bytes)" with N counted in the input.
std::string SanitizeForLog(std::string_view text, std::size_t maxLength = 2048);

// ASCII letters A-Z folded to a-z; every other byte (UTF-8 included) is left as it is.
char AsciiToLower(char c);
std::string AsciiToLower(std::string_view text);
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b);
bool AsciiStartsWithIgnoreCase(std::string_view text, std::string_view prefix);

} // namespace engine
