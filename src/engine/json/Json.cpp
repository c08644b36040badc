#include "engine/json/Json.h"

#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine::json {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Line and column (1-based, columns in code points) of the byte at `index`.
void PlaceOf(std::string_view text, std::size_t index, int& line, int& column) {
    if (index > text.size())
        index = text.size();
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if (!IsContinuationByte(text[i])) {
            ++column;
        }
    }
}

// Finds the first bracket that opens deeper than the limit, so deep input is refused before any parser
// recursion.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error
// ..."; the place is reported by us, so keep only what follows it.
std::string Describe(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    const auto column = what.find("column ");
    const auto start = column == std::string_view::npos ? what.find("] ") : what.find(": ", column);
    if (start != std::string_view::npos)
        what.remove_prefix(start + 2);
    return std::string(what);
}

} // namespace

std::string ParseError::ToString() const {
    if (line <= 0)
        return message;
    return FormatInt(line) + ":" + FormatInt(column) + ": " + message;
}

bool Parse(std::string_view text, Value& out, ParseError& error, const Limits& limits) {
    error = {};
    if (text.size() > limits.maxBytes) {
        error.message = "the text is " + FormatUInt(text.size()) + " bytes, more than the limit of " +
                        FormatUInt(limits.maxBytes);
        return false;
    }
    std::size_t offset = 0;
    if (text.substr(0, kBom.size()) == kBom)
        offset = kBom.size();
    const std::string_view body = text.substr(offset);
    const std::size_t tooDeep = FindTooDeep(body, limits.maxDepth);
    if (tooDeep != std::string_view::npos) {
        PlaceOf(text, offset + tooDeep, error.line, error.column);
        error.message = "nesting deeper than " + FormatInt(limits.maxDepth) + " levels";
        return false;
    }
    try {
        out = Value::parse(body.begin(), body.end(), nullptr, true, false);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts the bytes read, the offending one included.
        const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
        PlaceOf(text, offset + at, error.line, error.column);
        error.message = Describe(e);
    } catch (const nlohmann::json::exception& e) {
        error.message = Describe(e); // a number too large for a double: the library gives no place
    } catch (const std::exception& e) {
        error.message = e.what(); // out of memory and the like: still an error, never a throw
    }
    return false;
}

std::string Write(const Value& value) {
    try {
        return value.dump(-1, ' ', false, Value::error_handler_t::strict);
    } catch (const nlohmann::json::type_error& e) {
        throw std::invalid_argument("cannot write JSON: " + Describe(e));
    }
}

} // namespace engine::json
