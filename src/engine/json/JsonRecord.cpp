/*
 * Does the work behind the record templates that needs no template: building compact JSON text,
 * reading typed values out of a parsed tree, and owning that tree. When writing, the templates
 * call Writer in document order, and Separate places the commas from _empty and _afterKey, so
 * Begin and End calls must pair up and a Key must be followed by one value. When reading, Document
 * parses the text and hands out Nodes, which hold a bare pointer and are valid only while the
 * Document lives. The Node reads set `out` only on success and otherwise return false with a
 * message.
 */
#include "engine/json/JsonRecord.h"

#include "engine/json/JsonRead.h"
#include "engine/util/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine::json::detail {
namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numbers written as floating point keep a '.', an 'e' or an exponent, so they read back as numbers with a
// fraction.
std::string WithPoint(std::string text) {
    // "7" becomes "7.0", while "0.5" and "1e+20" pass unchanged. The callers have refused
    // infinities and NaN before this.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

// Runs before a key or value is written. For {"a":1,"b":2}, key a finds the object empty and only
// clears the mark, 1 uses up _afterKey, and key b finds the mark cleared and writes the comma. At
// the top level the stack is empty and nothing is added.
void Writer::Separate() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_empty.empty()) {
        if (!_empty.back())
            _text += ',';
        _empty.back() = false;
    }
}

void Writer::BeginObject() {
    // Must run before the push, so that the comma and the mark belong to the parent. Run after it,
    // the new container would count as already begun and its first member would get a comma.
    Separate();
    _text += '{';
    _empty.push_back(true);
}

void Writer::EndObject() {
    _text += '}';
    // Needs a matching BeginObject, since pop_back on an empty vector is undefined.
    _empty.pop_back();
}

void Writer::Key(std::string_view name) {
    Separate();
    AppendString(name);
    _text += ':';
    // Makes the next Separate skip the comma, as the value belongs to this key.
    _afterKey = true;
}

void Writer::BeginArray() {
    Separate();
    _text += '[';
    _empty.push_back(true);
}

void Writer::EndArray() {
    _text += ']';
    _empty.pop_back();
}

void Writer::Null() {
    Separate();
    _text += "null";
}

void Writer::Bool(bool value) {
    Separate();
    _text += value ? "true" : "false";
}

void Writer::Int(std::int64_t value) {
    Separate();
    _text += FormatInt(value);
}

void Writer::Float(float value) {
    // JSON has no form for infinity or NaN. Checking before Separate leaves the text and the comma
    // state unchanged when this throws.
    if (!std::isfinite(value))
        throw std::invalid_argument("cannot write the non-finite number " + FormatFloat(value) + " as JSON");
    Separate();
    _text += WithPoint(FormatFloat(value));
}

void Writer::Double(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("cannot write the non-finite number " + FormatDouble(value) + " as JSON");
    Separate();
    _text += WithPoint(FormatDouble(value));
}

void Writer::String(std::string_view value) {
    Separate();
    AppendString(value);
}

void Writer::AppendString(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    _text += '"';
    for (std::size_t i = 0; i < value.size();) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        // A byte from 0x80 up belongs to a multi-byte sequence. NextCodePoint moves i past it, so
        // the bytes are copied as they are and `continue` skips the ++i below: C3 A9 advances i by
        // two.
        if (u >= 0x80) {
            const std::size_t start = i;
            char32_t codePoint = 0;
            if (!NextCodePoint(value, i, codePoint))
                throw std::invalid_argument("cannot write a string that is not valid UTF-8 as JSON");
            _text.append(value.substr(start, i - start));
            continue;
        }
        switch (c) {
        case '"':
            _text += "\\\"";
            break;
        case '\\':
            _text += "\\\\";
            break;
        case '\b':
            _text += "\\b";
            break;
        case '\f':
            _text += "\\f";
            break;
        case '\n':
            _text += "\\n";
            break;
        case '\r':
            _text += "\\r";
            break;
        case '\t':
            _text += "\\t";
            break;
        default:
            if (u < 0x20) {
                _text += "\\u00";
                _text += kHex[u >> 4];
                _text += kHex[u & 0xF];
            } else {
                _text += c;
            }
        }
        ++i;
    }
    _text += '"';
}

bool Node::IsNull() const {
    return _value->is_null();
}
bool Node::IsArray() const {
    return _value->is_array();
}
bool Node::IsObject() const {
    return _value->is_object();
}
std::size_t Node::Size() const {
    return _value->is_array() ? _value->size() : 0;
}
// The index is not checked here; callers keep it below Size().
Node Node::At(std::size_t index) const {
    return Node((*_value)[index]);
}

std::optional<Node> Node::Member(std::string_view name) const {
    if (!_value->is_object())
        return std::nullopt;
    // Two passes, so an exact key wins wherever it stands: asked for "id", {"ID":1,"id":2} gives
    // 2. Among keys that differ only in case, the first one wins.
    for (const auto& [key, value] : _value->items())
        if (key == name)
            return Node(value);
    for (const auto& [key, value] : _value->items())
        if (AsciiEqualsIgnoreCase(key, name))
            return Node(value);
    return std::nullopt;
}

std::string Node::Describe() const {
    switch (_value->type()) {
    case Value::value_t::null:
        return "null";
    case Value::value_t::boolean:
        return _value->get<bool>() ? "true" : "false";
    case Value::value_t::string:
        return "a string";
    case Value::value_t::array:
        return "an array";
    case Value::value_t::object:
        return "an object";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
        // Numbers are shown by value so that range errors can quote them; strings, arrays and
        // objects are named by kind only.
        return Write(*_value);
    default:
        return "an unsupported value";
    }
}

bool Node::ReadBool(bool& out, std::string& error) const {
    if (!_value->is_boolean()) {
        error = "expected true or false, got " + Describe();
        return false;
    }
    out = _value->get<bool>();
    return true;
}

bool Node::ReadInteger(std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) const {
    switch (IntegerIn(*_value, min, max, out)) {
    case IntegerRead::Ok:
        return true;
    case IntegerRead::NotAnInteger:
        error = "expected an integer, got " + Describe();
        return false;
    case IntegerRead::OutOfRange:
        break;
    }
    // For an 8-bit signed member, 300 gives "the integer 300 is outside [-128, 127]".
    error = "the integer " + Describe() + " is outside [" + FormatInt(min) + ", " + FormatInt(max) + "]";
    return false;
}

bool Node::ReadDouble(double& out, std::string& error) const {
    if (!_value->is_number()) {
        error = "expected a number, got " + Describe();
        return false;
    }
    const double value = _value->get<double>();
    if (!std::isfinite(value)) {
        error = "the number is outside the range of a double";
        return false;
    }
    out = value;
    return true;
}

bool Node::ReadFloat(float& out, std::string& error) const {
    double value = 0;
    if (!ReadDouble(value, error))
        return false;
    // Below FLT_MAX plus half its spacing a double rounds to a finite float.
    if (!(std::fabs(value) < 0x1.ffffffp127)) {
        error = "the number " + Describe() + " is outside the range of a float";
        return false;
    }
    // 3.4028235e38 lies a little above FLT_MAX, passes the test and rounds to FLT_MAX; 1e39 is
    // refused.
    out = static_cast<float>(value);
    return true;
}

bool Node::ReadString(std::string& out, std::string& error) const {
    if (!_value->is_string()) {
        error = "expected a string, got " + Describe();
        return false;
    }
    out = _value->get_ref<const std::string&>();
    return true;
}

Document::Document() : _value(std::make_unique<Value>()) {}
// Defined here because unique_ptr needs the complete Value to delete it, and Json.h only
// forward-declares that type.
Document::~Document() = default;

bool Document::Load(std::string_view text, const Limits& limits, std::string& error) {
    // An empty text never enters the loop and stays blank, so it shares its message with
    // whitespace-only text.
    bool blank = true;
    for (char c : text)
        blank = blank && IsJsonSpace(c);
    if (blank) {
        error = "the text is empty";
        return false;
    }
    ParseError parseError;
    if (!Parse(text, *_value, parseError, limits)) {
        error = parseError.ToString();
        return false;
    }
    // A JSON null parses without error, so it needs a test of its own.
    if (_value->is_null()) {
        error = "the text is null";
        return false;
    }
    return true;
}

} // namespace engine::json::detail
