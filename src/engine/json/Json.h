#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json {

// The parsed document: null, bool, int64/uint64, double, UTF-8 string, array, object in insertion order.
// Include <nlohmann/json.hpp> where the value itself is used.
using Value = nlohmann::ordered_json;

inline constexpr std::size_t kRemoteReplyBytes = std::size_t{1}
                                                 << 20;         // gift-code replies, downloaded records
inline constexpr std::size_t kSaveBytes = std::size_t{4} << 20; // save records, tables, templates

struct Limits {
    std::size_t maxBytes = kSaveBytes;
    int maxDepth = 128; // nested arrays and objects
};

struct ParseError {
    std::string message;
    int line = 0;                 // 1-based; 0 when the error has no place in the text (too large)
    int column = 0;               // 1-based, counted in code points
    std::string ToString() const; // "line:column: message", or the message alone without a place
};

// Strict RFC 8259 (a UTF-8 BOM is skipped, invalid UTF-8 rejected); a duplicate key keeps the last value.
// Never throws: returns false and fills `error` on failure, leaving `out` untouched.
bool Parse(std::string_view text, Value& out, ParseError& error, const Limits& limits = {});

// Compact text: no whitespace, members in their order, non-ASCII as raw UTF-8, doubles in the shortest
// round-trip form with '.', non-finite numbers as null. Throws std::invalid_argument on a string that is not
// UTF-8.
std::string Write(const Value& value);

} // namespace engine::json
